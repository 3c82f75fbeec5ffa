#pragma once

// Converts a generated statement as the command line does and judges the IIF file it writes
// against the statement's known transactions: right, loud (wrong or refused, but the
// conversion said something: a doubt, a warning in the hint, a message, an incomplete row) or
// silently wrong.

#include "common/RegionalSettings.h"
#include "support/StatementGenerator.h"

#include <QString>
#include <QStringList>

namespace ledrook::test {

enum class Verdict { Right, Loud, SilentlyWrong };

struct Judgement {
    Verdict verdict = Verdict::Right;
    /// What was wrong, by kind in a fixed order ("rows", "date", "amount", "sign", "text"),
    /// joined by "+"; empty when the file was right.
    QString faultKinds;
    /// The first wrong row, as "row 3: amount -45.00 written as 45.00".
    QString firstFault;
    /// What the conversion said: messages, the hint when it warns, doubts, incomplete rows.
    QStringList said;
};

/// The transactions of the TRNS lines of IIF bytes written in `codePage`, in file order.
std::vector<GeneratedTransaction> ReadIIFTransactions(const QByteArray& bytes, const QString& codePage);

/// Writes the statement into `folder`, converts it there under `settings` and judges the result.
/// The folder must be empty or hold earlier runs only.
Judgement ConvertAndJudge(const GeneratedStatement& statement, const RegionalSettings& settings, const QString& folder);

/// Compares what was written with the truth; a conversion that said nothing.
Judgement Judge(const std::vector<GeneratedTransaction>& truth, const std::vector<GeneratedTransaction>& written);

} // namespace ledrook::test
