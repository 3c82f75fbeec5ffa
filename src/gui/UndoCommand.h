#pragma once

#include <QUndoCommand>

#include <functional>

namespace ledrook {

/// An entry of an undo history made of the two things it does: pushing it does `redo`.
class FunctionCommand : public QUndoCommand {
public:
    FunctionCommand(std::function<void()> redo, std::function<void()> undo)
        : m_redo(std::move(redo))
        , m_undo(std::move(undo))
    {
    }
    void redo() override { m_redo(); }
    void undo() override { m_undo(); }

private:
    std::function<void()> m_redo;
    std::function<void()> m_undo;
};

} // namespace ledrook
