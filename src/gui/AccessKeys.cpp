#include "gui/AccessKeys.h"

#include <QSet>

#include <vector>

namespace ledrook {

namespace {

/// The letter after a single "&" ("&&" is a literal ampersand); null when there is none.
QChar MarkedLetter(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

/// Where the key goes in `text`: a word's first letter that is free, else any free letter,
/// else the first letter; -1 for a text without letters.
qsizetype KeyPosition(const QString& text, const QSet<QChar>& taken)
{
    std::vector<qsizetype> wordStarts;
    std::vector<qsizetype> letters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isLetter())
            continue;
        letters.push_back(i);
        if (i == 0 || !text[i - 1].isLetterOrNumber())
            wordStarts.push_back(i);
    }
    for (const std::vector<qsizetype>* candidates : { &wordStarts, &letters }) {
        for (const qsizetype i : *candidates) {
            if (!taken.contains(text[i].toLower()))
                return i;
        }
    }
    return letters.empty() ? -1 : letters.front();
}

} // namespace

QStringList WithAccessKeys(const QStringList& texts)
{
    QSet<QChar> taken;
    for (const QString& text : texts) {
        if (const QChar letter = MarkedLetter(text); !letter.isNull())
            taken.insert(letter);
    }
    QStringList keyed;
    keyed.reserve(texts.size());
    for (const QString& text : texts) {
        const qsizetype position = MarkedLetter(text).isNull() ? KeyPosition(text, taken) : -1;
        if (position < 0) {
            keyed.append(text);
            continue;
        }
        taken.insert(text[position].toLower());
        keyed.append(text.left(position) + u'&' + text.mid(position));
    }
    return keyed;
}

} // namespace ledrook
