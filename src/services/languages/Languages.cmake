# The built-in languages as resources, named as the translator looks them up:
# ":/languages/LNG_EN_CA" holds en-ca.lng.
set(LEDROOK_LANGUAGE_CODES de en en-ca es fr it pl pt ru uk)
set(LEDROOK_LANGUAGE_FILES)
foreach(code ${LEDROOK_LANGUAGE_CODES})
  string(TOUPPER "${code}" resource)
  string(REPLACE "-" "_" resource "${resource}")
  set(file ${CMAKE_CURRENT_LIST_DIR}/${code}.lng)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS LNG_${resource})
  list(APPEND LEDROOK_LANGUAGE_FILES ${file})
endforeach()
qt_add_resources(ledrook_services ledrook_languages PREFIX /languages FILES ${LEDROOK_LANGUAGE_FILES})
