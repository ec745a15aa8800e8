#include "skin/DialogKeyFilter.h"

#include "skin/TglzCustomButton.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace skin {

DialogKeyFilter::DialogKeyFilter(QWidget* window) : QObject(window)
{
    window->installEventFilter(this);
}

void DialogKeyFilter::Install(QWidget* window)
{
    if (window && !window->findChild<DialogKeyFilter*>(QString(), Qt::FindDirectChildrenOnly))
        new DialogKeyFilter(window);
}

bool DialogKeyFilter::Dispatch(QWidget* window, int key, Qt::KeyboardModifiers modifiers)
{
    if (!window)
        return false;
    // A click may close the window or delete buttons; walk guarded pointers.
    QList<QPointer<TglzCustomButton>> buttons;
    for (auto* b : window->findChildren<TglzCustomButton*>())
        buttons.append(b);
    for (const auto& b : buttons) {
        if (b && b->window() == window && b->DialogKey(key, modifiers))
            return true;
    }
    return false;
}

bool DialogKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Reaches here only when the focused control left the key unused: the
    // window sees it as it travels up from the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int key = k->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) &&
            Dispatch(qobject_cast<QWidget*>(watched), key, k->modifiers()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace skin
