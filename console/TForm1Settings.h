#pragma once
// The main window's controls and variables as the settings file sees them, by the
// names of its key table. Built for one load or write.

#include "console/SettingsFile.h"

class QWidget;
class TForm1;

class TForm1Settings : public console::SettingsWindow {
public:
    explicit TForm1Settings(TForm1& form) : form_(form) {}

    // The four generator objects of the window.
    console::GeneratorObjects generators();

    bool exists(std::string_view control) const override;
    bool checked(std::string_view control) const override;
    void setChecked(std::string_view control, bool on) override;
    int itemIndex(std::string_view list) const override;
    void setItemIndex(std::string_view list, int index) override;
    int spinValue(std::string_view spin) const override;
    void setSpinValue(std::string_view spin, int value) override;
    QString text(std::string_view edit) const override;
    void setText(std::string_view edit, const QString& text) override;
    int hexValue(std::string_view edit) const override;
    int variable(std::string_view name) const override;
    void setVariable(std::string_view name, int value) override;
    int windowDefault(std::string_view key) const override;
    void runHandler(std::string_view handler) override;
    void setVisible(std::string_view control, bool visible) override;
    void processMessages() override;
    void refresh(std::string_view control) override;

private:
    // The control of that name, matched ignoring case; null when there is none.
    template <class T> T* find(std::string_view name) const;
    QWidget* widget(std::string_view name) const;

    TForm1& form_;
};
