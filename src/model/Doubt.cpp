/*
 * Gives the command-line name of each doubt kind.
 */
#include "model/Doubt.h"

namespace ledrook {

QString DoubtKindName(TDoubtKind kind)
{
    static constexpr std::array<const char*, kDoubtKindCount> kNames {
        "date order assumed",
        "sign by column position",
        "sign by running balance",
        "indicator contradicts sign",
        "unknown indicator",
        "decimal style assumed",
        "row realigned",
        "lines joined",
        "balance row kept",
        "pending",
        "characters lost",
        "not reconciled",
    };
    // The names follow the enum order, so the kind's value is the index.
    return QString::fromLatin1(kNames[static_cast<std::size_t>(kind)]);
}

} // namespace ledrook
