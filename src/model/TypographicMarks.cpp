#include "model/TypographicMarks.h"

namespace ledrook {

namespace {

/// The plain form of a typographic mark, or the character itself.
QChar Replacement(QChar c)
{
    switch (c.unicode()) {
    case u'\u00b7':
    case u'\u2022':
        return u'-';
    case u'\u2018':
        return u'\'';
    default:
        return c;
    }
}

/// Index of the first character of `text` that a mark replaces, or its size.
qsizetype FirstMark(QStringView text)
{
    // Every mark lies above U+00B6: a text below it, as most are, is told in one pass that
    // the compiler can vectorise, the flag being as wide as a character rather than a bool.
    quint16 anyHigh = 0;
    for (const QChar c : text)
        anyHigh |= quint16(c.unicode() > u'\u00b6');
    if (anyHigh == 0)
        return text.size();
    qsizetype first = 0;
    while (first < text.size() && Replacement(text[first]) == text[first])
        ++first;
    return first;
}

void ReplaceFrom(QString& text, qsizetype first)
{
    QChar* out = text.data();
    for (qsizetype i = first; i < text.size(); ++i)
        out[i] = Replacement(out[i]);
}

} // namespace

QString ReplaceSpecialChars(const QString& text)
{
    const qsizetype first = FirstMark(text);
    if (first == text.size())
        return text;
    QString result = text;
    ReplaceFrom(result, first);
    return result;
}

void ReplaceSpecialCharsIn(QString& text)
{
    const qsizetype first = FirstMark(text);
    if (first < text.size())
        ReplaceFrom(text, first);
}

} // namespace ledrook
