/*
 * Routes error text to one process-wide handler slot. When a handler is set, it gets the text;
 * otherwise a modal critical box with only an OK button opens over parent.
 */
#include "skin/SorryBox.h"

#include <QMessageBox>

namespace skin {

namespace {
// A function-local static, so the slot exists on first use whatever the order of static
// initialization.
std::function<void(const QString&)>& handler()
{
    static std::function<void(const QString&)> h;
    return h;
}
} // namespace

void showSorryBox(QWidget* parent, const QString& text)
{
    if (handler())
        handler()(text);
    else
        QMessageBox::critical(parent, QString(), text, QMessageBox::Ok);
}

void setSorryBoxHandler(std::function<void(const QString&)> h)
{
    handler() = std::move(h);
}

} // namespace skin
