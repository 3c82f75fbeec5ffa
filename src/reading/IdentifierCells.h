#pragma once

// Cells that identify rather than describe: account and card numbers, IBANs, BICs and
// transaction references. A column of them names no payee, memo or category, whatever its
// header says ("BIC (SWIFT-Code)", "Auftraggeberkonto").

#include <QStringView>

namespace ledrook {

/// Whether the trimmed cell is an IBAN ("DE12 3456 7890 ..."), a BIC ("TUBDDEDDXXX",
/// "BYLADEM1001"; one of letters only, "DEUTDEFF", passes for a name), an
/// account or card number, masked or not ("****1234", "1234-5678-90"), or a reference code
/// that is mostly digits ("TX20240301000042").
bool LooksLikeIdentifier(QStringView cell);

} // namespace ledrook
