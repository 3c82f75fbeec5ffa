#include "services/LanguageFile.h"

#include "common/DelphiString.h"

#include <QStringDecoder>

namespace ledrook {

namespace {

QString HeaderName(const QString& line, qsizetype open)
{
    const qsizetype close = line.indexOf(u']');
    if (close < 0)
        return line.mid(open + 1);
    if (close < open)
        return QString();
    return line.mid(open + 1, close - open - 1);
}

} // namespace

TLanguageFileContent TLanguageFileContent::Parse(const QStringList& lines)
{
    TLanguageFileContent content;
    QString pendingName = QString::fromUtf16(kDefaultSectionName);
    LanguageSection* current = nullptr;
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        const qsizetype open = line.indexOf(u'[');
        if (open >= 0) {
            pendingName = HeaderName(line, open);
            current = nullptr;
            continue;
        }
        if (!current) {
            content.m_sections.append(LanguageSection { pendingName, {} });
            current = &content.m_sections.last();
        }
        current->lines.append(line);
    }
    return content;
}

QStringList TLanguageFileContent::SectionLines(const QString& name) const
{
    const LanguageSection* fallback = nullptr;
    for (const LanguageSection& section : m_sections) {
        if (SameText(section.name, name))
            return section.lines;
        if (!fallback && section.name == QStringView(kDefaultSectionName))
            fallback = &section;
    }
    return fallback ? fallback->lines : QStringList();
}

QStringList LanguageFileLines(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

LanguageEntry ParseLanguageEntry(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return {};
    int id = 0;
    if (!TryStrToInt(Trim(QStringView(line).left(equals)), id) || id < 1 || id > 0xFFFF)
        return {};
    return LanguageEntry { static_cast<quint16>(id), Trim(QStringView(line).mid(equals + 1)) };
}

} // namespace ledrook
