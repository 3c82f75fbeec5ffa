#pragma once

// Allocation-free forms of the string rules of DelphiString.h, for code that applies many
// steps to one text: a search that finds nothing neither copies nor allocates.

#include <QString>
#include <QStringView>

namespace ledrook {

/// Replaces every occurrence, scanning left to right without overlap; true when one was found.
bool ReplaceAllIn(QString& s, QStringView from, QStringView to, Qt::CaseSensitivity cs = Qt::CaseSensitive);
/// Replaces the first occurrence only; true when there was one.
bool ReplaceFirstIn(QString& s, QStringView from, QStringView to, Qt::CaseSensitivity cs = Qt::CaseSensitive);
/// Removes every occurrence; true when one was found.
inline bool RemoveAllIn(QString& s, QStringView what, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    return ReplaceAllIn(s, what, QStringView(), cs);
}
/// Removes the first occurrence only; true when there was one.
inline bool RemoveFirstIn(QString& s, QStringView what, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    return ReplaceFirstIn(s, what, QStringView(), cs);
}

/// The part of `s` that `Trim` keeps, without copying it.
QStringView TrimmedView(QStringView s);

} // namespace ledrook
