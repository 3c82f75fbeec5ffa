/*
 * Splits delimited texts into items and treats string lists as NAME=VALUE maps whose names match
 * ignoring case. SplitDelimitedText walks the text once. It hands quoted items to ExtractQuoted
 * and cuts unquoted ones at a blank or the delimiter. The name functions all go through
 * IndexOfName, so the first matching line wins and later duplicates are never read.
 */
#include "common/StringLists.h"

namespace ledrook {

namespace {

bool IsSeparatorBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 0x20;
}

// Reads a quoted item starting at `pos` (on the opening quote); leaves `pos` after the
// closing quote, or at the end when the quote is never closed.
QString ExtractQuoted(QStringView text, qsizetype& pos, qsizetype end, QChar quote)
{
    QString item;
    ++pos;
    while (pos < end) {
        const QChar c = text[pos];
        if (c == quote) {
            // A doubled quote inside the item stands for one quote: "a""b" gives a"b.
            if (pos + 1 < end && text[pos + 1] == quote) {
                item.append(quote);
                pos += 2;
                continue;
            }
            ++pos;
            return item;
        }
        item.append(c);
        ++pos;
    }
    // A quote that is never closed keeps everything up to the end of the text as the item.
    return item;
}

} // namespace

QStringList SplitDelimitedText(QStringView text, QChar delimiter, QChar quote)
{
    QStringList items;
    qsizetype end = text.indexOf(QChar(0));
    if (end < 0)
        end = text.size();
    qsizetype pos = 0;
    while (pos < end && IsSeparatorBlank(text[pos]))
        ++pos;
    while (pos < end) {
        if (text[pos] == quote) {
            items.append(ExtractQuoted(text, pos, end, quote));
        } else {
            const qsizetype start = pos;
            // Unquoted items stop at any blank, so "a b,c" gives three items: a, b and c.
            while (pos < end && text[pos].unicode() > 0x20 && text[pos] != delimiter)
                ++pos;
            items.append(text.mid(start, pos - start).toString());
        }
        while (pos < end && IsSeparatorBlank(text[pos]))
            ++pos;
        if (pos < end && text[pos] == delimiter) {
            // Without this check the loop would end right after the delimiter, and "a," would give
            // only a. An empty item in the middle, as in "a,,b", comes from the unquoted branch
            // instead.
            if (pos + 1 >= end)
                items.append(QString());
            do {
                ++pos;
            } while (pos < end && IsSeparatorBlank(text[pos]));
        }
    }
    return items;
}

QString NamePart(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.left(eq);
}

QString ValuePart(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

qsizetype IndexOfName(const QStringList& lines, QStringView name)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const qsizetype eq = line.indexOf(u'=');
        // The whole text before the first '=' is compared, so "Key=1" is found by "key" but not by
        // "Ke".
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString ValueOfName(const QStringList& lines, QStringView name)
{
    const qsizetype index = IndexOfName(lines, name);
    return index < 0 ? QString() : ValuePart(lines[index]);
}

void SetValueOfName(QStringList& lines, const QString& name, const QString& value)
{
    const qsizetype index = IndexOfName(lines, name);
    // An empty value always removes the line, so this function never writes a "NAME=" line.
    if (value.isEmpty()) {
        if (index >= 0)
            lines.removeAt(index);
        return;
    }
    const QString line = name + u'=' + value;
    if (index >= 0)
        lines[index] = line;
    else
        lines.append(line);
}

qsizetype IndexOfText(const QStringList& list, QStringView text)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (QStringView(list[i]).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QSet<QString> CaseFoldedSet(const QStringList& list)
{
    QSet<QString> folded;
    folded.reserve(list.size());
    for (const QString& item : list)
        folded.insert(item.toCaseFolded());
    return folded;
}

} // namespace ledrook
