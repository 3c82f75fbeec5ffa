/*
 * Recognises the words a bank writes in the date cell of a row it has not booked yet, and reads
 * the single ISO date that such a row's text may carry.
 */
#include "reading/PendingRows.h"

#include <QRegularExpression>

namespace ledrook {

namespace {

/// The pending words, upper-cased, each between commas.
constexpr char16_t kPendingWords[] = u",PENDING,PENDIENTE,PENDENTE,OFFEN,VORGEMERKT,VORMERKUNG,EN ATTENTE,EN COURS,"
                                     u"IN SOSPESO,IN ATTESA,IN BEHANDELING,OCZEKUJĄCA,OCZEKUJĄCE,В ОБРАБОТКЕ,"
                                     u"В ОЖИДАНИИ,В ОБРОБЦІ,";

} // namespace

bool IsPendingWord(QStringView cell)
{
    const QString word = cell.trimmed().toString().toUpper();
    // The word is wrapped in commas, as every entry of the list is, so only a whole entry matches:
    // "PEND" finds nothing, and "EN COURS" matches with its space.
    return !word.isEmpty() && QStringView(kPendingWords).contains(u',' + word + u',');
}

bool IsoDateInText(QStringView text, TDate& date, QString& found)
{
    // Not inside a longer run of digits: "12023-10-061" is a reference, no date.
    static const QRegularExpression iso(QStringLiteral("(?<!\\d)(\\d{4})-(\\d\\d)-(\\d\\d)(?!\\d)"));
    bool any = false;
    for (QRegularExpressionMatchIterator it = iso.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        TDate read = kNoDate;
        // A match that TryEncodeDate rejects is skipped, so it neither dates the text nor
        // contradicts another date in it.
        if (!TryEncodeDate(match.capturedView(1).toInt(), match.capturedView(2).toInt(), match.capturedView(3).toInt(), read))
            continue;
        // The same date written twice still counts as one date; when false returns, `date` and
        // `found` may already hold the first date read.
        if (any && read != date)
            return false;
        date = read;
        found = match.captured(0);
        any = true;
    }
    return any;
}

} // namespace ledrook
