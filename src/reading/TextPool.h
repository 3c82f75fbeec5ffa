#pragma once

// One copy of the texts that many rows of a statement repeat (dates, indicator codes,
// categories), shared by the rows' transactions instead of one copy per row.

#include "common/SharedText.h"

#include <QSet>
#include <QString>

namespace ledrook {

class TextPool {
public:
    /// Holds at most `capacity` distinct texts; later new texts are returned as they are.
    explicit TextPool(qsizetype capacity = 8192)
        : m_capacity(capacity)
    {
    }

    /// An equal text that shares the pooled copy. A new text that lies in a larger block (a
    /// reused buffer, a part of a line) is kept as a copy of its own size: shared, it would
    /// keep the whole block alive with the rows, and a reused buffer would have to be copied
    /// at its next change anyway.
    QString Shared(const QString& text)
    {
        const auto pooled = m_texts.constFind(text);
        if (pooled != m_texts.constEnd())
            return *pooled;
        QString kept = WithoutSpareStorage(text);
        if (m_texts.size() < m_capacity)
            m_texts.insert(kept);
        return kept;
    }

private:
    QSet<QString> m_texts;
    qsizetype m_capacity;
};

} // namespace ledrook
