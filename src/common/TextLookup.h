#pragma once

// User-visible texts by numeric id: the translator installs a lookup, and until then every
// text is its English original.

#include <QString>
#include <QStringList>

#include <functional>

namespace ledrook {

using TextLookupFunction = std::function<QString(int id, const QString& english)>;

/// Installs the lookup (none: English texts).
void SetTextLookup(TextLookupFunction lookup);
/// The text for `id`; `english` for id 0, without a lookup, or when the lookup has none.
QString TranslatedText(int id, const QString& english);

/// Puts `values` in place of the "%s" and "%d" place-holders of a translated text, in order, in
/// one pass (a value holding "%s" stays as it is); place-holders without a value stay.
QString FillPlaceholders(const QString& text, const QStringList& values);

} // namespace ledrook
