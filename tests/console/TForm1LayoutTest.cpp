// The main window as its definition stores it: its frame, the title bar's
// double-click, and every control's caption and place in each UI language.
#include "console/Lang.h"
#include "console/TForm1.h"
#include "console/ui_TForm1.h"
#include "platform/HidTransport.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"
#include "skin/DefinitionFonts.h"
#include "skin/TglzButton.h"
#include "skin/ControlFrames.h"
#include "skin/Themes.h"
#include "skin/ThemeItems.h"
#include "skin/TglzCheckBox.h"
#include "skin/TglzRadioButton.h"
#include "skin/TglzComboBox.h"
#include "skin/TglzForm.h"
#include "skin/TglzGroupBox.h"
#include "skin/TglzTitleBar.h"
#include "tests/skin/FrameColumn.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#if __has_include("console/TForm2.h")
#include "console/TForm2.h"
#endif

#include <optional>
#include <set>

namespace {

// The bind build's window on virtual time and an unplugged simulated receiver,
// in a directory of its own, with the fonts the program registers.
class Window {
public:
    Window()
    {
        EXPECT_TRUE(skin::registerDefinitionFonts()) << "the Tahoma of the fonts-wine package is missing";
        rx.unplug();
        platform::setHidTransport(&rx);
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        form.emplace(nullptr, [] {});
        form->Halt = [] {};
    }
    ~Window()
    {
        form.reset();
        QDir::setCurrent(previousDir);
        platform::setHidTransport(nullptr);
        console::CurrentLanguage = console::lkEng;
    }
    Ui::TForm1& ui() { return *form->ui; }
    void unlock()
    {
        form->SettingsLocked = false;
        form->FormResize();
    }

    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    sim::SimulatedReceiver rx;
    QTemporaryDir dir;
    QString previousDir;
    std::optional<TForm1> form;
};

using Btn = TglzTitleBarBtnType;

TEST(TForm1Frame, AsStored)
{
    Window w;
    testsupport::expectFrameAsStored(*w.ui().glzForm1,
                                     {
                                         .uiStyle = TglzUIStyle::Pearl,
                                         .uiStyleAutoUpdateSub = true,
                                         .borderColor = 0x007F7F7F,
                                         .borderWidth = 1,
                                         .color = 0x00E7E7E7,
                                         .buttons = {{Btn::glzControlBox, true},
                                                     {Btn::glzClose, true},
                                                     {Btn::glzMax, false},
                                                     {Btn::glzMin, true}},
                                         .fontPixelHeight = 13,
                                         .fontColor = skin::clBlack,
                                         .menuBarColor = 0x00E7E7E7,
                                         .roundCorner = 0,
                                     },
                                     "TForm1");
    // The look reaches the controls on the frame.
    EXPECT_EQ(w.ui().gbBIND->UIStyle(), TglzUIStyle::Pearl);
}

#if __has_include("console/TForm2.h")
TEST(TForm2Frame, AsStored)
{
    TForm2 chooser(QStringLiteral("Virelon 2.4GHz RF SoC Manufacture Tool V1.0 For Omnix 017 BIND"));
    const TglzForm* frame = chooser.findChild<TglzForm*>(QStringLiteral("sfrm1"));
    ASSERT_NE(frame, nullptr);
    testsupport::expectFrameAsStored(*frame,
                                     {
                                         .uiStyle = TglzUIStyle::Amber,
                                         .uiStyleAutoUpdateSub = false,
                                         .borderColor = 0x00000000,
                                         .borderWidth = 1,
                                         .color = 0x00FBFBFB,
                                         .buttons = {{Btn::glzControlBox, false},
                                                     {Btn::glzClose, false},
                                                     {Btn::glzMax, false},
                                                     {Btn::glzMin, false}},
                                         .fontPixelHeight = 13,
                                         .fontColor = skin::clWhite,
                                         .menuBarColor = 0x00FBFBFB,
                                         .roundCorner = 0,
                                     },
                                     "TForm2");
}
#endif

// The main window's size follows the settings lock: a double-click on its
// title, which would maximise a window with a visible maximise button, leaves
// it as it was, locked and unlocked.
TEST(TForm1Frame, DoubleClickOnTheTitleLeavesTheWindowWhereItWas)
{
    Window w;
    TForm1& f = *w.form;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    for (bool locked : {true, false}) {
        f.SettingsLocked = locked;
        f.FormResize();
        QCoreApplication::processEvents();
        const QRect before = f.geometry();
        TglzTitleBar* bar = w.ui().glzForm1->TitleBar();
        const skin::TitleBarLayout layout = bar->currentLayout();
        // Nothing is drawn for the hidden button, and no gap is left for it.
        EXPECT_TRUE(layout.buttonRects[2].isEmpty());
        EXPECT_EQ(layout.buttonRects[3].right() + 2, layout.buttonRects[1].left());
        const QPoint onCaption(layout.captionLeft + 40, bar->height() / 2);
        ASSERT_EQ(bar->buttonAt(onCaption), -1);
        QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, onCaption);
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.isMaximized()) << locked;
        EXPECT_EQ(f.geometry(), before) << locked;
    }
}

// --- Every control of the window in every UI language -----------------------------

std::string rectText(const QRect& r)
{
    return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height()) + ")";
}

struct Fault {
    std::string what;
};

std::string nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString();
}

// Where a control's caption ends, in the control's own coordinates; none for
// controls without one.
std::optional<int> captionRight(const QWidget* w)
{
    if (const auto* c = qobject_cast<const TglzCheckBox*>(w)) {
        if (c->Caption().isEmpty())
            return std::nullopt;
        // The look's picture, four pixels, the text (radio buttons derive from check boxes).
        QImage glyph;
        const bool radio = qobject_cast<const TglzRadioButton*>(w) != nullptr;
        skin::GetBuiltinBitmap(c->UIStyle(), radio ? skin::item::RadioButtonImage : skin::item::CheckBoxImage, &glyph,
                               skin::CheckFrameCount, 1);
        return glyph.width() + 4 + c->fontMetrics().horizontalAdvance(c->Caption());
    }
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull())
            return std::nullopt;
        return l->fontMetrics().horizontalAdvance(l->text());
    }
    if (const auto* g = qobject_cast<const TglzGroupBox*>(w)) {
        if (g->Caption().trimmed().isEmpty())
            return std::nullopt;
        // Drawn from x 5, one pixel clear of the frame's right line.
        return 5 + g->fontMetrics().horizontalAdvance(g->Caption()) + 2;
    }
    if (const auto* b = qobject_cast<const TglzButton*>(w)) {
        if (b->Caption().trimmed().isEmpty())
            return std::nullopt;
        // Centred, with the edge pictures' two pixels on each side kept clear.
        const int tw = b->fontMetrics().horizontalAdvance(b->Caption());
        return (b->width() - tw) / 2 + tw + 2;
    }
    return std::nullopt;
}

// The entry a list shows against the field that shows it.
std::optional<Fault> listFault(const TglzComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    const QString text = list->currentText().trimmed();
    // The item painter starts two pixels into the field.
    const int needed = 2 + list->fontMetrics().horizontalAdvance(text);
    if (text.isEmpty() || needed <= field.width())
        return std::nullopt;
    return Fault{nameOf(list) + ": '" + text.toStdString() + "' is wider than its field (" + std::to_string(needed)
                 + " > " + std::to_string(field.width()) + ")"};
}

// Where a control paints, in its parent's coordinates. A check box or radio
// button that sizes itself keeps two pixels above and below its picture and
// caption line; neighbours stacked closer than that margin do not cover each
// other's picture or caption.
QRect paintedArea(const QWidget* w)
{
    const auto* box = qobject_cast<const TglzCheckBox*>(w);
    return box && box->AutoSize() ? w->geometry().adjusted(0, 2, 0, -2) : w->geometry();
}

// The room a group box leaves inside its frame, and the place of its caption.
struct GroupRoom {
    QRect inside;
    QRect caption;
};

GroupRoom roomOf(const TglzGroupBox* g)
{
    const QFontMetrics fm(g->font());
    const QString caption = g->Caption();
    // The frame's lines run on the outermost pixels; the top line through the caption.
    const QRect inside = g->rect().adjusted(1, 1, -1, -1);
    // Leading blanks of a caption keep room for a control in front of its text.
    const qsizetype blanks = caption.size() - QString(caption).remove(QRegularExpression(QStringLiteral("^ +"))).size();
    const int textLeft = 5 + fm.horizontalAdvance(caption.left(blanks));
    const QRect text = caption.trimmed().isEmpty()
                           ? QRect()
                           : QRect(textLeft, 0, fm.horizontalAdvance(caption.mid(blanks)), fm.height());
    return {inside, text};
}

// Controls the definition stacks on purpose: only one of each set is shown.
bool deliberateOverlap(const QWidget* a, const QWidget* b)
{
    static const std::set<std::pair<QString, QString>> kStacked = {
        // The device and bind state pictures share one place.
        {QStringLiteral("imgConnected"), QStringLiteral("imgNoneDev")},
        {QStringLiteral("gifBind"), QStringLiteral("imgConnected")},
        {QStringLiteral("gifBind"), QStringLiteral("imgNoneDev")},
        // The customer logo takes the built-in logo's place.
        {QStringLiteral("imgCust"), QStringLiteral("imgLogo")},
    };
    QString x = a->objectName(), y = b->objectName();
    if (y < x)
        std::swap(x, y);
    return kStacked.count({x, y}) > 0;
}

// Controls the definition places beyond the window's right edge at both sizes,
// where they are never in view.
bool beyondTheEdge(const QWidget* w)
{
    static const std::set<QString> kOutside = {
        QStringLiteral("imgNoneDev"), QStringLiteral("imgConnected"), QStringLiteral("gifBind"),
        QStringLiteral("btnCombo_Cmd_Soft_Bind_SW"), QStringLiteral("gbDoubleCount"),
    };
    return kOutside.count(w->objectName()) > 0;
}

// Checks the shown controls on container (the frame or a group box) and, in
// turn, those on each group box among them.
// What lies at or below the top of bottomBar is out of view: the progress bar
// spans the frame's bottom edge and covers the groups the locked window cuts off.
void collectFaults(QWidget* container, std::vector<Fault>& faults, const QWidget* bottomBar = nullptr)
{
    const int viewBottom = bottomBar ? bottomBar->y() : container->height();
    QRect room = container->rect();
    QRect caption;
    if (const auto* g = qobject_cast<const TglzGroupBox*>(container)) {
        const GroupRoom r = roomOf(g);
        room = r.inside;
        caption = r.caption;
    }
    QList<QWidget*> shown;
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && !w->isWindow() && !beyondTheEdge(w) && (w->y() < viewBottom || w == bottomBar))
            shown.push_back(w);
    for (QWidget* w : shown) {
        if (const std::optional<int> right = captionRight(w); right && *right > w->width())
            faults.push_back({nameOf(w) + ": caption ends at " + std::to_string(*right) + " in a width of "
                              + std::to_string(w->width())});
        if (const auto* list = qobject_cast<const TglzComboBox*>(w))
            if (auto fault = listFault(list))
                faults.push_back(*fault);
        if (!room.contains(w->geometry()))
            faults.push_back({nameOf(w) + " " + rectText(w->geometry()) + " sticks out of " + nameOf(container) + " "
                              + rectText(room)});
        if (caption.intersects(w->geometry()))
            faults.push_back({nameOf(w) + " lies over the caption of " + nameOf(container)});
        if (qobject_cast<TglzGroupBox*>(w))
            collectFaults(w, faults);
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (paintedArea(shown[i]).intersects(paintedArea(shown[j])) && !deliberateOverlap(shown[i], shown[j]))
                faults.push_back({nameOf(shown[i]) + " and " + nameOf(shown[j]) + " overlap in " + nameOf(container)
                                  + " at " + rectText(paintedArea(shown[i]) & paintedArea(shown[j]))});
}

std::vector<Fault> layoutFaults(QWidget* frame, const QWidget* bottomBar)
{
    std::vector<Fault> faults;
    collectFaults(frame, faults, bottomBar);
    return faults;
}

class TForm1Layout : public ::testing::TestWithParam<console::TLanguateKind> {};

// Unlocked in "Setting and Bind" mode every group is shown; locked, the window
// shows the bind controls only. Either way no caption is cut, no control leaves
// its parent and no two shown controls cover each other.
TEST_P(TForm1Layout, CaptionsFitAndControlsKeepTheirPlaces)
{
    Window w;
    console::CurrentLanguage = GetParam();
    w.form->ApplyLanguage();
    w.unlock();
    w.ui().rbGoAndBind->SetChecked(true);
    for (bool locked : {false, true}) {
        w.form->SettingsLocked = locked;
        w.form->FormResize();
        for (const Fault& f : layoutFaults(w.ui().glzForm1, w.ui().pbSetTX))
            ADD_FAILURE() << (locked ? "locked: " : "unlocked: ") << f.what;
    }
}

#if __has_include("console/TForm2.h")
// The language chooser's controls, in each language.
TEST_P(TForm1Layout, ChooserCaptionsFitAndControlsKeepTheirPlaces)
{
    EXPECT_TRUE(skin::registerDefinitionFonts());
    console::CurrentLanguage = GetParam();
    TForm2 chooser(QStringLiteral("Virelon 2.4GHz RF SoC Manufacture Tool V1.0 For Omnix 017 BIND"));
    auto* frame = chooser.findChild<TglzForm*>(QStringLiteral("sfrm1"));
    ASSERT_NE(frame, nullptr);
    std::vector<Fault> faults;
    collectFaults(frame, faults);
    for (const Fault& f : faults)
        ADD_FAILURE() << f.what;
    console::CurrentLanguage = console::lkEng;
}
#endif

std::string languageName(const ::testing::TestParamInfo<console::TLanguateKind>& info)
{
    static const char* const kNames[] = {"lkEng", "lkCht", "lkChs"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TForm1Layout, ::testing::Values(console::lkEng, console::lkCht, console::lkChs),
                         languageName);


// --- Pictures for a person to look at -------------------------------------------------

QString shotPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(PAIRLINE_SCREENSHOT_DIR));
    return QStringLiteral(PAIRLINE_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
}

// The main window in each look, locked and unlocked, in "Connect" mode (as it
// starts) and in "Setting and Connect" mode; and its title bar inactive.
TEST(TForm1Screenshot, LockedAndUnlockedInEachLook)
{
    const std::pair<TglzUIStyle, const char*> looks[] = {{TglzUIStyle::Pearl, "pearl"},
                                                         {TglzUIStyle::Meadow, "meadow"},
                                                         {TglzUIStyle::Marine, "marine"},
                                                         {TglzUIStyle::Amber, "amber"},
                                                         {TglzUIStyle::Glacier, "glacier"}};
    Window w;
    TForm1& f = *w.form;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    for (const auto& [style, name] : looks) {
        w.ui().glzForm1->setUIStyle(style);
        const struct {
            bool locked;
            bool settings;
            const char* state;
        } states[] = {{true, false, "locked"},
                      {true, true, "locked_settings"},
                      {false, false, "unlocked"},
                      {false, true, "unlocked_settings"}};
        for (const auto& s : states) {
            (s.settings ? w.ui().rbGoAndBind : w.ui().rbBindOnly)->SetChecked(true);
            f.SettingsLocked = s.locked;
            f.FormResize();
            QCoreApplication::processEvents();
            const QImage shot = f.grab().toImage();
            EXPECT_EQ(shot.size(), f.size());
            const QString file = shotPath(QStringLiteral("tform1_%1_%2").arg(QLatin1String(name), QLatin1String(s.state)));
            EXPECT_TRUE(shot.save(file)) << file.toStdString();
        }
        TglzTitleBar* bar = w.ui().glzForm1->TitleBar();
        bar->setFormActive(false);
        EXPECT_TRUE(bar->render().save(shotPath(QStringLiteral("tform1_%1_title_inactive").arg(QLatin1String(name)))));
        bar->setFormActive(true);
    }
}

} // namespace
