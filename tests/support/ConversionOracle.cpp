/*
 * Converts a generated statement and judges the output. ConvertAndJudge writes the statement to
 * disk and runs it through a ConversionSession as the command line would. It reads the TRNS lines
 * of the IIF output back with ReadIIFTransactions and passes both lists to Judge. Judge compares
 * row by row and accepts the written rows in file order, reversed, or with both lists sorted by
 * date and amount. Any fault kinds left make the file silently wrong. ConvertAndJudge then gathers
 * what the conversion said and turns a silent fault into a loud one when anything was said.
 */
#include "support/ConversionOracle.h"

#include "common/AnsiCodePage.h"
#include "model/ParsedTransaction.h"
#include "reading/DateHelper.h"
#include "support/UpdateFixtures.h"
#include "workspace/ConversionSession.h"
#include "workspace/SessionListener.h"
#include "workspace/SessionTexts.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace ledrook::test {

namespace {

/// Keeps what a quiet conversion would put on stderr.
class RecordingListener : public SessionListener {
public:
    // Messages of every kind are kept alike.
    void ShowMessage(MessageKind, const QString& text) override { messages.append(text); }
    void ShowHint(const QString& text) override
    {
        // Hints that IsLoadedRowHint recognises are dropped; of the others, the last one wins.
        if (!IsLoadedRowHint(text))
            hint = text;
    }

    QStringList messages;
    QString hint;
};

QString Unquoted(const QString& field)
{
    // One pair of surrounding double quotes is stripped; a lone '"' stays, since the size must be
    // at least 2.
    return field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"') ? field.mid(1, field.size() - 2) : field;
}

QString Folded(const QString& text)
{
    // Whitespace is collapsed and case folded, so payee text compares regardless of spacing and
    // letter case.
    return text.simplified().toCaseFolded();
}

QString Money(qint64 cents)
{
    // Cents are formatted as a signed decimal with two padded digits: -4500 gives "-45.00" and 7
    // gives "0.07".
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(std::llabs(cents) / 100)
        .arg(std::llabs(cents) % 100, 2, 10, QChar(u'0'));
}

// Index 0, rows, is set only by Judge when the row counts differ; RowFaults uses 1 to 4.
constexpr std::array<const char*, 5> kFaultKinds { "rows", "date", "amount", "sign", "text" };

/// The kinds of fault of one row: indices into `kFaultKinds`.
std::vector<std::size_t> RowFaults(const GeneratedTransaction& truth, const GeneratedTransaction& written)
{
    std::vector<std::size_t> faults;
    if (truth.date != written.date)
        faults.push_back(1);
    // Amount and sign exclude each other. A different magnitude is an amount fault, while the same
    // magnitude with another value is a sign fault, such as -4500 written as 4500.
    if (std::llabs(truth.cents) != std::llabs(written.cents))
        faults.push_back(2);
    else if (truth.cents != written.cents)
        faults.push_back(3);
    // The payee may appear anywhere in the written payee or memo, so a payee moved into the memo
    // still counts as right.
    const QString text = Folded(written.payee + u' ' + written.memo);
    if (!text.contains(Folded(truth.payee)))
        faults.push_back(4);
    return faults;
}

QString Describe(std::size_t row, const GeneratedTransaction& truth, const GeneratedTransaction& written)
{
    // Rows are numbered from 1 in the message.
    return QStringLiteral("row %1: %2 %3 \"%4\" written as %5 %6 \"%7\" / \"%8\"")
        .arg(row + 1)
        .arg(truth.date.toString(Qt::ISODate), Money(truth.cents), truth.payee,
            written.date.toString(Qt::ISODate), Money(written.cents), written.payee, written.memo);
}

/// Compares row by row in the given order; true when every row is right.
bool Compare(const std::vector<GeneratedTransaction>& truth, const std::vector<GeneratedTransaction>& written,
    std::set<std::size_t>& kinds, QString& firstFault)
{
    // Judge calls this only with lists of equal size, so written[i] is in range.
    for (std::size_t i = 0; i < truth.size(); ++i) {
        const std::vector<std::size_t> faults = RowFaults(truth[i], written[i]);
        kinds.insert(faults.begin(), faults.end());
        if (!faults.empty() && firstFault.isEmpty())
            firstFault = Describe(i, truth[i], written[i]);
    }
    // The result reads the caller's set, so it is true only when no fault was gathered there at
    // all.
    return kinds.empty();
}

std::vector<GeneratedTransaction> Sorted(std::vector<GeneratedTransaction> transactions)
{
    // The sort is stable, so rows equal in date and amount keep their order for the text check.
    std::stable_sort(transactions.begin(), transactions.end(), [](const auto& a, const auto& b) {
        return std::tie(a.date, a.cents) < std::tie(b.date, b.cents);
    });
    return transactions;
}

QStringList DoubtsSaid(const ConversionSession& session)
{
    QStringList said;
    for (const auto& row : session.PreviewRows()) {
        // Each preview row's doubts are listed with their kind name, so they count as something
        // the conversion said.
        for (const TDoubt& doubt : row.transaction->Doubts())
            said.append(QStringLiteral("doubt: ") + DoubtKindName(doubt.kind) + QStringLiteral(": ") + doubt.detail);
    }
    // The command line says the file-wide assumptions on stderr too.
    const TDoubtReport report = session.DoubtReport();
    for (const TAssumption& assumption : report.Assumptions())
        said.append(QStringLiteral("assumed: ") + assumption.text);
    return said;
}

} // namespace

std::vector<GeneratedTransaction> ReadIIFTransactions(const QByteArray& bytes, const QString& codePage)
{
    QString text;
    // Bytes that do not decode in the code page give no transactions, which Judge reports as a
    // rows fault when the statement had any.
    if (!DecodeWithCodePage(codePage, bytes, text))
        return {};
    std::vector<GeneratedTransaction> transactions;
    QStringList columns;
    // Lines split on CRLF only. The latest !TRNS line names the columns of the TRNS lines after
    // it, and the header line itself is skipped by the next test.
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        const QStringList fields = line.split(u'\t');
        if (fields.first() == u"!TRNS")
            columns = fields;
        if (fields.first() != u"TRNS")
            continue;
        const auto field = [&](const char* name) {
            const qsizetype at = columns.indexOf(QString::fromLatin1(name));
            // A missing column or a line too short for it gives an empty field.
            return at >= 0 && at < fields.size() ? Unquoted(fields.at(at)) : QString();
        };
        QString amount = field("AMOUNT");
        GeneratedTransaction t;
        t.date = QDate::fromString(field("DATE"), QStringLiteral("MM/dd/yyyy"));
        // A decimal comma becomes a point before parsing, and rounding gives whole cents: "-45,00"
        // gives -45.0, then -4500.
        t.cents = std::llround(amount.replace(u',', u'.').toDouble() * 100);
        t.payee = field("NAME");
        t.memo = field("MEMO");
        transactions.push_back(t);
    }
    return transactions;
}

Judgement Judge(const std::vector<GeneratedTransaction>& truth, const std::vector<GeneratedTransaction>& written)
{
    Judgement judgement;
    std::set<std::size_t> kinds;
    // When the counts differ, only the rows fault is reported and no rows are compared.
    if (truth.size() != written.size()) {
        kinds.insert(0);
        judgement.firstFault = QStringLiteral("%1 transactions written instead of %2").arg(written.size()).arg(truth.size());
    } else {
        // Written in the file's order, or in the other order, or by date: each is right.
        const auto allRight = [](const auto& expected, const auto& actual) {
            std::set<std::size_t> faults;
            QString fault;
            return Compare(expected, actual, faults, fault);
        };
        // The file-order comparison fills kinds and the first fault. If the reversed or the sorted
        // order then matches with no fault, kinds is cleared and the file counts as right.
        if (!Compare(truth, written, kinds, judgement.firstFault)
            && (allRight(truth, std::vector(written.rbegin(), written.rend()))
                || allRight(Sorted(truth), Sorted(written))))
            kinds.clear();
    }
    QStringList names;
    for (const std::size_t kind : kinds)
        names.append(QString::fromLatin1(kFaultKinds[kind]));
    judgement.faultKinds = names.join(u'+');
    judgement.verdict = kinds.empty() ? Verdict::Right : Verdict::SilentlyWrong;
    if (kinds.empty())
        judgement.firstFault.clear();
    return judgement;
}

Judgement ConvertAndJudge(const GeneratedStatement& statement, const RegionalSettings& settings, const QString& folder)
{
    const QString input = QDir(folder).filePath(QStringLiteral("statement") + statement.suffix);
    const QString output = QDir(folder).filePath(QStringLiteral("statement.iif"));
    // Any earlier output is removed, so a run that writes nothing is never judged on a stale file.
    QFile::remove(output);
    if (!WriteFile(input, statement.bytes))
        return { Verdict::Loud, QStringLiteral("rows"), QStringLiteral("the statement could not be written"), {} };

    // The regional settings hold until this function returns, and TDateHelper is initialised while
    // they are in force.
    const ScopedRegionalSettings scoped(settings);
    TDateHelper::Initialize();
    RecordingListener listener;
    ConversionSession session(listener);
    session.SetKeepSourceLines(false);
    // The session's profiles folder lies under the given folder, and the profile list is reloaded
    // from it before loading.
    session.SetProfilesFolder(QDir(folder).filePath(QStringLiteral("profiles")) + u'/');
    session.UpdateProfileList();
    const ConversionSession::CommandLineResult result = session.LoadFromCommandLine({ input, output });

    // With no file written, an empty list is judged, so a statement with rows gets the rows fault.
    Judgement judgement = Judge(statement.transactions,
        result.written ? ReadIIFTransactions(ReadFile(output), AnsiCodePage()) : std::vector<GeneratedTransaction> {});
    judgement.said = listener.messages + result.unread + result.incompleteRows + DoubtsSaid(session);
    if (!result.refusal.isEmpty())
        judgement.said.append(result.refusal);
    if (!result.written)
        judgement.said.append(QStringLiteral("no IIF file was written"));
    const int found = static_cast<int>(session.PreviewRowCount());
    // A hint counts as said only when it differs from the loaded-count text for this run's number
    // of preview rows.
    if (!listener.hint.isEmpty()
        && listener.hint != Text(texts::kLoadedCount).replace(QStringLiteral("%d"), QString::number(found)))
        judgement.said.append(QStringLiteral("hint: ") + listener.hint);
    // Anything said turns a silent fault into a loud one, while a right file stays right.
    if (judgement.verdict == Verdict::SilentlyWrong && !judgement.said.isEmpty())
        judgement.verdict = Verdict::Loud;
    return judgement;
}

} // namespace ledrook::test
