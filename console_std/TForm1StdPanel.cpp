// The serial-number and RFID panel's widgets on the standard window.
#include "console_std/TForm1StdPanel.h"

#include "console_std/TForm1.h"
#include "skin/THexEdit.h"

#include "console_std/ui_TForm1.h"

#include <QRegularExpressionValidator>

namespace console_std {

namespace {

// Each character becomes one byte through Latin-1, and the byte count gives the string's length,
// so a zero byte inside the text is kept and does not end the string.
std::string latin1(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// This reverses latin1: each byte becomes one character, and the length comes from the string
// rather than from a terminating zero.
QString fromLatin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// This is the side's part of a control name; any side other than Rx gives "TX".
QString sideName(Side side) { return side == Side::Rx ? QStringLiteral("RX") : QStringLiteral("TX"); }

// Looks up a control by its name pattern with %1 replaced by the side's name. For example,
// "cb%1_IsSN" with Side::Tx gives "cbTX_IsSN".
template <typename T> T* control(const console::NameIndex& names, Side side, const char* pattern)
{
    return names.get<T>(QString::fromLatin1(pattern).arg(sideName(side)));
}

// The text is written only when it differs, so an unchanged field keeps its cursor position, which
// setText would otherwise move to the end.
void setText(QLineEdit* edit, const std::string& text)
{
    const QString t = fromLatin1(text);
    if (edit->text() != t)
        edit->setText(t);
}

} // namespace

// Panel gets two callbacks. The first runs the window's btnWriteSettingClick with the window as
// sender. The second copies the panel's state back to the widgets through show().
TForm1StdPanel::TForm1StdPanel(TForm1& form)
    : Panel({[&form] { form.btnWriteSettingClick(&form); }, [this] { show(); }})
    , form_(form)
    , names_(form)
{
    bindHandlers();
}

// A name containing "TX_" belongs to the TX side; every other name, and a null sender, counts as
// RX. For example, "edtTX_FixSN" gives Tx and "edtRX_FixSN" gives Rx.
Side TForm1StdPanel::sideOf(const QObject* sender)
{
    return sender && sender->objectName().contains(QStringLiteral("TX_")) ? Side::Tx : Side::Rx;
}

// While show() writes the panel's state into the widgets, copying_ is set and the widgets' own
// change handlers stop here without touching the panel. Otherwise the change is applied, and both
// sides are refreshed from the panel after it.
template <typename Change> void TForm1StdPanel::fromWidget(Change change)
{
    if (copying_)
        return;
    change();
    show();
}

// The same lambdas are attached to the RX and the TX controls, and each finds its side from the
// sender when it is called. Each radio pair is bound with the value of its button: true for
// FixAscii and RandomRFID, false for FixHex and CustomRFID.
void TForm1StdPanel::bindHandlers()
{
    for (Side side : {Side::Rx, Side::Tx}) {
        auto* isSN = control<TglzCheckBox>(names_, side, "cb%1_IsSN");
        auto* isDate = control<TglzCheckBox>(names_, side, "cb%1_IsDate");
        auto* fixCount = control<TglzSpinEdit>(names_, side, "edt%1_FixByteCount");
        auto* incCount = control<TglzSpinEdit>(names_, side, "edt%1_IncByteCount");
        auto* fixSN = control<TglzEdit>(names_, side, "edt%1_FixSN");
        auto* incInit = control<TglzEdit>(names_, side, "edt%1_IncInitSN");
        auto* rfidInit = control<THexEdit>(names_, side, "edt%1_IncInitRFID");
        // The sender decides the side: one handler serves both sides' controls.
        isSN->OnClick = [this](QObject* s) { isSNClick(s); };
        isDate->OnClick = [this](QObject* s) {
            // The sender is cast to the type the control was found as, since this handler is
            // attached only to that control.
            fromWidget([&] { Panel.setIsDate(sideOf(s), static_cast<TglzCheckBox*>(s)->Checked()); });
        };
        fixCount->OnChange = [this](QObject* s) {
            fromWidget([&] { Panel.setFixByteCount(sideOf(s), static_cast<TglzSpinEdit*>(s)->Value()); });
        };
        incCount->OnChange = [this](QObject* s) {
            fromWidget([&] { Panel.setIncByteCount(sideOf(s), static_cast<TglzSpinEdit*>(s)->Value()); });
        };
        fixSN->OnChange = [this](QObject* s) {
            fromWidget([&] { Panel.setFixText(sideOf(s), latin1(static_cast<TglzEdit*>(s)->text())); });
        };
        incInit->OnChange = [this](QObject* s) {
            fromWidget([&] { Panel.setIncInitText(sideOf(s), latin1(static_cast<TglzEdit*>(s)->text())); });
        };
        rfidInit->OnChange = [this](QObject* s) {
            fromWidget([&] { Panel.setRfidInitText(sideOf(s), latin1(static_cast<THexEdit*>(s)->text())); });
        };
        for (const auto& [pattern, ascii] : {std::pair{"rb%1_FixAscii", true}, std::pair{"rb%1_FixHex", false}})
            control<TglzRadioButton>(names_, side, pattern)->OnClick = [this, ascii](QObject* s) {
                fromWidget([&] { Panel.checkFixAscii(sideOf(s), ascii); });
            };
        for (const auto& [pattern, random] :
             {std::pair{"rb%1_RandomRFID", true}, std::pair{"rb%1_CustomRFID", false}})
            control<TglzRadioButton>(names_, side, pattern)->OnClick = [this, random](QObject* s) {
                fromWidget([&] { Panel.checkRandomRfid(sideOf(s), random); });
            };
    }
}

// The window's four current generator objects are handed to the panel before it shows the
// settings, so it reads these rather than any it held before. Then the resulting state is copied
// to the widgets.
void TForm1StdPanel::ShowSNSettings()
{
    Panel.setGenerators(
        {form_.RxSerialGen.get(), form_.TxSerialGen.get(), form_.RxRfidGen.get(), form_.TxRfidGen.get()});
    Panel.showSettings();
    show();
}

// The check box is compared with the panel's state. A differing state goes to setIsSN. An equal
// one, as when start-up calls this without a click changing anything, reruns the panel's click
// handling for that side.
void TForm1StdPanel::isSNClick(QObject* sender)
{
    if (copying_)
        return;
    const Side side = sideOf(sender);
    const bool on = control<TglzCheckBox>(names_, side, "cb%1_IsSN")->Checked();
    if (on != Panel.serial(side).isSN)
        Panel.setIsSN(side, on);
    else
        Panel.runIsSNClick(side);
    show();
}

void TForm1StdPanel::showNumbering()
{
    Panel.showNumbering();
    show();
}

void TForm1StdPanel::setUnlocked(bool unlocked)
{
    Panel.setUnlocked(unlocked);
    show();
}

// copying_ is saved and restored rather than cleared, so a call made while a copy is already
// running leaves it set on return. The TX group is then moved right below the RX group, whose
// height showSide has just set, and the window takes the panel's height.
void TForm1StdPanel::show()
{
    const bool wasCopying = copying_;
    copying_ = true;
    showSide(Side::Rx);
    showSide(Side::Tx);
    Ui::TForm1& ui = *form_.ui;
    ui.gbTX->move(ui.gbTX->x(), ui.gbRX->y() + ui.gbRX->height());
    form_.FormHeight = Panel.heightConstant();
    form_.FormResize();
    copying_ = wasCopying;
}

void TForm1StdPanel::showSide(Side side)
{
    const SerialControls& c = Panel.serial(side);
    control<TglzCheckBox>(names_, side, "cb%1_IsSN")->SetChecked(c.isSN);
    auto* isDate = control<TglzCheckBox>(names_, side, "cb%1_IsDate");
    isDate->SetChecked(c.isDate);
    isDate->setVisible(c.dateVisible);
    auto* date = control<QLabel>(names_, side, "lbl%1_Date");
    date->setText(fromLatin1(c.dateText));
    date->setVisible(c.dateVisible);
    control<TglzSpinEdit>(names_, side, "edt%1_FixByteCount")->SetValue(c.fixByteCount);
    control<TglzSpinEdit>(names_, side, "edt%1_IncByteCount")->SetValue(c.incByteCount);
    // When neither button of the pair is to be checked, both are left as they are instead of being
    // unchecked.
    if (c.fixAsciiChecked || c.fixHexChecked) {
        control<TglzRadioButton>(names_, side, "rb%1_FixAscii")->SetChecked(c.fixAsciiChecked);
        control<TglzRadioButton>(names_, side, "rb%1_FixHex")->SetChecked(c.fixHexChecked);
    }
    auto* fixSN = control<TglzEdit>(names_, side, "edt%1_FixSN");
    // A maximum length below 1 is raised to 1.
    fixSN->setMaxLength(std::max(c.fixMaxLength, 1));
    setText(fixSN, c.fixText);
    fixSN->setEnabled(c.fixEnabled);
    fixSN->SetCharCase(c.fixHexFilter ? TglzEdit::ecUpperCase : TglzEdit::ecNormal);
    // The hex validator is made only once and is owned by the edit. It is deleted when the hex
    // filter goes off. While the filter is on, the edit also turns its text to upper case.
    if (c.fixHexFilter && !fixSN->validator())
        fixSN->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]*")), fixSN));
    else if (!c.fixHexFilter && fixSN->validator())
        delete fixSN->validator();
    auto* incInit = control<TglzEdit>(names_, side, "edt%1_IncInitSN");
    incInit->setMaxLength(std::max(c.incInitMaxLength, 1));
    setText(incInit, c.incInitText);
    incInit->setEnabled(c.incInitEnabled);
    setText(control<TglzEdit>(names_, side, "edt%1_IncCurrentSN"), c.incCurrentText);
    setText(control<TglzEdit>(names_, side, "edt%1_IncNextSN"), c.incNextText);
    auto* group = control<QWidget>(names_, side, "gb%1");
    group->resize(group->width(), c.groupHeight);

    const RfidControls& r = Panel.rfid(side);
    // As with the fixed-SN pair, the RFID pair is left untouched when neither button is to be
    // checked.
    if (r.randomChecked || r.customChecked) {
        control<TglzRadioButton>(names_, side, "rb%1_RandomRFID")->SetChecked(r.randomChecked);
        control<TglzRadioButton>(names_, side, "rb%1_CustomRFID")->SetChecked(r.customChecked);
    }
    setText(control<THexEdit>(names_, side, "edt%1_IncInitRFID"), r.initText);
    setText(control<THexEdit>(names_, side, "edt%1_IncCurrentRFID"), r.currentText);
    setText(control<THexEdit>(names_, side, "edt%1_IncNextRFID"), r.nextText);
}

} // namespace console_std
