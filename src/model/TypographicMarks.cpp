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

} // namespace

QString ReplaceSpecialChars(const QString& text)
{
    // Every mark lies above U+00B6: a text below it, as most are, is told in one pass that
    // the compiler can vectorise.
    bool anyHigh = false;
    for (const QChar c : text)
        anyHigh |= c.unicode() > u'\u00b6';
    if (!anyHigh)
        return text;
    qsizetype first = 0;
    while (first < text.size() && Replacement(text[first]) == text[first])
        ++first;
    if (first == text.size())
        return text;
    QString result = text;
    QChar* out = result.data();
    for (qsizetype i = first; i < result.size(); ++i)
        out[i] = Replacement(out[i]);
    return result;
}

} // namespace ledrook
