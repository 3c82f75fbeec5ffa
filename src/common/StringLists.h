#pragma once

// Ordered string lists used as delimited texts and as NAME=VALUE maps.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace ledrook {

/// Splits a delimited text the way a string list reads its comma text: items end at the
/// delimiter or, when unquoted, at any character from U+0001 to the space; an item that
/// begins with `quote` runs to the matching closing quote, two quotes inside standing for one;
/// a delimiter at the very end adds an empty item; U+0000 ends the text.
QStringList SplitDelimitedText(QStringView text, QChar delimiter = u',', QChar quote = u'"');
/// `SplitDelimitedText` with "," as delimiter.
inline QStringList SplitCommaText(QStringView text)
{
    return SplitDelimitedText(text, u',');
}

/// The name of a NAME=VALUE line: the text before the first "=" (the whole line without one).
QString NamePart(const QString& line);
/// The value of a NAME=VALUE line: the text after the first "=" (empty without one).
QString ValuePart(const QString& line);
/// Index of the first NAME=VALUE line whose name equals `name` ignoring letter case (lines
/// without "=" have no name); -1 when none.
qsizetype IndexOfName(const QStringList& lines, QStringView name);
/// The value of the first line named `name`; empty when none.
QString ValueOfName(const QStringList& lines, QStringView name);
/// Sets the value of `name`: replaces the first line with that name, or appends one; an empty
/// value deletes the line instead.
void SetValueOfName(QStringList& lines, const QString& name, const QString& value);

/// Index of the first item equal to `text` ignoring letter case; -1 when none.
qsizetype IndexOfText(const QStringList& list, QStringView text);
/// The items case-folded: `set.contains(text.toCaseFolded())` finds what `IndexOfText` finds,
/// in one look-up instead of a pass over the list.
QSet<QString> CaseFoldedSet(const QStringList& list);

} // namespace ledrook
