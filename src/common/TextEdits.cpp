/*
 * Implements the search, replace, trim and upper-case helpers on QString, working on the existing
 * buffer where it can. FindText is the single search behind both replace functions. It hands empty
 * needles and negative starts to Qt, runs case-sensitive searches through std::u16string_view,
 * folds an ASCII needle once for case-insensitive searches, and passes other needles to Qt.
 * ReplaceAllIn rewrites the string in place when the replacement is no longer than the searched
 * text and neither view points into the string; otherwise it builds a new string. Both replace
 * functions leave the string untouched and return false when nothing matches.
 */
#include "common/TextEdits.h"

#include "common/DelphiString.h"

#include <QVarLengthArray>

#include <algorithm>
#include <string_view>

namespace ledrook {

namespace {

// Needles up to this many code units are folded into a stack buffer; longer ones make
// QVarLengthArray allocate.
constexpr qsizetype kFoldedNeedleCapacity = 64;

// An empty view counts as ASCII.
bool IsAsciiText(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The needle is folded once, and each character of `s` is folded as it is compared. `what` must
// not be empty, because needle[0] is read unconditionally. When `what` is longer than the rest of
// `s`, `last` is below `from`, the loop never runs and the result is -1.
qsizetype FindAsciiIgnoringCase(QStringView s, QStringView what, qsizetype from)
{
    QVarLengthArray<char16_t, kFoldedNeedleCapacity> needle(what.size());
    std::transform(what.begin(), what.end(), needle.begin(), [](QChar c) { return FoldCase(c.unicode()); });
    const qsizetype last = s.size() - what.size();
    for (qsizetype i = from; i <= last; ++i) {
        if (FoldCase(s[i].unicode()) != needle[0])
            continue;
        qsizetype k = 1;
        while (k < what.size() && FoldCase(s[i + k].unicode()) == needle[k])
            ++k;
        if (k == what.size())
            return i;
    }
    return -1;
}

} // namespace

// The result is cast back to char16_t, so only folds that stay within one UTF-16 unit are
// meaningful here.
char16_t FoldCaseBeyondAscii(char16_t c)
{
    return static_cast<char16_t>(QChar::toCaseFolded(char32_t(c)));
}

qsizetype FindText(QStringView s, QStringView what, qsizetype from, Qt::CaseSensitivity cs)
{
    // Qt defines what an empty needle or a negative start means, so those cases get Qt's answer
    // unchanged.
    if (what.isEmpty() || from < 0)
        return s.indexOf(what, from, cs);
    if (cs == Qt::CaseSensitive) {
        // Qt prepares a skip table for longer needles, which costs more than it saves on the
        // short texts of a statement.
        const std::u16string_view text(s.utf16(), static_cast<std::size_t>(s.size()));
        const std::size_t at
            = text.find(std::u16string_view(what.utf16(), static_cast<std::size_t>(what.size())),
                static_cast<std::size_t>(from));
        // A `from` past the end makes find return npos, which becomes -1 as with indexOf.
        return at == std::u16string_view::npos ? -1 : static_cast<qsizetype>(at);
    }
    if (!IsAsciiText(what))
        return s.indexOf(what, from, cs);
    return FindAsciiIgnoringCase(s, what, from);
}

bool ReplaceAllIn(QString& s, QStringView from, QStringView to, Qt::CaseSensitivity cs)
{
    if (from.isEmpty())
        return false;
    qsizetype at = FindText(s, from, 0, cs);
    if (at < 0)
        return false;
    const auto inside = [&s](QStringView part) {
        return !part.isEmpty() && part.data() < s.constData() + s.size() && s.constData() < part.data() + part.size();
    };
    // Aliasing views are excluded because in-place writes would overwrite the characters they
    // read.
    if (to.size() <= from.size() && !inside(from) && !inside(to)) {
        // In place: what is written stays behind what is still searched.
        QChar* out = s.data();
        qsizetype written = at;
        qsizetype done = at;
        // Because `to` is never longer than `from`, `written` never passes `done`, and the next
        // search only reads from `done` on. Example: "a--b--c" with "--" replaced by "-" writes
        // "a-b-" and then "c", and is truncated to 4 + 7 - 6 = 5 characters.
        while (at >= 0) {
            std::copy(s.constData() + done, s.constData() + at, out + written);
            written += at - done;
            std::copy(to.begin(), to.end(), out + written);
            written += to.size();
            done = at + from.size();
            at = FindText(s, from, done, cs);
        }
        std::copy(s.constData() + done, s.constData() + s.size(), out + written);
        s.truncate(written + s.size() - done);
        return true;
    }
    QString result;
    // Reserving the old size avoids regrowth whenever replacements do not lengthen the text much.
    result.reserve(s.size());
    qsizetype done = 0;
    while (at >= 0) {
        result.append(QStringView(s).mid(done, at - done));
        result.append(to);
        done = at + from.size();
        at = FindText(s, from, done, cs);
    }
    result.append(QStringView(s).mid(done));
    s = std::move(result);
    return true;
}

bool ReplaceFirstIn(QString& s, QStringView from, QStringView to, Qt::CaseSensitivity cs)
{
    if (from.isEmpty())
        return false;
    const qsizetype index = FindText(s, from, 0, cs);
    if (index < 0)
        return false;
    s.replace(index, from.size(), to.data(), to.size());
    return true;
}

// Characters accepted by IsTrimmable are skipped from both ends. An all-trimmable text gives an
// empty view at `begin`.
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

void TrimIn(QString& s)
{
    const QStringView kept = TrimmedView(s);
    // Nothing to trim returns before any write, so the string is neither changed nor detached.
    if (kept.size() == s.size())
        return;
    const qsizetype start = kept.data() - s.constData();
    // The tail is cut first so that `start`, an index into the original text, is still valid for
    // the remove.
    s.truncate(start + kept.size());
    s.remove(0, start);
}

void UpperCaseAsciiIn(QString& s)
{
    for (QChar& c : s)
        c = QChar(UpperCaseAsciiChar(c.unicode()));
}

bool StartsWithUpperCaseAscii(QStringView s, QStringView upperPrefix)
{
    if (s.size() < upperPrefix.size())
        return false;
    for (qsizetype i = 0; i < upperPrefix.size(); ++i) {
        // `upperPrefix` is not upper-cased, so a lower-case a-z letter in it never matches.
        if (UpperCaseAsciiChar(s[i].unicode()) != upperPrefix[i].unicode())
            return false;
    }
    return true;
}

} // namespace ledrook
