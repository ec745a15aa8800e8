#pragma once
// The library's "Sorry, ..." error boxes (error icon, OK button). Tests replace
// the box with a handler so that nothing modal opens.

#include <QString>

#include <functional>

class QWidget;

namespace skin {

void showSorryBox(QWidget* parent, const QString& text);
// nullptr restores the real message box.
void setSorryBoxHandler(std::function<void(const QString&)> handler);

} // namespace skin
