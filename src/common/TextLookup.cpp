/*
 * Keeps one process-wide text lookup in a function-local static and answers each request through
 * it, falling back to the English text. FillPlaceholders replaces "%s" and "%d" with values in
 * order, in a single pass.
 */
#include "common/TextLookup.h"

namespace ledrook {

namespace {

TextLookupFunction& Lookup()
{
    static TextLookupFunction lookup;
    return lookup;
}

} // namespace

void SetTextLookup(TextLookupFunction lookup) { Lookup() = std::move(lookup); }

QString TranslatedText(int id, const QString& english)
{
    const TextLookupFunction& lookup = Lookup();
    if (id == 0 || !lookup)
        return english;
    const QString text = lookup(id, english);
    // An empty translation falls back to the English text.
    return text.isEmpty() ? english : text;
}

QString FillPlaceholders(const QString& text, const QStringList& values)
{
    QString filled;
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Example: "%s of %d" with values {"3"} gives "3 of %d"; the skipped "d" or "s" is
        // consumed by ++i.
        const bool placeholder = text[i] == u'%' && i + 1 < text.size() && (text[i + 1] == u's' || text[i + 1] == u'd');
        if (placeholder && next < values.size()) {
            filled += values[next++];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

} // namespace ledrook
