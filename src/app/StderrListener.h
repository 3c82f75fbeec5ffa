#pragma once

#include "workspace/SessionListener.h"

namespace ledrook {

/// Shows what the session reports on stderr: messages always, load results as plain lines,
/// and row progress only when stderr is a terminal.
class StderrListener : public SessionListener {
public:
    StderrListener();
    ~StderrListener() override;

    void ShowMessage(MessageKind kind, const QString& text) override;
    void ShowHint(const QString& text) override;

    /// Number of messages shown so far.
    int MessageCount() const { return m_messages; }
    /// Clears a row progress line still shown; the destructor does too.
    void EndProgressLine();

private:

    bool m_terminal = false;
    bool m_progressShown = false;
    int m_messages = 0;
};

} // namespace ledrook
