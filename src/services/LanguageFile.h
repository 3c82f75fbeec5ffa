#pragma once

// The language file format: UTF-8 (with or without a byte-order mark), lines ending in CR LF or
// LF, "[Section]" headers and "id = text" entries.

#include "common/Result.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace ledrook {

/// The name of the lines that come before the first header.
inline constexpr char16_t kDefaultSectionName[] = u"---default---";

/// Language files larger than this are not read: no translation comes near it, and a window
/// must not wait for one.
inline constexpr qint64 kMaxLanguageFileBytes = 4 * 1024 * 1024;

/// One "id = text" line read: `id` 0 when the line is no usable entry.
struct LanguageEntry {
    quint16 id = 0;
    QString text;
};

struct LanguageSection {
    QString name;
    /// Entry lines as written.
    QStringList lines;
    /// The usable entries of `lines`, in order, read once.
    QList<LanguageEntry> entries;
    /// The first non-empty text of each id.
    QHash<quint16, QString> texts;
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
    /// The section SectionLines reads; null when there is none.
    const LanguageSection* Section(const QString& name) const;
    const QList<LanguageSection>& Sections() const { return m_sections; }
    bool IsEmpty() const { return m_sections.isEmpty(); }

private:
    QList<LanguageSection> m_sections;
    /// The first section of each lower-case name.
    QHash<QString, qsizetype> m_byName;
};

/// The name a header line (one that holds "[") gives its section: from the first "[" to the
/// first "]", or to the end of the line; empty when that "]" comes first.
QString SectionHeaderName(const QString& line);

/// The place-holders of a text in a form two texts can be compared by: "%s" and "%d" in their
/// order (they are filled in that order), then "%1" to "%9" sorted (a translation may use them in
/// another order).
QString PlaceholderMarks(const QString& text);

/// The bytes of the language file `path`; a file beyond kMaxLanguageFileBytes is refused with a
/// message that names it.
Result<QByteArray> ReadLanguageFileBytes(const QString& path);

/// Lines of a language file's bytes: UTF-8 with the mark dropped, bytes that are not UTF-8 as
/// replacement characters, split at LF with a CR before it removed.
QStringList LanguageFileLines(const QByteArray& bytes);

/// The id (the trimmed decimal before the first "=", 1 to 65535) and the trimmed text after
/// it; id 0 for a line without "=" or without such a number.
LanguageEntry ParseLanguageEntry(const QString& line);

} // namespace ledrook
