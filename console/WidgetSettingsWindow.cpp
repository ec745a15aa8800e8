/*
 * Gives the settings file access to a window's widgets by name. Every accessor goes through
 * widget(), which searches the window's descendants for the exact object name first and then again
 * ignoring case. find<T> narrows the result with qobject_cast and logs when the name is missing or
 * names a widget of another type. For a missing control, the readers return false, -1, 0 or an
 * empty string, and the setters do nothing.
 */
#include "console/WidgetSettingsWindow.h"

#include "console/ConsoleLog.h"
#include "platform/Clock.h"
#include "skin/THexEdit.h"
#include "skin/TglzCheckBox.h"
#include "skin/TglzCustomComboBox.h"
#include "skin/TglzSpinEdit.h"

#include <QLineEdit>

namespace console {

namespace {
QString qs(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
} // namespace

QWidget* WidgetSettingsWindow::widget(std::string_view name) const
{
    const QString wanted = qs(name);
    // The exact match is tried first. The full case-blind scan runs only on a miss. When names
    // differ only by case, the first one in findChildren order wins.
    if (auto* exact = form_.findChild<QWidget*>(wanted))
        return exact;
    const QList<QWidget*> all = form_.findChildren<QWidget*>();
    for (QWidget* w : all)
        if (w->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

template <class T>
T* WidgetSettingsWindow::find(std::string_view name) const
{
    // The cast is null both for a missing name and for a widget of another type. Either case is
    // logged with the class that was expected.
    T* control = qobject_cast<T*>(widget(name));
    if (!control)
        qCWarning(lcConsole) << "the window has no" << T::staticMetaObject.className() << qs(name);
    return control;
}

bool WidgetSettingsWindow::exists(std::string_view control) const { return widget(control) != nullptr; }

bool WidgetSettingsWindow::checked(std::string_view control) const
{
    const auto* box = find<TglzCheckBox>(control);
    return box && box->Checked();
}

void WidgetSettingsWindow::setChecked(std::string_view control, bool on)
{
    if (auto* box = find<TglzCheckBox>(control))
        box->SetChecked(on);
}

int WidgetSettingsWindow::itemIndex(std::string_view list) const
{
    const auto* combo = find<TglzCustomComboBox>(list);
    // -1 matches a combo box with no selection.
    return combo ? combo->ItemIndex() : -1;
}

void WidgetSettingsWindow::setItemIndex(std::string_view list, int index)
{
    if (auto* combo = find<TglzCustomComboBox>(list))
        combo->setItemIndex(index);
}

int WidgetSettingsWindow::spinValue(std::string_view spin) const
{
    const auto* edit = find<TglzSpinEdit>(spin);
    return edit ? edit->Value() : 0;
}

void WidgetSettingsWindow::setSpinValue(std::string_view spin, int value)
{
    if (auto* edit = find<TglzSpinEdit>(spin))
        edit->SetValue(value);
}

QString WidgetSettingsWindow::text(std::string_view edit) const
{
    const auto* line = find<QLineEdit>(edit);
    return line ? line->text() : QString();
}

void WidgetSettingsWindow::setText(std::string_view edit, const QString& text)
{
    if (auto* line = find<QLineEdit>(edit))
        line->setText(text);
}

int WidgetSettingsWindow::hexValue(std::string_view edit) const
{
    const auto* hex = find<THexEdit>(edit);
    if (!hex)
        return 0;
    const skin::HexValue value = hex->GetValue();
    // When the value tests false, the edit reads 0, the same as when it is missing.
    return value ? value.Value : 0;
}

int WidgetSettingsWindow::textLimit(std::string_view edit) const
{
    const auto* line = find<QLineEdit>(edit);
    return line ? line->maxLength() : 0;
}

void WidgetSettingsWindow::setVisible(std::string_view control, bool visible)
{
    if (QWidget* w = widget(control))
        w->setVisible(visible);
}

// Lets pending events run, so a long load keeps the window painted.
void WidgetSettingsWindow::processMessages() { platform::processMessages(); }

void WidgetSettingsWindow::refresh(std::string_view control)
{
    // An empty name repaints the whole window. An unknown name repaints nothing.
    if (control.empty())
        form_.repaint();
    else if (QWidget* w = widget(control))
        w->repaint();
}

} // namespace console
