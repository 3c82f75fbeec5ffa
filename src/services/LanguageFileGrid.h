#pragma once

// The rows the translation editor shows: each entry of a language file with the reference
// language's text of the same id beside it, and the section headers as read-only rows.

#include "common/Result.h"
#include "services/LanguageFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ledrook {

struct TranslationRow {
    /// The id as written ("10029"); the whole line for a header row.
    QString name;
    /// What the first column shows: the reference text of the id, else the row's own text.
    QString original;
    /// The translation, editable; empty for a header row.
    QString value;
    bool header = false;
    /// The English text of the same id in the same section; empty when English has none.
    QString english;
};

class TLanguageFileGrid {
public:
    /// Fills the rows from `target`'s lines, or from `reference`'s when the target has none;
    /// with neither the rows stay as they are. Either may be missing (no such language).
    void Load(const std::optional<QStringList>& reference, const std::optional<QStringList>& target,
        const TLanguageFileContent& english = {});

    const QList<TranslationRow>& Rows() const { return m_rows; }
    bool IsEmpty() const { return m_rows.isEmpty(); }
    /// Changes the translation of an entry row; header rows do not change.
    void SetValue(qsizetype row, const QString& value);
    /// Whether a translation's place-holders differ from those of its English text, which the
    /// program would then fill wrongly.
    bool PlaceholdersDiffer(qsizetype row) const;
    /// The entry rows whose place-holders differ.
    QList<qsizetype> RowsWithOtherPlaceholders() const;

    /// The file: UTF-8 with a byte-order mark, "id = text" and header lines, CR LF after each.
    QByteArray FileBytes() const;
    /// Writes FileBytes through a temporary file; an empty grid is not saved.
    Status Save(const QString& fileName) const;

private:
    QList<TranslationRow> m_rows;
};

} // namespace ledrook
