#include "workspace/IIFLayoutConversion.h"

#include "common/TextFile.h"
#include "reading/workbook/WorkbookReader.h"

#include <QDir>
#include <QFileInfo>

namespace ledrook {

QString IIFLayoutOutputName(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + QStringLiteral(".IIF"));
}

QString CommaSeparatedToTabs(const QString& line)
{
    QString result = line;
    bool quoted = false;
    for (QChar& c : result) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted)
            c = u'\t';
    }
    return result;
}

Status ConvertIIFLayoutFile(const QString& fileName, const QString& output)
{
    QStringList lines;
    if (QFileInfo(fileName).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0) {
        const Result<QByteArray> bytes = ReadFileBytes(fileName);
        if (!bytes)
            return Status::Fail(bytes.message());
        lines = SplitLines(DecodeWithByteOrderMark(bytes.value()));
        for (QString& line : lines)
            line = CommaSeparatedToTabs(line);
    } else {
        Result<QStringList> sheet = ReadWorkbookLines(fileName, u'\t');
        if (!sheet)
            return Status::Fail(sheet.message());
        lines = std::move(sheet).value();
    }
    return SaveAnsiTextFile(output, lines);
}

} // namespace ledrook
