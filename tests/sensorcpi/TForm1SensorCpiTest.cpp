// The sensor and CPI pages on the real main window, on the simulated receiver
// and virtual time: the stage radios, the lists and option radios as the
// operator uses them, and Set TX sending the CPI codes in the parameter words.
#include "console/TForm1.h"
#include "devicelink/Opcodes.h"
#include "platform/HidTransport.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"
#include "skin/TglzComboBox.h"

#include "console/ui_TForm1.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The window on the simulator in a directory of its own, unlocked as a
// technician unlocks it, in "Setting and Bind" mode.
struct Station {
    Station()
    {
        clock.setPumpQtEvents(true);
        platform::setHidTransport(&rx);
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        form.emplace(nullptr, [] {});
        form->Halt = nullptr;
        form->SettingsLocked = false;
        ui().gbSetting->setEnabled(true);
        ui().rbGoAndBind->SetChecked(true);
        form->FormResize();
    }
    ~Station()
    {
        form.reset();
        QDir::setCurrent(previousDir);
        platform::setHidTransport(nullptr);
    }
    Ui::TForm1& ui() { return *form->ui; }

    // The operator picks an item of a list with the keyboard.
    static void choose(TglzComboBox* list, const QString& item)
    {
        const int index = list->findText(item);
        ASSERT_GE(index, 1) << item.toStdString();
        list->setItemIndex(index - 1);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(list, &down);
        ASSERT_EQ(list->ItemIndex(), index);
    }

    // Operands of every parameter-word report the receiver got, in order.
    std::vector<std::string> parameterWordSets()
    {
        std::vector<std::string> out;
        for (const auto& e : rx.transcript().entries()) {
            if (!e.isSet || e.bytes[1] != devicelink::opcode::kParameterWord)
                continue;
            char text[16];
            std::snprintf(text, sizeof text, "19 %02X %02X %02X", e.bytes[2], e.bytes[3], e.bytes[4]);
            out.emplace_back(text);
        }
        return out;
    }

    std::array<QString, 4> cpiItems()
    {
        return {ui().cbCPIL->currentText(), ui().cbCPIM->currentText(), ui().cbCPIH->currentText(),
                ui().cbCPIUH->currentText()};
    }

    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    sim::SimulatedReceiver rx;
    QTemporaryDir dir;
    QString previousDir;
    std::optional<TForm1> form;
};

TEST(TForm1SensorCpi, SetTxSendsTheChosenCodesOnlyWithSelfCpi)
{
    Station st;
    auto& ui = st.ui();
    st.clock.runFor(2500);
    ASSERT_NE(st.form->Link.DeviceHandle, -1);

    ui.rbRF_CPI_4->SetChecked(true);
    ui.cbSelfCPI->SetChecked(true);
    EXPECT_TRUE(ui.cbSensorType->isEnabled());
    Station::choose(ui.cbSensorType, QStringLiteral("P3204DB"));
    EXPECT_EQ(st.cpiItems(), (std::array<QString, 4>{"800", "1200", "1600", "2400"}));
    EXPECT_TRUE(ui.rbRF_CPI_H->Checked());

    st.rx.transcript().clear();
    ui.btnSetTX->OnClick(ui.btnSetTX);
    const auto on = st.parameterWordSets();
    ASSERT_EQ(on.size(), 4u);
    // Word 0: High is level 3 of four; no sensor option bit.
    const std::uint16_t word0 = st.rx.firmware().parameterWords[0];
    EXPECT_EQ((word0 >> 8) & 0x03, 3);
    EXPECT_EQ(word0 & 0x2C, 0);
    // Word 1: four stages and self CPI, Low code 3; then Mid 5 and High 6; UltraHigh 5
    // counted double.
    EXPECT_EQ(std::vector<std::string>(on.begin() + 1, on.end()),
              (std::vector<std::string>{"19 01 41 03", "19 02 05 06", "19 03 05 01"}));
    EXPECT_EQ(st.form->Link.CommandFailed, 0);

    // Self CPI off: the lists stay as they are, but codes and flags go out as 0.
    ui.cbSelfCPI->SetChecked(false);
    EXPECT_FALSE(ui.cbSensorType->isEnabled());
    EXPECT_FALSE(ui.cbCPIUH->isEnabled());
    EXPECT_EQ(ui.cbSensorType->currentText(), "P3204DB");
    EXPECT_EQ(st.cpiItems(), (std::array<QString, 4>{"800", "1200", "1600", "2400"}));
    st.rx.transcript().clear();
    ui.btnSetTX->OnClick(ui.btnSetTX);
    const auto off = st.parameterWordSets();
    ASSERT_EQ(off.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(off.begin() + 1, off.end()),
              (std::vector<std::string>{"19 01 40 00", "19 02 00 00", "19 03 00 00"}));
}

TEST(TForm1SensorCpi, StageRadiosLayOutTheLevelsAndTheOptionRadiosSelectTheirModel)
{
    Station st;
    auto& ui = st.ui();
    // Start-up: two stages, the sensor lists waiting for self CPI.
    EXPECT_TRUE(ui.rbRF_CPI_2->Checked());
    EXPECT_EQ(ui.cbSensorType->count(), 10);
    EXPECT_EQ(ui.cbSensorType->currentText(), "A3040");
    EXPECT_FALSE(ui.cbSensorType->isEnabled());
    EXPECT_TRUE(ui.rbRF_CPI_MH->isHidden());
    EXPECT_TRUE(ui.rbRF_CPI_ML->isHidden());
    EXPECT_EQ(ui.rbRF_CPI_H->x(), 30);
    EXPECT_EQ(ui.rbRF_CPI_L->x(), 120);

    ui.rbRF_CPI_4->SetChecked(true);
    EXPECT_EQ(ui.rbRF_CPI_MH->Caption(), "Mid-High");
    EXPECT_EQ(ui.rbRF_CPI_ML->Caption(), "Mid-Low");
    ui.rbRF_CPI_L->SetChecked(true);
    ui.rbRF_CPI_3->SetChecked(true);
    EXPECT_TRUE(ui.rbRF_CPI_H->Checked());
    EXPECT_TRUE(ui.rbRF_CPI_MH->isHidden());
    EXPECT_FALSE(ui.rbRF_CPI_ML->isHidden());
    EXPECT_EQ(ui.rbRF_CPI_ML->Caption(), "Middle");
    for (auto [radio, left] : {std::pair{ui.rbRF_CPI_H, 20}, {ui.rbRF_CPI_ML, 90}, {ui.rbRF_CPI_L, 160}})
        EXPECT_EQ(radio->x(), left) << radio->objectName().toStdString();
    EXPECT_EQ(ui.cbSensorType->count(), 8);
    EXPECT_EQ(ui.cbCPIUH->count(), 0);

    // With self CPI on, the P3204L radio takes its model and turns the Smoother off.
    ui.rbRF_DR_35->SetChecked(true);
    ui.cbSelfCPI->SetChecked(true);
    EXPECT_EQ(ui.cbSensorType->currentText(), "P3204DB");
    EXPECT_TRUE(ui.rbRF_DR_3A->Checked()) << "three stages: the P3204DB turns the Smoother off";
    ui.rbRF_DR_35->SetChecked(true);
    ui.rbRF_DR_75->SetChecked(true);
    EXPECT_EQ(ui.cbSensorType->currentText(), "P3204L");
    EXPECT_EQ(st.cpiItems(), (std::array<QString, 4>{"800", "1200", "1600", ""}));
    EXPECT_TRUE(ui.rbRF_DR_75->Checked());
    EXPECT_TRUE(ui.rbRF_DR_3A->Checked());
    EXPECT_TRUE(ui.rbRF_DR_5A->Checked());
    EXPECT_TRUE(ui.rbRF_DR_8A->Checked());

    // The operator's own choice of a value runs its level handler.
    Station::choose(ui.cbCPIH, QStringLiteral("3200"));
    EXPECT_EQ(st.form->CpiCodes[2], 6);
    EXPECT_TRUE(ui.cbHigh->Checked());
    EXPECT_EQ(st.form->SavedCpiIndex[2], 9);
}

} // namespace

namespace {

// Each shown level radio's caption ends before the next radio and inside its
// group, for every stage count; the setting page is written as a picture.
TEST(TForm1SensorCpi, LevelCaptionsFitTheirRowAtEveryStageCount)
{
    Station st;
    auto& ui = st.ui();
    ui.cbSelfCPI->SetChecked(true);
    const int glyphAndGap = 13 + 4;
    for (TglzRadioButton* stage : {ui.rbRF_CPI_2, ui.rbRF_CPI_3, ui.rbRF_CPI_4}) {
        stage->SetChecked(true);
        TglzRadioButton* const row[] = {ui.rbRF_CPI_H, ui.rbRF_CPI_MH, ui.rbRF_CPI_ML, ui.rbRF_CPI_L};
        int lastTextEnd = 0;
        for (TglzRadioButton* r : row) {
            if (r->isHidden())
                continue;
            EXPECT_GT(r->x(), lastTextEnd) << r->objectName().toStdString();
            const int textEnd = r->x() + glyphAndGap + r->fontMetrics().horizontalAdvance(r->Caption());
            EXPECT_LE(textEnd, ui.gbCPI->width() - 3) << r->objectName().toStdString();
            lastTextEnd = textEnd;
        }
        QDir().mkpath(QStringLiteral(PAIRLINE_SCREENSHOT_DIR));
        const QString path = QStringLiteral(PAIRLINE_SCREENSHOT_DIR "/setting_%1.png").arg(stage->objectName());
        EXPECT_TRUE(st.form->grab().save(path)) << path.toStdString();
    }
}

} // namespace
