#pragma once
// A settings window without controls: loading the settings through it sets
// only the generator objects, and writing stores them with the controls' keys
// at their zero values. For tests and benchmarks of the numbering kept in the
// settings file, where a window would only be in the way.

#include "console/SettingsFile.h"

namespace testsupport {

class NoControlsWindow : public console::SettingsWindow {
public:
    bool exists(std::string_view) const override { return false; }
    bool checked(std::string_view) const override { return false; }
    void setChecked(std::string_view, bool) override {}
    int itemIndex(std::string_view) const override { return 0; }
    void setItemIndex(std::string_view, int) override {}
    int spinValue(std::string_view) const override { return 0; }
    void setSpinValue(std::string_view, int) override {}
    QString text(std::string_view) const override { return {}; }
    void setText(std::string_view, const QString&) override {}
    int hexValue(std::string_view) const override { return 0; }
    int textLimit(std::string_view) const override { return 32767; }
    int variable(std::string_view) const override { return 0; }
    void setVariable(std::string_view, int) override {}
    int windowDefault(std::string_view) const override { return 0; }
    void runHandler(std::string_view) override {}
    void setVisible(std::string_view, bool) override {}
    void processMessages() override {}
    void refresh(std::string_view) override {}
    bool setKnownDevice(int, const QString&) override { return true; }
};

} // namespace testsupport
