#include "console/TForm1Settings.h"

#include "console/BindSettingsTable.h"
#include "console/ConsoleLog.h"
#include "console/KeyLists.h"
#include "console/TForm1.h"
#include "platform/Clock.h"
#include "skin/THexEdit.h"
#include "skin/TglzCheckBox.h"
#include "skin/TglzCustomComboBox.h"
#include "skin/TglzMessageDialog.h"
#include "skin/TglzSpinEdit.h"

#include <QDir>
#include <QLineEdit>

using console::lcConsole;

namespace {

QString qs(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

const console::SettingsFile& bindSettingsFile()
{
    static const console::SettingsFile file(console::bindsettings::kTable, numbering::Build::Bind);
    return file;
}

QString settingsPath() { return QDir::current().filePath(qs(console::bindsettings::kSettingsFileName)); }

} // namespace

// --- The settings file's handlers of the main window ----------------------------

void TForm1::btnLoadSettingClick(QObject*)
{
    TForm1Settings window(*this);
    const QString path = settingsPath();
    const console::SettingsLoadResult result = bindSettingsFile().load(path, window, window.generators());
    SettingsFileGuarded = result.mustNotOverwrite;
    const QString message = console::SettingsFile::operatorMessage(path, result);
    if (message.isEmpty())
        return;
    // Loading at start-up comes before the window is shown: the operator reads
    // the message once the window is there.
    if (activated_)
        ShowSettingsMessage(message);
    else
        PendingSettingsMessage = message;
}

void TForm1::btnWriteSettingClick(QObject*)
{
    if (SettingsWriteBlocked)
        return;
    if (SettingsFileGuarded) {
        qCWarning(lcConsole) << "settings not saved: the settings file could not be read when it was loaded";
        return;
    }
    TForm1Settings window(*this);
    const console::SettingsWriteResult result = bindSettingsFile().write(settingsPath(), window, window.generators());
    if (result.saved)
        return;
    qCWarning(lcConsole).noquote() << "settings not saved:" << result.error;
    if (!closing_)
        ShowSettingsMessage(QStringLiteral("The settings could not be saved: %1").arg(result.error));
}

void TForm1::ShowPendingSettingsMessage()
{
    if (PendingSettingsMessage.isEmpty())
        return;
    const QString message = std::exchange(PendingSettingsMessage, QString());
    ShowSettingsMessage(message);
}

void TForm1::ShowSettingsMessageDialog(const QString& text)
{
    TglzMessageDialog dialog(this);
    dialog.setCaption(QStringLiteral("Settings"));
    dialog.setIconType(TglzIconType::glzWarning);
    dialog.setText(text);
    dialog.Execute();
}

// --- Controls by name ---------------------------------------------------------------

console::GeneratorObjects TForm1Settings::generators()
{
    return {form_.RxSerialGen, form_.TxSerialGen, form_.RxRfidGen, form_.TxRfidGen};
}

QWidget* TForm1Settings::widget(std::string_view name) const
{
    const QString wanted = qs(name);
    if (auto* exact = form_.findChild<QWidget*>(wanted))
        return exact;
    const QList<QWidget*> all = form_.findChildren<QWidget*>();
    for (QWidget* w : all)
        if (w->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

template <class T>
T* TForm1Settings::find(std::string_view name) const
{
    T* control = qobject_cast<T*>(widget(name));
    if (!control)
        qCWarning(lcConsole) << "the window has no" << T::staticMetaObject.className() << qs(name);
    return control;
}

bool TForm1Settings::exists(std::string_view control) const { return widget(control) != nullptr; }

bool TForm1Settings::checked(std::string_view control) const
{
    const auto* box = find<TglzCheckBox>(control);
    return box && box->Checked();
}

void TForm1Settings::setChecked(std::string_view control, bool on)
{
    if (auto* box = find<TglzCheckBox>(control))
        box->SetChecked(on);
}

int TForm1Settings::itemIndex(std::string_view list) const
{
    const auto* combo = find<TglzCustomComboBox>(list);
    return combo ? combo->ItemIndex() : -1;
}

void TForm1Settings::setItemIndex(std::string_view list, int index)
{
    if (auto* combo = find<TglzCustomComboBox>(list))
        combo->setItemIndex(index);
}

int TForm1Settings::spinValue(std::string_view spin) const
{
    const auto* edit = find<TglzSpinEdit>(spin);
    return edit ? edit->Value() : 0;
}

void TForm1Settings::setSpinValue(std::string_view spin, int value)
{
    if (auto* edit = find<TglzSpinEdit>(spin))
        edit->SetValue(value);
}

QString TForm1Settings::text(std::string_view edit) const
{
    const auto* line = find<QLineEdit>(edit);
    return line ? line->text() : QString();
}

void TForm1Settings::setText(std::string_view edit, const QString& text)
{
    if (auto* line = find<QLineEdit>(edit))
        line->setText(text);
}

int TForm1Settings::hexValue(std::string_view edit) const
{
    const auto* hex = find<THexEdit>(edit);
    if (!hex)
        return 0;
    const skin::HexValue value = hex->GetValue();
    return value ? value.Value : 0;
}

int TForm1Settings::variable(std::string_view name) const
{
    if (name == "DelaySetting")
        return form_.DelaySetting;
    qCWarning(lcConsole) << "no window variable" << qs(name);
    return 0;
}

void TForm1Settings::setVariable(std::string_view name, int value)
{
    if (name == "DelaySetting")
        form_.DelaySetting = value;
    else
        qCWarning(lcConsole) << "no window variable" << qs(name);
}

int TForm1Settings::windowDefault(std::string_view key) const
{
    static constexpr std::string_view kCpiLevels[] = {"CPIL", "CPIM", "CPIH", "CPIUH"};
    if (key == "CustKey1")
        return console::CustomKey1DefaultIndex;
    if (key == "CustKey2")
        return console::CustomKey2DefaultIndex;
    if (key == "SensorType")
        return form_.SavedSensorIndex;
    for (std::size_t i = 0; i < std::size(kCpiLevels); ++i)
        if (key == kCpiLevels[i])
            return form_.SavedCpiIndex[i];
    qCWarning(lcConsole) << "no window default for" << qs(key);
    return 0;
}

void TForm1Settings::runHandler(std::string_view handler)
{
    if (handler == "btnCPITypeClick")
        form_.btnCPITypeClick(&form_);
    else if (handler == "btnSensorTypeClick")
        form_.btnSensorTypeClick(&form_);
    else
        qCWarning(lcConsole) << "no handler" << qs(handler);
}

void TForm1Settings::setVisible(std::string_view control, bool visible)
{
    if (QWidget* w = widget(control))
        w->setVisible(visible);
}

void TForm1Settings::processMessages() { platform::processMessages(); }

void TForm1Settings::refresh(std::string_view control)
{
    if (control.empty())
        form_.repaint();
    else if (QWidget* w = widget(control))
        w->repaint();
}
