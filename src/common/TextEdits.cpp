#include "common/TextEdits.h"

#include "common/DelphiString.h"

namespace ledrook {

bool ReplaceAllIn(QString& s, QStringView from, QStringView to, Qt::CaseSensitivity cs)
{
    // Qt's own replace builds a search table on every call: look first.
    if (from.isEmpty() || QStringView(s).indexOf(from, 0, cs) < 0)
        return false;
    if (from.size() == 1 && to.isEmpty())
        s.remove(from.front(), cs);
    else if (from.size() == 1 && to.size() == 1)
        s.replace(from.front(), to.front(), cs);
    else
        s.replace(from.data(), from.size(), to.data(), to.size(), cs);
    return true;
}

bool ReplaceFirstIn(QString& s, QStringView from, QStringView to, Qt::CaseSensitivity cs)
{
    if (from.isEmpty())
        return false;
    const qsizetype index = QStringView(s).indexOf(from, 0, cs);
    if (index < 0)
        return false;
    s.replace(index, from.size(), to.data(), to.size());
    return true;
}

QStringView TrimmedView(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && IsTrimmable(s[begin]))
        ++begin;
    while (end > begin && IsTrimmable(s[end - 1]))
        --end;
    return s.mid(begin, end - begin);
}

} // namespace ledrook
