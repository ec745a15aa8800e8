#pragma once
// The controls the keyboard reaches in a window: Tab pressed round its focus
// chain twice, from wherever the focus is.

#include <QTest>
#include <QWidget>

#include <set>

namespace testsupport {

inline std::set<QWidget*> tabStops(QWidget& window)
{
    std::set<QWidget*> stops;
    for (int i = 0; i < 2 * static_cast<int>(window.findChildren<QWidget*>().size()); ++i) {
        QWidget* focus = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(focus, Qt::Key_Tab);
        if (window.focusWidget())
            stops.insert(window.focusWidget());
    }
    return stops;
}

// Some part of the control lies inside the window's own rectangle.
inline bool inWindow(const QWidget& control, const QWidget& window)
{
    return QRect(control.mapTo(&window, QPoint()), control.size()).intersects(window.rect());
}

} // namespace testsupport
