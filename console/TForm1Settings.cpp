/*
 * Connects the main window to the bind settings file. The load handler and the write handler each
 * build a short-lived TForm1Settings over the window. They pass it, with the window's generator
 * objects, to one SettingsFile built from the bind key table. The file reads and sets controls by
 * name and calls back for the window variables, defaults and handlers the table names. A load
 * records whether writes must be refused and which keys to keep, and every later write checks
 * these two window fields.
 */
#include "console/TForm1Settings.h"

#include "console/BindSettingsTable.h"
#include "console/ConsoleLog.h"
#include "console/KeyLists.h"
#include "console/TForm1.h"
#include "skin/TglzMessageDialog.h"

#include <QDir>

using console::lcConsole;

namespace {

QString qs(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// Function-local static: built on first use and shared by load and write.
const console::SettingsFile& bindSettingsFile()
{
    static const console::SettingsFile file(console::bindsettings::kTable, numbering::Build::Bind);
    return file;
}

// Resolved against the current working directory each time it is called.
QString settingsPath() { return QDir::current().filePath(qs(console::bindsettings::kSettingsFileName)); }

} // namespace

// --- The settings file's handlers of the main window ----------------------------

void TForm1::btnLoadSettingClick(QObject*)
{
    TForm1Settings window(*this);
    const QString path = settingsPath();
    const console::SettingsLoadResult result = bindSettingsFile().load(path, window, window.generators());
    // A later btnWriteSettingClick checks SettingsFileGuarded and passes SettingsKeptKeys on to
    // the write.
    SettingsFileGuarded = result.mustNotOverwrite;
    SettingsKeptKeys = result.keptKeys;
    const QString message = console::SettingsFile::operatorMessage(path, result);
    // An empty message means the load has nothing to tell the operator.
    if (message.isEmpty())
        return;
    // Loading at start-up comes before the window is shown: the operator reads
    // the message once the window is there.
    if (WasActivated())
        ShowSettingsMessage(message);
    else
        PendingSettingsMessage = message;
}

void TForm1::btnWriteSettingClick(QObject*)
{
    // A blocked write returns without a word. A guarded write is only logged, so the file that
    // could not be read is left as it was.
    if (SettingsWriteBlocked)
        return;
    if (SettingsFileGuarded) {
        qCWarning(lcConsole) << "settings not saved: the settings file could not be read when it was loaded";
        return;
    }
    TForm1Settings window(*this);
    const console::SettingsWriteResult result =
        bindSettingsFile().write(settingsPath(), window, window.generators(), &SettingsKeptKeys);
    if (result.saved)
        return;
    qCWarning(lcConsole).noquote() << "settings not saved:" << result.error;
    // While the window is closing, a failed save is only logged and no dialog is shown.
    if (!Closing())
        ShowSettingsMessage(QStringLiteral("The settings could not be saved: %1").arg(result.error));
}

void TForm1::ShowPendingSettingsMessage()
{
    if (PendingSettingsMessage.isEmpty())
        return;
    // The pending message is cleared before it is shown, so it appears at most once, even if
    // showing it leads back here.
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

TForm1Settings::TForm1Settings(TForm1& form) : console::WidgetSettingsWindow(form), form_(form) {}

console::GeneratorObjects TForm1Settings::generators()
{
    return {form_.RxSerialGen, form_.TxSerialGen, form_.RxRfidGen, form_.TxRfidGen, &form_.SettingsGeneratorTexts};
}

// "DelaySetting" is the only name known. Any other name is logged and reads 0.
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

// The custom keys default to fixed list indexes. The sensor type and the CPI levels default to the
// indexes the window saved. kCpiLevels is in SavedCpiIndex order, so "CPIH" gives
// SavedCpiIndex[2].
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

// The handler names from the table map to the window's methods, which are called with the window
// as sender. An unknown name is only logged.
void TForm1Settings::runHandler(std::string_view handler)
{
    if (handler == "btnCPITypeClick")
        form_.btnCPITypeClick(&form_);
    else if (handler == "btnSensorTypeClick")
        form_.btnSensorTypeClick(&form_);
    else
        qCWarning(lcConsole) << "no handler" << qs(handler);
}
