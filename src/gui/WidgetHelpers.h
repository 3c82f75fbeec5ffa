#pragma once

// Small helpers the windows share.

#include <QApplication>
#include <QString>

namespace ledrook {

/// Gives a new control its object name (the name the hints and the tests find it by).
template <typename Object> Object* Named(Object* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

/// A wait cursor while a request blocks the window; Release ends it early (a dialog opens).
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { Release(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void Release()
    {
        if (m_active)
            QApplication::restoreOverrideCursor();
        m_active = false;
    }

private:
    bool m_active = true;
};

} // namespace ledrook
