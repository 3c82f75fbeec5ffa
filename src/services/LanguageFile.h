#pragma once

// The language file format: UTF-8 (with or without a byte-order mark), lines ending in CR LF or
// LF, "[Section]" headers and "id = text" entries.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ledrook {

/// The name of the lines that come before the first header.
inline constexpr char16_t kDefaultSectionName[] = u"---default---";

struct LanguageSection {
    QString name;
    /// Entry lines as written.
    QStringList lines;
};

/// One "id = text" line read: `id` 0 when the line is no usable entry.
struct LanguageEntry {
    quint16 id = 0;
    QString text;
};

class TLanguageFileContent {
public:
    /// Sections in file order. A section exists only when it holds an entry; a line that holds
    /// "[" anywhere is a header (its name runs from the first "[" to the first "]", or to the
    /// end of the line; it is empty when that "]" comes first); lines before the first header
    /// form the section named kDefaultSectionName.
    static TLanguageFileContent Parse(const QStringList& lines);

    /// The lines of the first section named `name` (letter case aside); otherwise those of the
    /// default section; otherwise none.
    QStringList SectionLines(const QString& name) const;
    const QList<LanguageSection>& Sections() const { return m_sections; }
    bool IsEmpty() const { return m_sections.isEmpty(); }

private:
    QList<LanguageSection> m_sections;
};

/// Lines of a language file's bytes: UTF-8 with the mark dropped, bytes that are not UTF-8 as
/// replacement characters, split at LF with a CR before it removed.
QStringList LanguageFileLines(const QByteArray& bytes);

/// The id (the trimmed decimal before the first "=", 1 to 65535) and the trimmed text after
/// it; id 0 for a line without "=" or without such a number.
LanguageEntry ParseLanguageEntry(const QString& line);

} // namespace ledrook
