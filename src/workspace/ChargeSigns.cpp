/*
 * Counts the signs of a statement's amounts, and whether each negative one names a payment or
 * refund, so that LooksLikePositiveCharges can tell a card statement written with charges
 * positive.
 */
#include "workspace/ChargeSigns.h"

#include "common/DelphiString.h"
#include "model/ParsedTransaction.h"

#include <array>

namespace ledrook {

namespace {

bool NamesPaymentOrRefund(const TParsedTransaction& t)
{
    static const std::array<QString, 10> words { QStringLiteral("PAYMENT"), QStringLiteral("THANK YOU"),
        QStringLiteral("AUTOPAY"), QStringLiteral("REFUND"), QStringLiteral("RETURN"), QStringLiteral("PAIEMENT"),
        QStringLiteral("PAGO"), QStringLiteral("PAGAMENTO"), QStringLiteral("ZAHLUNG"), QStringLiteral("GUTSCHRIFT") };
    // Payee, memo and category are joined with spaces and upper-cased, so a word matches in any
    // letter case and in any of the three fields.
    const QString text = UpperCaseFull(t.Payee() + u' ' + t.Memo() + u' ' + t.RawJustCategory());
    for (const QString& word : words) {
        if (text.contains(word))
            return true;
    }
    return false;
}

} // namespace

void ChargeSignCheck::Add(const TParsedTransaction& t)
{
    const double amount = t.Amount();
    if (amount > 0) {
        ++m_positive;
    } else if (amount < 0) {
        // One purchase among the negative amounts settles it: no more texts to look at.
        if (m_negativePayments == m_negative && NamesPaymentOrRefund(t))
            ++m_negativePayments;
        ++m_negative;
    }
}

bool ChargeSignCheck::LooksLikePositiveCharges() const
{
    constexpr int kFewestCharges = 3;
    // For example 5 positive and 2 negative amounts, both naming a payment, pass; 2 positive ones
    // would be too few.
    return m_positive >= kFewestCharges && m_negative > 0 && m_negativePayments == m_negative
        && m_positive > m_negative;
}

} // namespace ledrook
