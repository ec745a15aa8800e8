/*
 * Implements the settings-lock window over Qt widgets: the Lock member calls back through
 * askPassword, showLocked and the enable and layout methods, which act on dlgPass, gbSetting and
 * the listed controls. setControlsEnabled finds each listed control by object name among all of
 * the window's descendant widgets, so a control is found wherever it sits in the widget tree.
 */
#include "console/FormSettingsLock.h"

#include "console/ConsoleLog.h"
#include "skin/TglzInputDialog.h"

#include <QApplication>
#include <QMessageBox>

namespace console {

// For each entry the first widget whose name matches is used, matched without regard to case when
// anyCase is set. A name with no match only logs a warning, and the remaining entries are still
// set.
void setControlsEnabled(const QWidget& window, std::span<const LockedControl> controls, bool enabled)
{
    // The widget list is fetched once and searched again for every entry.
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

void setUpPasswordDialog(TglzInputDialog& dlgPass)
{
    dlgPass.setObjectName(QStringLiteral("dlgPass"));
    dlgPass.setCaption(QStringLiteral("Setting"));
    dlgPass.setPromptText(QStringLiteral("PASSWORD:"));
    dlgPass.setPasswordChar(QLatin1Char('*'));
    dlgPass.setButtonOKCaption(QStringLiteral("OK"));
    dlgPass.setButtonCancelCaption(QStringLiteral("Cancel"));
    dlgPass.setPosition(TPosition::poMainFormCenter);
}

FormSettingsLock::FormSettingsLock(QWidget& form, TglzInputDialog& dlgPass, QWidget& gbSetting,
                                   std::span<const LockedControl> controls, std::function<void()> layout,
                                   bool& settingsLocked, int& lockClickCount, SettingsLock::ControlsFollow follow)
    : Lock(*this, settingsLocked, lockClickCount, SettingsPassword(), follow)
    , form_(form)
    , dlgPass_(dlgPass)
    , gbSetting_(gbSetting)
    , controls_(controls)
    , layout_(std::move(layout))
{
}

std::optional<QString> FormSettingsLock::askPassword()
{
    // The prompt opens empty: the password typed last time is not offered again.
    dlgPass_.setValueText(QString());
    // Only an Execute result of 1 yields the typed text; any other result gives no password at
    // all.
    if (dlgPass_.Execute() != 1)
        return std::nullopt;
    return dlgPass_.ValueText();
}

void FormSettingsLock::showLocked()
{
    // The box is modal over the form, titled with the application name, and exec waits until it is
    // closed.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QStringLiteral("Locked"), QMessageBox::Ok,
                    &form_);
    box.exec();
}

void FormSettingsLock::setSettingsGroupEnabled(bool enabled) { gbSetting_.setEnabled(enabled); }

void FormSettingsLock::layoutForLock()
{
    // The layout function is optional, but the form is repainted either way.
    if (layout_)
        layout_();
    form_.update();
}

// controls_ is a span and does not own the list, so the list it views must outlive this object.
void FormSettingsLock::setSettingControlsEnabled(bool enabled) { setControlsEnabled(form_, controls_, enabled); }

} // namespace console
