#pragma once

// Card statements often write charges as positive amounts and payments as negative ones; read
// as they stand, every purchase would become income. Nothing in the cells says which way a
// statement writes them, so the load only says when a statement looks like that.

#include <QString>

namespace ledrook {

class TParsedTransaction;

class ChargeSignCheck {
public:
    void Add(const TParsedTransaction& t);
    /// Most amounts are positive, and every negative one names a payment or a refund in its payee,
    /// memo or category.
    bool LooksLikePositiveCharges() const;

private:
    int m_positive = 0;
    int m_negative = 0;
    int m_negativePayments = 0;
};

} // namespace ledrook
