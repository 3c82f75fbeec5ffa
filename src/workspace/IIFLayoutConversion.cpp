/*
 * Copies a CSV file or a workbook sheet that already holds IIF rows into an IIF text file. CSV
 * lines get Tabs in place of their separating commas, while a workbook sheet is read with Tabs as
 * its separator. Nothing is written unless the first non-blank line starts with "!".
 */
#include "workspace/IIFLayoutConversion.h"

#include "common/TextFile.h"
#include "reading/workbook/WorkbookReader.h"

#include <QDir>
#include <QFileInfo>

namespace ledrook {

QString IIFLayoutOutputName(const QString& fileName)
{
    const QFileInfo info(fileName);
    // "dir/stmt.final.xlsx" keeps "stmt.final" and becomes "dir/stmt.final.IIF"; a name without an
    // extension, such as "dir/README", becomes "dir/README.IIF".
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + QStringLiteral(".IIF"));
}

QString CommaSeparatedToTabs(const QString& line)
{
    QString result = line;
    bool quoted = false;
    // Each quote flips the state, so a doubled quote inside a field flips it twice and leaves it
    // unchanged: a,"b,c",d becomes a, "b,c" and d joined by Tabs.
    for (QChar& c : result) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted)
            c = u'\t';
    }
    return result;
}

bool HasIIFLayout(const QStringList& lines)
{
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        // Only the first non-blank line decides; a header quoted by the CSV writer, as in "!TRNS",
        // counts too, and an empty or all-blank list gives false.
        if (!trimmed.isEmpty())
            return trimmed.startsWith(u'!') || trimmed.startsWith(QStringLiteral("\"!"));
    }
    return false;
}

IIFLayoutResult ConvertIIFLayoutFile(const QString& fileName, const QString& output)
{
    using Outcome = IIFLayoutResult::Outcome;
    QStringList lines;
    // The extension is compared without regard to case, so ".CSV" is read as text as well.
    if (QFileInfo(fileName).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0) {
        const Result<QByteArray> bytes = ReadFileBytes(fileName);
        if (!bytes)
            return { Outcome::Failed, bytes.message() };
        lines = SplitLines(DecodeWithByteOrderMark(bytes.value()));
        for (QString& line : lines)
            line = CommaSeparatedToTabs(line);
    } else {
        Result<SheetLines> sheet = ReadWorkbookLines(fileName, u'\t');
        if (!sheet)
            return { Outcome::Failed, sheet.message() };
        lines = std::move(sheet).value().lines;
    }
    // Checked before saving, so a file without IIF layout leaves the output untouched.
    if (!HasIIFLayout(lines))
        return { Outcome::NoIIFLayout, QString() };
    const Status saved = SaveAnsiTextFile(output, lines);
    return saved ? IIFLayoutResult { Outcome::Written, QString() } : IIFLayoutResult { Outcome::Failed, saved.message() };
}

} // namespace ledrook
