#pragma once

// Texts that share the storage of a larger text instead of a block each: the lines of a
// statement share the decoded piece of the file they come from, and the cells split from a
// line share the line's. A shared part keeps the storage it points into alive; changing it
// copies it first, as for any shared QString.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace ledrook {

/// A text equal to `part`, which must lie within `whole`, sharing `whole`'s storage. A copy
/// when `whole` has no storage of its own (a literal or raw data) or `part` is empty.
QString SharedPart(const QString& whole, QStringView part);

/// True when `text`'s storage holds more than its characters: it shares a larger text, or it
/// has room to grow.
bool HoldsSpareStorage(const QString& text);

/// An equal text that holds only its characters: `text` itself when it does, else a copy. Kept
/// for long, a text sharing a line would keep the line's whole piece of the file alive.
QString WithoutSpareStorage(const QString& text);

/// Appends the lines of `text`, split as `SplitLines` splits them, to `lines`; each shares
/// `text`'s storage.
void AppendLinesSharing(const QString& text, QStringList& lines);

} // namespace ledrook
