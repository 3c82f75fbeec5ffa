# Project-wide compiler flags: warnings, library assertions and the optional sanitizers.
add_compile_options(-Wall -Wextra -Wpedantic)
if(LEDROOK_WERROR)
  add_compile_options(-Werror)
endif()

# Library assertions catch out-of-range container access in every build we test.
add_compile_definitions(_GLIBCXX_ASSERTIONS QT_FORCE_ASSERTS)

if(LEDROOK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

if(LEDROOK_FUZZ)
  # Coverage instrumentation for the libraries; the targets themselves link -fsanitize=fuzzer.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
