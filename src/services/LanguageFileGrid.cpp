/*
 * Turns a language file's lines into editor rows and back into file bytes. Load takes the target's
 * lines, or the reference's, and uses the reference texts keyed by lower-case id to fill each
 * row's original column. It also tracks the current section so each entry can look up its English
 * text by number. SetValue, the place-holder checks and FileBytes then work only on m_rows.
 */
#include "services/LanguageFileGrid.h"

#include "common/DelphiString.h"
#include "common/TextFile.h"

namespace ledrook {

namespace {

/// The texts of the reference lines by id as written (letter case aside); the first one wins.
QHash<QString, QString> ReferenceTexts(const QStringList& lines)
{
    QHash<QString, QString> texts;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        // Lower-cased here and looked up with row.name.toLower(), so "ABC = x" matches "abc".
        const QString name = Trim(QStringView(line).left(equals)).toLower();
        if (!texts.contains(name))
            texts.insert(name, Trim(QStringView(line).mid(equals + 1)));
    }
    return texts;
}

} // namespace

void TLanguageFileGrid::Load(const std::optional<QStringList>& reference, const std::optional<QStringList>& target,
    const TLanguageFileContent& english)
{
    const QStringList* lines = nullptr;
    if (target && !target->isEmpty())
        lines = &*target;
    else if (reference)
        lines = &*reference;
    if (!lines)
        return;
    const QHash<QString, QString> referenceTexts = reference ? ReferenceTexts(*reference) : QHash<QString, QString>();
    m_rows.clear();
    // Entries before any header use the English default section. Each header line switches to the
    // English section of that name, which falls back to the default section when English has no
    // such name, and is null when the English content is empty.
    const LanguageSection* englishSection = english.Section(QString::fromUtf16(kDefaultSectionName));
    for (const QString& line : *lines) {
        if (Trim(line).isEmpty())
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // Any non-blank line without "=", whether a header or not, becomes a read-only row and is
        // written back trimmed.
        if (equals < 0) {
            m_rows.append(TranslationRow { Trim(line), Trim(line), QString(), true, QString() });
            if (line.contains(u'['))
                englishSection = english.Section(SectionHeaderName(line));
            continue;
        }
        TranslationRow row;
        row.name = Trim(QStringView(line).left(equals));
        row.value = Trim(QStringView(line).mid(equals + 1));
        // Without a reference text for the id, the row shows its own text in the original column.
        row.original = referenceTexts.value(row.name.toLower(), row.value);
        const LanguageEntry entry = ParseLanguageEntry(line);
        // A line whose id is not a number from 1 to 65535 gets no English text.
        if (englishSection && entry.id != 0)
            row.english = englishSection->texts.value(entry.id);
        m_rows.append(row);
    }
}

void TLanguageFileGrid::SetValue(qsizetype row, const QString& value)
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].header)
        return;
    // A line break would end the entry in the file.
    QString single = value;
    // Example: "a\r\nb" becomes "a  b".
    single.replace(u'\r', u' ').replace(u'\n', u' ');
    m_rows[row].value = Trim(single);
}

bool TLanguageFileGrid::PlaceholdersDiffer(qsizetype row) const
{
    if (row < 0 || row >= m_rows.size())
        return false;
    const TranslationRow& entry = m_rows[row];
    // A row with no English text, or with no translation yet, is never flagged.
    return !entry.header && !entry.english.isEmpty() && !entry.value.isEmpty()
        && PlaceholderMarks(entry.value) != PlaceholderMarks(entry.english);
}

QList<qsizetype> TLanguageFileGrid::RowsWithOtherPlaceholders() const
{
    QList<qsizetype> rows;
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (PlaceholdersDiffer(row))
            rows.append(row);
    }
    return rows;
}

QByteArray TLanguageFileGrid::FileBytes() const
{
    QString text;
    for (const TranslationRow& row : m_rows) {
        if (row.header)
            text += row.name;
        else
            text += row.name + QStringLiteral(" = ") + row.value;
        text += QStringLiteral("\r\n");
    }
    // The byte-order mark goes first, and LanguageFileLines drops it again when the file is read
    // back. Spacing around "=" is normalised to " = ".
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

Status TLanguageFileGrid::Save(const QString& fileName) const
{
    if (m_rows.isEmpty())
        return Status::Fail(QStringLiteral("Nothing to save"));
    return SaveFileAtomically(fileName, FileBytes());
}

} // namespace ledrook
