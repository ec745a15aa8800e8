#pragma once
// A main window's controls as the settings file sees them, found by their object
// names (ignoring case). Each build's window adds its own variables, defaults
// and handlers.

#include "console/SettingsFile.h"

class QWidget;

namespace console {

class WidgetSettingsWindow : public SettingsWindow {
public:
    explicit WidgetSettingsWindow(QWidget& form) : form_(form) {}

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
    int textLimit(std::string_view edit) const override;
    void setVisible(std::string_view control, bool visible) override;
    void processMessages() override;
    void refresh(std::string_view control) override;

protected:
    // The control of that name, matched ignoring case; null when there is none.
    template <class T> T* find(std::string_view name) const;
    QWidget* widget(std::string_view name) const;

private:
    QWidget& form_;
};

} // namespace console
