#pragma once

// Securities named by investment lines, numbered in the order they were first met.

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace ledrook {

/// A security as registered by the first transaction that named it.
class TSecurity {
public:
    /// Registry number as decimal text ("1", "2", ...).
    QString ID;
    /// Kind of identifier; registered securities are "INTERNAL".
    QString TypeID;
    /// Name as written by the registering transaction.
    QString Name;
    QString Ticker;
};

/// The securities of one transaction store, keyed by their upper-cased, trimmed name; owns
/// them. Keys compare without regard to letter case.
class TSecurityRegistry {
public:
    /// The registry key of a security name: ASCII upper case, trimmed.
    static QString KeyOf(const QString& securityName);

    /// The security registered under `key`, or none.
    TSecurity* Find(const QString& key) const;
    /// Registers a new security under `key` with the next number as its ID and "INTERNAL"
    /// as its type; `key` must not be registered yet.
    TSecurity& Add(const QString& key);

    qsizetype Count() const { return static_cast<qsizetype>(m_securities.size()); }
    /// Securities in registration order.
    const TSecurity& At(qsizetype index) const { return *m_securities.at(static_cast<size_t>(index)); }

private:
    std::vector<std::unique_ptr<TSecurity>> m_securities;
    QHash<QString, TSecurity*> m_byKey; // case-folded key
};

} // namespace ledrook
