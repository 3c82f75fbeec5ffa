/*
 * Maps a workbook's code page number to a decoder name that QStringDecoder accepts. Most numbers
 * follow the "windows-" plus number rule, and the table holds only the numbers that differ. The
 * chosen name is checked by constructing a decoder, so a name the Qt build cannot decode falls
 * back to windows-1252.
 */
#include "reading/workbook/CodePages.h"

#include <QStringDecoder>

#include <array>

namespace ledrook {

namespace {

struct CodePageName {
    int number;
    const char* name;
};

// Numbers whose decoder name is not "windows-" plus the number. 367 (US-ASCII) and 32769
// are how old writers say "Western".
constexpr std::array kNamedCodePages {
    CodePageName { 367, "windows-1252" },
    CodePageName { 437, "IBM437" },
    CodePageName { 720, "IBM720" },
    CodePageName { 737, "IBM737" },
    CodePageName { 775, "IBM775" },
    CodePageName { 850, "IBM850" },
    CodePageName { 852, "IBM852" },
    CodePageName { 855, "IBM855" },
    CodePageName { 857, "IBM857" },
    CodePageName { 858, "IBM00858" },
    CodePageName { 860, "IBM860" },
    CodePageName { 861, "IBM861" },
    CodePageName { 862, "IBM862" },
    CodePageName { 863, "IBM863" },
    CodePageName { 864, "IBM864" },
    CodePageName { 865, "IBM865" },
    CodePageName { 866, "IBM866" },
    CodePageName { 869, "IBM869" },
    CodePageName { 932, "Shift_JIS" },
    CodePageName { 936, "GBK" },
    CodePageName { 949, "windows-949" },
    CodePageName { 950, "Big5" },
    CodePageName { 1200, "UTF-16LE" },
    CodePageName { 1201, "UTF-16BE" },
    CodePageName { 10000, "macintosh" },
    CodePageName { 32768, "macintosh" },
    CodePageName { 32769, "windows-1252" },
    CodePageName { 65001, "UTF-8" },
};

} // namespace

QByteArray CodePageDecoderName(int codePage)
{
    // This is the default rule: 1251 gives windows-1251. A table entry for the number replaces it.
    QByteArray name = "windows-" + QByteArray::number(codePage);
    for (const CodePageName& entry : kNamedCodePages) {
        if (entry.number == codePage)
            name = entry.name;
    }
    // If no decoder exists for the name, windows-1252 is returned instead. That covers a number
    // with no matching code page and a table name that the installed Qt cannot decode.
    return QStringDecoder(name.constData()).isValid() ? name : QByteArray("windows-1252");
}

} // namespace ledrook
