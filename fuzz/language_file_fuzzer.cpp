// Arbitrary bytes as a language file: reading, looking sections up and handing every entry to a
// window must cope with anything (binary bytes, huge lines, ids out of range, brackets anywhere).
#include "services/LanguageFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace ledrook;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TLanguageFileContent content = TLanguageFileContent::Parse(LanguageFileLines(bytes));
    for (const char* name : { "TfmMain", "credits", "---default---", "" }) {
        for (const QString& line : content.SectionLines(QString::fromLatin1(name))) {
            const LanguageEntry entry = ParseLanguageEntry(line);
            if (entry.id == 0 && !entry.text.isEmpty()) {
                std::fprintf(stderr, "an entry without id kept its text\n");
                std::abort();
            }
        }
    }
    for (const LanguageSection& section : content.Sections()) {
        if (section.lines.isEmpty() || section.name.contains(u']')) {
            std::fprintf(stderr, "empty section or bracket in a section name\n");
            std::abort();
        }
    }
    return 0;
}
