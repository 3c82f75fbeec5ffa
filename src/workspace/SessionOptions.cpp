/*
 * Lists the choices that the session's option boxes offer, and reads and writes the session
 * options in storage under fixed keys. A stored text is matched to its list entry through
 * `IndexOfText`. When the text is missing or unknown, the first entry is used, except for the
 * input date format: that one stays empty, so the regional short date format decides it. The file
 * type is stored as its name and kept in the options as an index into `GetIIFFileTypes`.
 */
#include "workspace/SessionOptions.h"

#include "common/DelphiString.h"
#include "common/RegionalSettings.h"
#include "common/StringLists.h"
#include "iif/IIFWriter.h"
#include "reading/TextStatementReader.h"
#include "services/Storage.h"

namespace ledrook {

namespace {

/// The entry named by the stored text, or the first entry.
QString Choice(const TStorage& storage, const QString& key, const QStringList& entries)
{
    const qsizetype index = IndexOfText(entries, storage.ReadString(key, QString()));
    // A negative index means the stored text matched no entry.
    return entries.at(index < 0 ? 0 : index);
}

} // namespace

QStringList InputDateFormatNames()
{
    return { "M/D/Y", "D/M/Y", "Y/M/D" };
}

QString InputDateFormatOrRegional(const SessionOptions& options)
{
    if (!options.inputDateFormat.isEmpty())
        return options.inputDateFormat;
    const QStringList names = InputDateFormatNames();
    // Takes the first letter of the upper-cased regional short date format that starts one of the
    // names. For "dd.MM.yyyy" the first letter is D, which gives "D/M/Y". When no letter matches,
    // the result is "M/D/Y".
    for (const QChar c : UpperCaseAscii(Regional().shortDateFormat)) {
        for (const QString& name : names) {
            if (name.front() == c)
                return name;
        }
    }
    return names.first();
}

QStringList ChargesSwitchNames()
{
    return { "Negative", "Positive" };
}

QStringList IIFDateFormatNames()
{
    return { "MM/DD/YYYY", "DD/MM/YYYY", "YYYY-MM-DD", "MM/DD'YYYY" };
}

QStringList IIFCodePageNames()
{
    return { "windows-1252", "windows-1250", "windows-1251", "windows-1253", "windows-1254", "windows-1255",
        "windows-1256", "windows-1257", "windows-1258", "windows-874", "windows-932", "windows-936", "windows-949",
        "windows-950" };
}

QStringList FieldSeparatorNames()
{
    return { "Auto Detect", "Comma (,)", "Semicolon (;)", "Tab" };
}

QChar FieldSeparatorForChoice(int index)
{
    switch (index) {
    case 1:
        return u',';
    case 2:
        return u';';
    case 3:
        return u'\t';
    // Index 0 ("Auto Detect") and any index outside 1 to 3 give a null `QChar`.
    default:
        return {};
    }
}

SessionOptions ReadSessionOptions(const TStorage& storage)
{
    SessionOptions options;
    const QStringList& fileTypes = GetIIFFileTypes();
    // The type is stored by name and turned back into an index here, so the stored choice does not
    // depend on the type's position in the list.
    options.fileType
        = static_cast<int>(fileTypes.indexOf(Choice(storage, QStringLiteral("iiftarget"), fileTypes)));
    const QStringList dateFormats = InputDateFormatNames();
    const qsizetype dateFormat
        = IndexOfText(dateFormats, storage.ReadString(QStringLiteral("inputdateformat"), QString()));
    // An unknown stored date format leaves `inputDateFormat` empty, and
    // `InputDateFormatOrRegional` then falls back to the regional format.
    if (dateFormat >= 0)
        options.inputDateFormat = dateFormats.at(dateFormat);
    options.inputEncoding = Choice(storage, QStringLiteral("inputencoding"), InputEncodingNames());
    options.parseAsIs = storage.ReadBoolean(QStringLiteral("nobodydetection"), false);
    // Only the stored value 1 means charges are positive. This matches index 1, "Positive", in
    // `ChargesSwitchNames`.
    options.chargesPositive = storage.ReadInteger(QStringLiteral("creditcardswitch"), 0) == 1;
    return options;
}

void WriteSessionOptions(const SessionOptions& options, TStorage& storage)
{
    // `value()` returns an empty `QString` rather than failing when `fileType` is out of range.
    storage.WriteString(QStringLiteral("iiftarget"), GetIIFFileTypes().value(options.fileType));
    storage.WriteString(QStringLiteral("inputdateformat"), options.inputDateFormat);
    storage.WriteString(QStringLiteral("inputencoding"), options.inputEncoding);
    storage.WriteBoolean(QStringLiteral("nobodydetection"), options.parseAsIs);
    storage.WriteInteger(QStringLiteral("creditcardswitch"), options.chargesPositive ? 1 : 0);
}

} // namespace ledrook
