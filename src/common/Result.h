#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace ledrook {

/// Outcome of an operation that returns nothing: success, or a message the user can act on.
class Status {
public:
    static Status Ok() { return Status(); }
    static Status Fail(QString message) { return Status(std::move(message)); }

    bool ok() const { return !m_message.has_value(); }
    explicit operator bool() const { return ok(); }
    /// The failure text; empty on success.
    QString message() const { return m_message.value_or(QString()); }

private:
    Status() = default;
    explicit Status(QString message)
        : m_message(std::move(message))
    {
    }
    std::optional<QString> m_message;
};

/// A value, or the message that says why there is none.
template <typename T> class Result {
public:
    static Result Ok(T value) { return Result(std::move(value), QString(), true); }
    static Result Fail(QString message) { return Result(T(), std::move(message), false); }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const T& value() const& { return m_value; }
    T&& value() && { return std::move(m_value); }
    const QString& message() const { return m_message; }

private:
    Result(T value, QString message, bool ok)
        : m_value(std::move(value))
        , m_message(std::move(message))
        , m_ok(ok)
    {
    }
    T m_value;
    QString m_message;
    bool m_ok;
};

} // namespace ledrook
