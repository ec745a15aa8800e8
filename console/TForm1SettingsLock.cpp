// The settings lock's handler of the main window and the window side of the lock.
#include "console/TForm1SettingsLock.h"

#include "console/ConsoleLog.h"
#include "console/TForm1.h"

#include "console/ui_TForm1.h"

#include <QApplication>
#include <QMessageBox>

namespace console {

void setControlsEnabled(const QWidget& window, std::span<const LockedControl> controls, bool enabled)
{
    const QList<QWidget*> all = window.findChildren<QWidget*>();
    for (const LockedControl& c : controls) {
        const QString name = QString::fromLatin1(c.name.data(), static_cast<qsizetype>(c.name.size()));
        QWidget* control = nullptr;
        for (QWidget* w : all) {
            if (w->objectName().compare(name, c.anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0) {
                control = w;
                break;
            }
        }
        if (control)
            control->setEnabled(enabled);
        else
            qCWarning(lcConsole) << "settings lock: no control" << name;
    }
}

} // namespace console

TForm1SettingsLock::TForm1SettingsLock(TForm1& form)
    : Lock(*this, form.SettingsLocked, form.LockClickCount), form_(form)
{
}

std::optional<QString> TForm1SettingsLock::askPassword()
{
    // The prompt opens empty: the password typed last time is not offered again.
    form_.dlgPass->setValueText(QString());
    if (form_.dlgPass->Execute() != 1)
        return std::nullopt;
    return form_.dlgPass->ValueText();
}

void TForm1SettingsLock::showLocked()
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QStringLiteral("Locked"),
                    QMessageBox::Ok, &form_);
    box.exec();
}

void TForm1SettingsLock::setSettingsGroupEnabled(bool enabled) { form_.ui->gbSetting->setEnabled(enabled); }

void TForm1SettingsLock::layoutForLock()
{
    form_.FormResize();
    form_.update();
}

void TForm1SettingsLock::setSettingControlsEnabled(bool enabled)
{
    console::setControlsEnabled(form_, console::BindLockedControls, enabled);
}

void TForm1::imgLogoDblClick(QObject*) { Locking->Lock.doubleClick(); }
