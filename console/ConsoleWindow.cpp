#include "console/ConsoleWindow.h"

#include "console/FormSupport.h"

#include <QApplication>
#include <QCloseEvent>

#include <algorithm>

namespace console {

ConsoleWindow::ConsoleWindow(QWidget* parent)
    : QWidget(parent)
{
}

void ConsoleWindow::WatchKeysAndLogos(std::initializer_list<QObject*> logos)
{
    qApp->installEventFilter(this);
    for (QObject* logo : logos) {
        logos_.push_back(logo);
        logo->installEventFilter(this);
    }
}

void ConsoleWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

void ConsoleWindow::closeEvent(QCloseEvent* e)
{
    // A station asked to close (by the operator, a newer instance, the session)
    // finishes the run in hand first: a product half-written, or a verdict handed
    // on with its numbering unsaved, is worse than a late close.
    if (!closing_ && Runs.busy()) {
        if (!closeWaiting_) {
            closeWaiting_ = true;
            Runs.whenIdle([this] {
                closeWaiting_ = false;
                close();
            });
        }
        e->ignore();
        return;
    }
    if (!closing_) {
        closing_ = true;
        FormCloseQuery();
    }
    e->accept();
}

bool ConsoleWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        FormActivate();
    }
    return QWidget::event(e);
}

bool ConsoleWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && std::ranges::find(logos_, watched) != logos_.end()) {
        imgLogoDblClick(watched);
        return true;
    }
    if (isWindowPageDown(*this, watched, e)) {
        FormKeyDown(PageDownKey);
        // PageDown is the window's hot key for Go: the focused control does
        // not act on it as well (a list would step to its next item).
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace console
