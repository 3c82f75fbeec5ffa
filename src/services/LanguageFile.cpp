/*
 * Reads and interprets language files. The bytes are read under a size cap and decoded into lines;
 * Parse then groups the lines into sections by header and turns "id = text" lines into entries
 * through ParseLanguageEntry. Section lookups go through a lower-case name index that keeps the
 * first section of each name, with the default section as fallback. PlaceholderMarks reduces a
 * text to its place-holders so two texts can be compared.
 */
#include "services/LanguageFile.h"

#include "common/DelphiString.h"

#include <QFile>
#include <QStringDecoder>

namespace ledrook {

QString SectionHeaderName(const QString& line)
{
    const qsizetype open = line.indexOf(u'[');
    const qsizetype close = line.indexOf(u']');
    // Examples: "[Main]" gives "Main", "[Main" gives "Main" because there is no "]", and "a]b["
    // gives empty because "]" comes before "[".
    if (close < 0)
        return line.mid(open + 1);
    if (close < open)
        return QString();
    return line.mid(open + 1, close - open - 1);
}

TLanguageFileContent TLanguageFileContent::Parse(const QStringList& lines)
{
    TLanguageFileContent content;
    QString pendingName = QString::fromUtf16(kDefaultSectionName);
    LanguageSection* current = nullptr;
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        if (line.contains(u'[')) {
            pendingName = SectionHeaderName(line);
            current = nullptr;
            continue;
        }
        // A section is created only at its first entry line, so a header with no lines after it
        // leaves nothing behind. A repeated header starts a new section, but m_byName still points
        // at the first one. current is taken after the append, and nothing more is appended while
        // it is in use, so the pointer stays valid.
        if (!current) {
            const QString key = pendingName.toLower();
            if (!content.m_byName.contains(key))
                content.m_byName.insert(key, content.m_sections.size());
            content.m_sections.append(LanguageSection { pendingName, {}, {}, {} });
            current = &content.m_sections.last();
        }
        current->lines.append(line);
        const LanguageEntry entry = ParseLanguageEntry(line);
        if (entry.id == 0)
            continue;
        current->entries.append(entry);
        // Non-entry lines stay in lines but not in entries. texts keeps the first non-empty text
        // of an id, so "5 =" followed by "5 = Open" gives "Open".
        if (!entry.text.isEmpty() && !current->texts.contains(entry.id))
            current->texts.insert(entry.id, entry.text);
    }
    return content;
}

const LanguageSection* TLanguageFileContent::Section(const QString& name) const
{
    // A later section of the same name never replaces the first.
    qsizetype found = m_byName.value(name.toLower(), -1);
    // Keys are stored lower-case, and kDefaultSectionName already is lower-case, so the fallback
    // needs no conversion.
    if (found < 0)
        found = m_byName.value(QString::fromUtf16(kDefaultSectionName), -1);
    return found < 0 ? nullptr : &m_sections[found];
}

QStringList TLanguageFileContent::SectionLines(const QString& name) const
{
    const LanguageSection* section = Section(name);
    return section ? section->lines : QStringList();
}

QString PlaceholderMarks(const QString& text)
{
    QString ordered;
    QStringList numbered;
    // Example: "%2 of %1 (%s)" gives ordered "%s" and numbered "%2", "%1", which sort to "%1%2",
    // so the result is "%s %1%2". trimmed drops the space when one side is empty, as with "%d".
    for (qsizetype i = text.indexOf(u'%'); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'%', i + 1)) {
        const QChar kind = text[i + 1];
        if (kind == u's' || kind == u'd')
            ordered += text.mid(i, 2);
        else if (kind >= u'1' && kind <= u'9')
            numbered.append(text.mid(i, 2));
    }
    numbered.sort();
    return (ordered + u' ' + numbered.join(QString())).trimmed();
}

Result<QByteArray> ReadLanguageFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::Fail(QStringLiteral("The language file %1 cannot be read.").arg(path));
    if (file.size() > kMaxLanguageFileBytes)
        return Result<QByteArray>::Fail(
            QStringLiteral("The language file %1 is larger than 4 MB and was not read.").arg(path));
    // A file that grows while it is read is cut at the cap, never read on without end.
    return Result<QByteArray>::Ok(file.read(kMaxLanguageFileBytes));
}

QStringList LanguageFileLines(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    // A final LF leaves one empty last piece, which is dropped: "a\r\nb\r\n" gives "a" and "b".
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
    // Example: "10029 = Open" gives id 10029 and text "Open"; "0 = x" and "70000 = x" both give id
    // 0.
    if (!TryStrToInt(Trim(QStringView(line).left(equals)), id) || id < 1 || id > 0xFFFF)
        return {};
    return LanguageEntry { static_cast<quint16>(id), Trim(QStringView(line).mid(equals + 1)) };
}

} // namespace ledrook
