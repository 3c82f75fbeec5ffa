#pragma once

// The explanation shown for the control under the mouse pointer, found from the control's name
// by keywords. The texts follow the language applied to the main window's section.

#include <QString>

namespace ledrook {

struct THintPackage {
    /// Empty when there is none.
    QString Hint;
    /// A help page for the hint; none of the hints has one.
    QString ButtonURL;
};

class THintHelper {
public:
    /// The hint of the first keyword row whose words occur in the control name `s` (letter case,
    /// spaces and punctuation aside); empty for an empty name, no match, or the currency row.
    /// `product` does not change the result.
    static THintPackage GetHint(const QString& s, const QString& product = QString());
    /// What the help panel shows when GetHint has no hint.
    static QString DefaultHint();
};

} // namespace ledrook
