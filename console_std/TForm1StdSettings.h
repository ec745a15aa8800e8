#pragma once
// The standard window's settings file "TX.ini": its controls, variables and
// known-device slots as the settings file sees them, and the work of the two
// handlers btnLoadSettingClick and btnWriteSettingClick. One such object belongs
// to each window, as its child; it keeps what the file holds for nothing but
// itself ("Delay") and whether the file may be written over.

#include "console/WidgetSettingsWindow.h"

#include <QObject>

#include <functional>

namespace console_std {

class TForm1;

// "TX.ini" in the current directory.
QString stdSettingsPath();
// The settings file's name, to be found in the current directory whenever it is
// opened: the program works in its folder even when the folder is renamed.
QString stdSettingsFileName();

class TForm1StdSettings : public QObject, public console::WidgetSettingsWindow {
    Q_OBJECT

public:
    // The window's object, made on first use.
    static TForm1StdSettings& of(TForm1& form);

    // Reads the file into the controls, the generators and slots 7..20 of the
    // known-device table; the option handlers stage nothing meanwhile.
    void load();
    // Writes the controls and the generators back, unless the window was never
    // activated or the file could not be read when it was loaded.
    void write();

    // The value of "Delay", kept for the next write.
    int DelaySetting = 0;
    // Why the file must not be written over: loading found it so, or a
    // loader-mode start refused its unit; empty while it may be written.
    QString FileGuarded;
    // Keys whose stored values did not fit their fields: written again only once
    // their fields are filled.
    QStringList KeptKeys;
    // Tells the operator about a settings file that needs attention; a dialog by
    // default, tests look instead.
    std::function<void(const QString& text)> ShowMessage;

    console::GeneratorObjects generators();

    int variable(std::string_view name) const override;
    void setVariable(std::string_view name, int value) override;
    int windowDefault(std::string_view key) const override;
    void runHandler(std::string_view handler) override;
    bool setKnownDevice(int slot, const QString& value) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit TForm1StdSettings(TForm1& form);
    void reportUnusedNumberingFields(const console::SettingsLoadResult& result);

    TForm1& form_;
    // A message of the start-up load, shown once the window is first activated.
    QString pending_;
};

} // namespace console_std
