#pragma once
// The main window's controls and variables as the settings file sees them, by the
// names of its key table. Built for one load or write.

#include "console/WidgetSettingsWindow.h"

class TForm1;

class TForm1Settings : public console::WidgetSettingsWindow {
public:
    explicit TForm1Settings(TForm1& form);

    // The four generator objects of the window.
    console::GeneratorObjects generators();

    int variable(std::string_view name) const override;
    void setVariable(std::string_view name, int value) override;
    int windowDefault(std::string_view key) const override;
    void runHandler(std::string_view handler) override;

private:
    TForm1& form_;
};
