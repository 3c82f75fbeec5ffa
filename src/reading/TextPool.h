#pragma once

// One copy of the texts that many rows of a statement repeat (dates, indicator codes,
// categories), shared by the rows' transactions instead of one copy per row.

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

    /// An equal text that shares the pooled copy.
    QString Shared(const QString& text)
    {
        const auto pooled = m_texts.constFind(text);
        if (pooled != m_texts.constEnd())
            return *pooled;
        if (m_texts.size() < m_capacity)
            m_texts.insert(text);
        return text;
    }

private:
    QSet<QString> m_texts;
    qsizetype m_capacity;
};

} // namespace ledrook
