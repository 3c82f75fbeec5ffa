#pragma once

// Gives a variable another value for a scope and puts the old one back when the scope ends,
// also when it ends by an exception.

#include <utility>

namespace ledrook {

template <typename T> class ScopedChange {
public:
    ScopedChange(T& variable, T value)
        : m_variable(variable)
        , m_saved(std::exchange(variable, std::move(value)))
    {
    }
    ~ScopedChange() { m_variable = std::move(m_saved); }
    ScopedChange(const ScopedChange&) = delete;
    ScopedChange& operator=(const ScopedChange&) = delete;

private:
    T& m_variable;
    T m_saved;
};

} // namespace ledrook
