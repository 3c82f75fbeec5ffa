/*
 * Prints session messages and hints to stderr. It keeps a single row-progress line that is
 * rewritten in place on a terminal and cleared before any other output.
 */
#include "app/StderrListener.h"

#include "workspace/SessionTexts.h"

#include <cstdio>
#include <unistd.h>

namespace ledrook {

namespace {

void PrintLine(const QString& text)
{
    std::fprintf(stderr, "ledrook: %s\n", qPrintable(text));
}

} // namespace

StderrListener::StderrListener()
    : m_terminal(isatty(fileno(stderr)) == 1)
{
}

StderrListener::~StderrListener()
{
    EndProgressLine();
}

void StderrListener::ShowMessage(MessageKind kind, const QString& text)
{
    EndProgressLine();
    PrintLine(kind == MessageKind::Error ? QStringLiteral("error: ") + text : text);
    ++m_messages;
}

void StderrListener::ShowHint(const QString& text)
{
    if (text.isEmpty())
        return;
    // Row progress is dropped when stderr is not a terminal, so redirected output gets no
    // carriage-return lines.
    if (IsLoadedRowHint(text)) {
        if (m_terminal) {
            std::fprintf(stderr, "\r%s", qPrintable(text));
            m_progressShown = true;
        }
        return;
    }
    EndProgressLine();
    PrintLine(text);
}

void StderrListener::EndProgressLine()
{
    if (m_progressShown) {
        // Carriage return, then erase to the end of the line.
        std::fputs("\r\033[K", stderr);
        m_progressShown = false;
    }
}

} // namespace ledrook
