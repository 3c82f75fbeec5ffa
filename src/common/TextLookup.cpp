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
    return text.isEmpty() ? english : text;
}

} // namespace ledrook
