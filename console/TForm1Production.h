#pragma once
// The main window's side of the soft bind, Set TX and Go: it reads the setting
// controls into one snapshot and shows captions, pictures and results on the
// window, while the runs themselves stay free of widgets.

#include "console/ProductionRun.h"
#include "console/ProductionWindow.h"
#include "console/RxStaging.h"
#include "console/SetTxRun.h"
#include "console/SoftBind.h"

#include <QString>

class QLabel;
class TForm1;

namespace console {
// A result text in a label, in a label colour, shown.
void showColoured(QLabel* label, const QString& text, std::uint32_t colour);
// The label shows a result in the failure colour.
bool showsFailure(const QLabel& label);
} // namespace console

class TForm1Production : public console::ProductionWindow {
public:
    explicit TForm1Production(TForm1& form);

    console::RxStaging Staging;
    console::SoftBind SoftBind;
    console::SetTxRun SetTx;
    console::ProductionRun Go;

    // console::ProductionWindow
    void resetDeviceUi() override;
    std::optional<std::array<std::uint8_t, 7>> probeLink() override;
    void showBindPicture(console::BindPicture picture) override;
    void setBindCaptions(std::uint8_t softBindKey, std::uint8_t goKey) override;
    bool bindOnlyMode() override;
    void showResult(console::ResultLabel label, std::uint8_t textKey, std::uint32_t colour) override;
    void clearRunFields() override;
    void setDetectionEnabled(bool on) override;
    bool keyboardBindChecked() override;
    bool keyboardMouseProduct() override;
    void showElapsed(const std::string& text) override;
    void showFailure(console::ResultLabel label, const std::string& text) override;
    console::ProductSettings productSettings() override;
    void runSelfCpiHandlers() override;
    void showReceiverType(bool mouseOnly) override;
    void showIdBytes(std::uint8_t vendorHigh, std::uint8_t vendorLow, std::uint8_t productHigh,
                     std::uint8_t productLow) override;
    void clearVidPidFields() override;
    void reloadParameters() override;

    QLabel* resultLabel(console::ResultLabel label) const;

private:
    // Item index of a list found by name regardless of case; -1 when it has no
    // selection or is not there.
    int listIndex(const QString& name) const;

    TForm1& form_;
};
