// The session's doubts: where each row came from, and what the loads assumed.

#include "common/AnsiCodePage.h"
#include "common/DelphiString.h"
#include "iif/IIFCodePageCheck.h"
#include "model/ParsedTransaction.h"
#include "reading/DateHelper.h"
#include "workspace/ConversionSession.h"
#include "workspace/SessionTexts.h"

namespace ledrook {

namespace {

/// The evidence that decided the order of dates that all read both ways, for the assumption.
QString DateOrderEvidencePhrase(DateOrderEvidence evidence)
{
    // Each phrase begins with a comma so it follows the date format straight on in the assumption
    // text; NotNeeded ends the sentence at the format with an empty string.
    switch (evidence) {
    case DateOrderEvidence::NotNeeded:
        break;
    case DateOrderEvidence::DottedDates:
        return QStringLiteral(", as dates written with dots are");
    case DateOrderEvidence::DecimalComma:
        return QStringLiteral(", as the amounts prove a decimal comma");
    case DateOrderEvidence::ShorterSpan:
        return QStringLiteral(", as that order gives the clearly shorter span of dates");
    case DateOrderEvidence::RegionalOrder:
        return QStringLiteral(", as the regional settings say; nothing in the file decides it");
    }
    return QString();
}

} // namespace

// Ties the rows from firstRow to the end of m_transactions to the current file and to their source
// lines, then adds one assumption for each finding that holds; the entries of rowLines pair with
// those rows in order.
void ConversionSession::NoteLoad(qsizetype firstRow, const std::vector<qint32>& rowLines, const LoadFindings& findings)
{
    // A load that appended nothing leaves the file unnamed: it holds no doubtful row.
    if (m_transactions.Count() == firstRow)
        return;
    // Taken once, so the load entry and every assumption below name the same file.
    const QString file = m_sourceName;
    // DoubtReport finds a row's file by walking these entries in increasing firstRow order.
    m_loadedRows.push_back({ firstRow, file });
    // Cuts off lines kept for rows past firstRow, or pads up to it, so that the entry for row i
    // sits at index i.
    m_rowLines.resize(static_cast<std::size_t>(firstRow));
    m_rowLines.reserve(static_cast<std::size_t>(m_transactions.Count()));
    // With firstRow 10 and rowLines {3, 4, 5}, the lines land at indexes 10, 11 and 12.
    for (const qint32 line : rowLines)
        m_rowLines.push_back(FileLineNumber(line));
    // Rows appended otherwise than from lines (none today) name no line.
    m_rowLines.resize(static_cast<std::size_t>(m_transactions.Count()), 0);

    // An order the user chose is no assumption, though the hint still names it.
    if (findings.everyDateAmbiguous && !m_reading.dateOrderChosen)
        m_assumptions.append({ TAssumptionKind::DateOrder, file,
            QStringLiteral("every date reads either day first or month first; read as %1%2")
                .arg(UpperCaseAscii(TDateHelper::GetCurrentDateFormat()), DateOrderEvidencePhrase(findings.dateOrder)),
            QStringLiteral("choose the other order under Input Dates") });
    // Each finding is tested on its own, so one file can add any number of these assumptions.
    if (findings.chargesLookPositive)
        m_assumptions.append({ TAssumptionKind::ChargesSign, file,
            QStringLiteral("most amounts are positive and every negative one is a payment or a refund; "
                           "charges were read as money in"),
            QStringLiteral("choose \"Positive\" under Charges/Withdrawals") });
    // agreeing and checked fill %1 and %2, as in "(38 of 40 rows)".
    if (findings.balance.signsFlipped)
        m_assumptions.append({ TAssumptionKind::BalanceSign, file,
            QStringLiteral("the running balance agrees with the amounts only with every sign flipped (%1 of %2 "
                           "rows); it is an amount owed, or money in and money out are read the wrong way round")
                .arg(findings.balance.agreeing)
                .arg(findings.balance.checked),
            QStringLiteral("change the sign of the rows, or choose the other setting under Charges/Withdrawals") });
    // Only a positive count is named; the count goes into the text.
    if (findings.hiddenRows > 0)
        m_assumptions.append({ TAssumptionKind::HiddenRows, file,
            QStringLiteral("rows that the workbook hides were left out: %1").arg(findings.hiddenRows),
            QStringLiteral("show the rows in the workbook and load it again to convert them") });
}

// Marks again the given rows: clears their CharactersLost doubts, adds one where
// CharactersLostInIIF finds characters the code page cannot hold, and sums them up into one
// CodePage assumption and the returned message, which is empty when no row loses any.
QString ConversionSession::NoteLostCharacters(const QList<TParsedTransaction*>& rows)
{
    // One encoder serves every row.
    CodePageEncoder encoder;
    qsizetype characters = 0;
    qsizetype marked = 0;
    for (TParsedTransaction* t : rows) {
        // Cleared first so that a second check, after the code page changes, neither stacks doubts
        // nor keeps an old one.
        t->RemoveDoubts(TDoubtKind::CharactersLost);
        const LostCharacters lost = CharactersLostInIIF(*t, encoder);
        if (lost.count == 0)
            continue;
        t->AddDoubt(TDoubtKind::CharactersLost,
            QStringLiteral("%1 characters are written as \"?\" in %2: \"%3\"").arg(lost.count).arg(AnsiCodePage(), lost.firstText));
        // characters sums characters and marked sums rows: rows losing 3 and 1 give 4 characters
        // in 2 rows.
        characters += lost.count;
        ++marked;
    }
    // Dropped before deciding, so this method leaves at most one CodePage assumption, and none
    // when no row loses characters.
    m_assumptions.removeIf([](const TAssumption& assumption) { return assumption.kind == TAssumptionKind::CodePage; });
    if (marked == 0)
        return QString();
    // No file is named, as the count spans all the rows passed in.
    m_assumptions.append({ TAssumptionKind::CodePage, QString(),
        QStringLiteral("%1 characters in %2 rows cannot be held by the IIF code page %3 and are written as \"?\"")
            .arg(characters)
            .arg(marked)
            .arg(AnsiCodePage()),
        QStringLiteral("choose the code page your accounting software reads with the setting \"ansicodepage\"") });
    // The same three numbers, in the text looked up under kCharactersLost.
    return Text(texts::kCharactersLost).arg(characters).arg(marked).arg(AnsiCodePage());
}

QString ConversionSession::CheckCodePage()
{
    // Checks every row of the session.
    return NoteLostCharacters(m_transactions.Items());
}

// Cuts the line numbers, the load entries and the assumptions back to what came before row
// firstRow and assumption firstAssumption; std::min keeps a list that is already shorter from
// growing.
void ConversionSession::ForgetLoadsFrom(qsizetype firstRow, qsizetype firstAssumption)
{
    m_rowLines.resize(std::min(m_rowLines.size(), static_cast<std::size_t>(firstRow)));
    // A load starting exactly at firstRow goes too, as its rows are the ones forgotten.
    while (!m_loadedRows.empty() && m_loadedRows.back().firstRow >= firstRow)
        m_loadedRows.pop_back();
    m_assumptions.resize(std::min(m_assumptions.size(), firstAssumption));
}

// One pass over the rows: load only moves forward, which works because rows come in increasing
// order and m_loadedRows is sorted; with loads at 0 (a.csv) and 5 (b.csv), row 7 moves load to 1
// and names b.csv.
TDoubtReport ConversionSession::DoubtReport() const
{
    TDoubtReport report;
    const QList<TParsedTransaction*>& items = m_transactions.Items();
    std::size_t load = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items[i]->HasDoubt())
            continue;
        // Skips past every load starting at or before i, including loads that have no doubtful
        // row.
        while (load + 1 < m_loadedRows.size() && m_loadedRows[load + 1].firstRow <= i)
            ++load;
        const auto row = static_cast<std::size_t>(i);
        report.AddRow(*items[i], load < m_loadedRows.size() ? m_loadedRows[load].file : QString(),
            row < m_rowLines.size() ? m_rowLines[row] : 0);
    }
    // Assumptions follow the rows, in the order they were noted.
    for (const TAssumption& assumption : m_assumptions)
        report.AddAssumption(assumption);
    return report;
}

} // namespace ledrook
