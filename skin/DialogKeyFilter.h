#pragma once
// Enter and Escape for a whole window: they press the button that shows the
// default highlight, or the Cancel button, whichever control has the focus,
// unless that control uses the key itself.

#include <QObject>

class QWidget;

namespace skin {

class DialogKeyFilter : public QObject {
    Q_OBJECT
public:
    // Puts one filter on the window (once; later calls find it there).
    static void Install(QWidget* window);
    // Offers the key to every skinned button of the window in creation order;
    // true when one of them clicked.
    static bool Dispatch(QWidget* window, int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DialogKeyFilter(QWidget* window);
};

} // namespace skin
