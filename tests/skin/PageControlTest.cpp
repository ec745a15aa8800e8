// The page control: pages joining and leaving, activation rules, the tab strip's
// mouse handling, window definitions built by uic, and painting in every look.
#include "skin/TglzPageControl.h"
#include "skin/TglzTabControlTopPanel.h"
#include "skin/TglzTabSheet.h"
#include "skin/SkinDraw.h"
#include "skin/Themes.h"

#include "ui_PagesTestForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A window with a page control of named pages; logs the events of control and pages.
class PagesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh window and page control. The two handlers append "tab:N" and
        // "change" to log, so tests can compare the exact order of control events with the page
        // show and hide entries that addPage records.
        window = std::make_unique<QWidget>();
        window->resize(500, 300);
        // The control is a child of window, so destroying the unique_ptr at teardown also destroys
        // the control and every sheet still under it.
        control = new TglzPageControl(window.get());
        control->setObjectName("spgcntrl1");
        control->setGeometry(10, 10, 400, 200);
        control->OnTabActive = [this](QObject*, int index) { log.push_back("tab:" + std::to_string(index)); };
        control->OnChange = [this](QObject*) { log.push_back("change"); };
    }

    // Creating a sheet with the control as parent is all it takes to join it. The tests expect the
    // sheet to become the last page and the active one. The name serves as both object name and
    // caption, so Pages() and the strip's Tabs() read alike until a caption is changed.
    TglzTabSheet* addPage(const QString& name)
    {
        auto* page = new TglzTabSheet(control);
        page->setObjectName(name);
        page->setCaption(name);
        page->OnShow = [this, name](QObject*) { log.push_back("show:" + name.toStdString()); };
        page->OnHide = [this, name](QObject*) { log.push_back("hide:" + name.toStdString()); };
        return page;
    }

    // Pages are named P0 up to P(count-1). The log is cleared afterwards, so the show and hide
    // events from joining never appear in a test's expected sequence.
    std::vector<TglzTabSheet*> addPages(int count)
    {
        std::vector<TglzTabSheet*> pages;
        for (int i = 0; i < count; ++i)
            pages.push_back(addPage(QStringLiteral("P%1").arg(i)));
        log.clear();
        return pages;
    }

    // Returns the string "none" when no page is active, so a failure prints readably and the
    // result can be compared with a plain string.
    QString activeName() const { return control->ActivePage() ? control->ActivePage()->objectName() : "none"; }

    // Clicks the middle of the tab as the strip last laid it out.
    bool clickTab(int index)
    {
        // relayout() is used rather than a stored layout, so the slot rectangles match the
        // control's current size and scroll position. A tab that is hidden or scrolled out of the
        // drawn slots returns false without clicking. MoreThanSixtyFourPagesWork relies on that to
        // keep scrolling until the tab appears.
        TglzTabControlTopPanel* strip = control->TopPanel();
        for (const auto& slot : strip->relayout().drawn)
            if (slot.index == index) {
                strip->clickAt(slot.rect.center());
                return true;
            }
        return false;
    }

    std::unique_ptr<QWidget> window;
    TglzPageControl* control = nullptr;
    std::vector<std::string> log;
};

TEST_F(PagesFixture, SheetsJoinInCreationOrderAndTheNewestIsActive)
{
    auto pages = addPages(3);
    ASSERT_EQ(control->PageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(control->Page(i), pages[static_cast<std::size_t>(i)]);
        EXPECT_EQ(pages[static_cast<std::size_t>(i)]->PageIndex(), i);
        EXPECT_EQ(pages[static_cast<std::size_t>(i)]->pageControl(), control);
    }
    EXPECT_EQ(control->TopPanel()->Tabs(), (QStringList{"P0", "P1", "P2"}));
    EXPECT_EQ(control->Pages(), (QStringList{"P0", "P1", "P2"}));
    EXPECT_EQ(control->ActivePage(), pages[2]);
    EXPECT_EQ(control->TabIndex(), 2);
    // Only the active sheet is expected to be enabled. Inactive sheets stay disabled, and the
    // active one fills the control's child area.
    EXPECT_FALSE(pages[0]->isEnabled());
    EXPECT_TRUE(pages[2]->isEnabled());
    EXPECT_EQ(pages[2]->geometry(), control->ChildArea());

    // A new caption changes only the strip's text for that tab. Pages() still lists object names,
    // which is why it is not checked again here.
    pages[1]->setCaption("Renamed");
    EXPECT_EQ(control->TopPanel()->Tabs(), (QStringList{"P0", "Renamed", "P2"}));
}

TEST_F(PagesFixture, SettingActivePageHidesTheOldShowsTheNewOnceAndReports)
{
    auto pages = addPages(3);
    control->setActivePage(pages[0]);
    // Order matters: the old page is hidden before the new one is shown, then OnTabActive reports
    // the new index, and OnChange comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"hide:P2", "show:P0", "tab:0", "change"}));
    EXPECT_EQ(control->TabIndex(), 0);
    EXPECT_FALSE(pages[2]->isEnabled());

    log.clear();
    // Clearing the active page hides the old one but fires neither OnTabActive nor OnChange,
    // unlike setTabIndex(-1) below.
    control->setActivePage(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"hide:P0"}));
    EXPECT_EQ(activeName(), "none");

    // A sheet of another page control is not taken.
    TglzPageControl other(window.get());
    auto* foreign = new TglzTabSheet(&other);
    control->setActivePage(pages[1]);
    // The foreign sheet belongs to other, so the call is ignored and pages[1] stays active.
    control->setActivePage(foreign);
    EXPECT_EQ(control->ActivePage(), pages[1]);
}

TEST_F(PagesFixture, ATabIndexOutsideThePagesLeavesNoActivePage)
{
    auto pages = addPages(3);
    // An index outside 0..PageCount()-1 still reports "tab:-1" and "change", but it leaves every
    // page hidden. TabIndex then keeps the value it was given.
    control->setTabIndex(-1);
    EXPECT_EQ(activeName(), "none");
    EXPECT_EQ(log, (std::vector<std::string>{"hide:P2", "tab:-1", "change"}));
    EXPECT_EQ(control->TabIndex(), -1);

    control->setTabIndex(1);
    EXPECT_EQ(activeName(), "P1");
    // An index of 7 with three pages behaves like -1: no page stays active.
    control->setTabIndex(7);
    EXPECT_EQ(activeName(), "none");

    // The strip's own index setter reaches the same rule.
    control->setTabIndex(1);
    // Setting the index through the strip lands on the same rule as the control's setter,
    // including the -1 case.
    control->TopPanel()->setTabIndex(-1);
    EXPECT_EQ(activeName(), "none");
    control->TopPanel()->setTabIndex(0);
    EXPECT_EQ(activeName(), "P0");
}

TEST_F(PagesFixture, HidingTheActiveTabActivatesTheNearestVisiblePageBeforeThenAfter)
{
    struct Case {
        int active;
        std::vector<int> hiddenBefore;
        int hide;
        const char* expected;
    };
    // Each case gives the active index, the tabs hidden first, and the tab hidden last. Trace
    // {2,{1},2}: P1 is already hidden, so the search before P2 reaches P0. Trace {1,{0},1}: no
    // visible page lies before P1, so P2 after it is taken.
    const Case cases[] = {
        {2, {}, 2, "P1"},
        {0, {}, 0, "P1"},
        {2, {1}, 2, "P0"},
        {1, {0}, 1, "P2"},
        {3, {0, 1, 2}, 3, "P3"}, // no visible page left: it stays
        {1, {}, 3, "P1"},        // hiding another tab changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.active << " hide " << c.hide);
        // Each case starts from four fresh pages. Deleting a sheet takes it out of the control, so
        // the four deletes empty it before addPages runs again.
        for (TglzTabSheet* page : std::vector<TglzTabSheet*>{control->Page(0), control->Page(1), control->Page(2),
                                                              control->Page(3)})
            delete page;
        auto pages = addPages(4);
        control->setActivePage(pages[static_cast<std::size_t>(c.active)]);
        for (int h : c.hiddenBefore)
            pages[static_cast<std::size_t>(h)]->setTabVisible(false);
        pages[static_cast<std::size_t>(c.hide)]->setTabVisible(false);
        EXPECT_EQ(activeName(), c.expected);
        // Both the sheet and the strip must report the tab hidden, even in the case where the page
        // stays active.
        EXPECT_FALSE(pages[static_cast<std::size_t>(c.hide)]->TabVisible());
        EXPECT_FALSE(control->TopPanel()->TabVisible(c.hide));
    }
}

TEST_F(PagesFixture, RemovingAPageActivatesThePageBeforeIt)
{
    struct Case {
        int remove;
        int active;
        const char* expected;
    };
    // Trace {1,2}: P2 is active, yet removing P1 activates P0, the page just before the removed
    // one. With index 0 removed there is no page before, so nothing is active.
    const Case cases[] = {
        {1, 2, "P0"},   // the page before the removed one, even if another was active
        {2, 2, "P1"},
        {0, 0, "none"}, // removing the first page leaves no active page
        {0, 2, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "remove " << c.remove << " active " << c.active);
        // This loop empties the control left by the previous case before three new pages are
        // added.
        while (control->PageCount() > 0)
            delete control->Page(0);
        auto pages = addPages(3);
        control->setActivePage(pages[static_cast<std::size_t>(c.active)]);
        delete pages[static_cast<std::size_t>(c.remove)];
        EXPECT_EQ(control->PageCount(), 2);
        EXPECT_EQ(activeName(), c.expected);
        // The remaining pages are renumbered from 0 without a gap, and the strip drops the removed
        // tab.
        for (int i = 0; i < control->PageCount(); ++i)
            EXPECT_EQ(control->Page(i)->PageIndex(), i);
        EXPECT_EQ(control->TopPanel()->Tabs().size(), 2);
    }
}

TEST_F(PagesFixture, ASheetMovedToAnotherParentLeavesAndJoinsThere)
{
    auto pages = addPages(3);
    TglzPageControl other(window.get());
    // Re-parenting a sheet to another page control moves it there. Re-parenting it to a plain
    // widget leaves it with no control and page index -1.
    pages[0]->setParent(&other);
    EXPECT_EQ(control->PageCount(), 2);
    EXPECT_EQ(other.PageCount(), 1);
    EXPECT_EQ(pages[0]->pageControl(), &other);
    pages[1]->setParent(window.get());
    EXPECT_EQ(control->PageCount(), 1);
    EXPECT_EQ(pages[1]->pageControl(), nullptr);
    EXPECT_EQ(pages[1]->PageIndex(), -1);
}

TEST_F(PagesFixture, HiddenTabsFollowTheirPagesWhenPagesMoveOrLeave)
{
    auto pages = addPages(3);
    // Tab visibility travels with the page, not with the slot. After P0 is deleted, P1 moves to
    // strip index 0 and is still hidden there.
    pages[1]->setTabVisible(false);
    delete pages[0];
    EXPECT_FALSE(pages[1]->TabVisible());
    EXPECT_TRUE(pages[2]->TabVisible());
    EXPECT_FALSE(control->TopPanel()->TabVisible(0));
    EXPECT_TRUE(control->TopPanel()->TabVisible(1));

    // Moving P1 behind P2 carries its hidden flag from strip index 0 to strip index 1.
    pages[1]->setPageIndex(1);
    EXPECT_EQ(control->Pages(), (QStringList{"P2", "P1"}));
    EXPECT_TRUE(control->TopPanel()->TabVisible(0));
    EXPECT_FALSE(control->TopPanel()->TabVisible(1));
}

TEST_F(PagesFixture, PageIndexMovesThePageWithinRangeOnly)
{
    auto pages = addPages(3);
    // Moving P2 to the front gives the order P2, P0, P1. The same sheet stays active, and TabIndex
    // follows it to 0.
    pages[2]->setPageIndex(0);
    EXPECT_EQ(control->Pages(), (QStringList{"P2", "P0", "P1"}));
    EXPECT_EQ(control->TopPanel()->Tabs(), (QStringList{"P2", "P0", "P1"}));
    EXPECT_EQ(control->ActivePage(), pages[2]);
    EXPECT_EQ(control->TabIndex(), 0);

    // With three pages, index 3 and index -1 are both out of range, so neither call changes the
    // order.
    pages[0]->setPageIndex(3);
    pages[0]->setPageIndex(-1);
    EXPECT_EQ(control->Pages(), (QStringList{"P2", "P0", "P1"}));
}

TEST_F(PagesFixture, AClickOnATabActivatesItsPageUnlessOnChangingRefuses)
{
    auto pages = addPages(3);
    bool allow = false;
    int asked = 0;
    // allowChange is passed by reference. Setting it false refuses the switch: the active page
    // stays, and nothing is hidden, shown or logged.
    control->OnChanging = [&](QObject* sender, bool& allowChange) {
        EXPECT_EQ(sender, control);
        ++asked;
        allowChange = allow;
    };
    ASSERT_TRUE(clickTab(0));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(control->ActivePage(), pages[2]);
    EXPECT_TRUE(log.empty());

    allow = true;
    ASSERT_TRUE(clickTab(0));
    EXPECT_EQ(control->ActivePage(), pages[0]);
    EXPECT_EQ(log, (std::vector<std::string>{"hide:P2", "show:P0", "tab:0", "change"}));

    // Changes from code are not asked about.
    control->setActivePage(pages[1]);
    EXPECT_EQ(asked, 2);
}

TEST_F(PagesFixture, AClickGivesTheFocusToThePagesFirstControl)
{
    auto pages = addPages(3);
    auto* edit = new QLineEdit(pages[0]);
    auto* second = new QLineEdit(pages[1]); // a change from code must not focus it
    auto* outside = new QLineEdit(window.get());
    outside->move(0, 250);
    // The window must be shown and active before focus changes are tracked, so the test waits for
    // activation before it places the focus.
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    outside->setFocus();

    // From code the focus stays where it is.
    control->setActivePage(pages[1]);
    EXPECT_EQ(QApplication::focusWidget(), outside);

    // A click on P0's tab moves the focus into that page's line edit.
    ASSERT_TRUE(clickTab(0));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    (void)second;
}

TEST_F(PagesFixture, ACutTabClickedIsScrolledIntoViewAndTheLeftArrowStopsAtZero)
{
    // 170 pixels is too narrow for six tabs, so the strip overflows and its last drawn slot is
    // only partly visible.
    control->resize(170, 120);
    for (const char* caption : {"EEPROM", "RF command", "Receiver", "Registers", "Device", "Setting"})
        addPage(caption);
    control->setActivePage(control->Page(0));
    TglzTabControlTopPanel* strip = control->TopPanel();
    const auto layout = strip->relayout();
    ASSERT_TRUE(layout.overflow);
    ASSERT_FALSE(layout.drawn.empty());
    const auto cut = layout.drawn.back();
    ASSERT_TRUE(cut.clipped);

    // Clicking the clipped tab activates it and scrolls the strip. The first visible tab moves
    // past 0, and the clicked tab becomes fully shown.
    strip->clickAt(cut.rect.center());
    EXPECT_EQ(control->TabIndex(), cut.index);
    const auto revealed = strip->relayout();
    EXPECT_GT(revealed.firstVisible, 0);
    EXPECT_GE(revealed.lastFull, cut.index);

    // Ten clicks are more than the scroll offset can need. The left arrow must stop at 0 rather
    // than go negative.
    for (int i = 0; i < 10; ++i)
        strip->clickAt(strip->relayout().leftArrow.center());
    EXPECT_EQ(strip->FirstVisible(), 0);
    // The right arrow scrolls while the tabs overflow.
    strip->clickAt(strip->relayout().rightArrow.center());
    EXPECT_EQ(strip->FirstVisible(), 1);
}

TEST_F(PagesFixture, MoreThanSixtyFourPagesWork)
{
    // Seventy pages put indexes beyond 64 under test, both for the hidden-tab flag and for
    // TabIndex.
    auto pages = addPages(70);
    pages[66]->setTabVisible(false);
    EXPECT_FALSE(control->TopPanel()->TabVisible(66));
    control->setActivePage(pages[69]);
    EXPECT_EQ(control->TabIndex(), 69);
    // Scrolled into view and reachable with the mouse.
    control->setActivePage(pages[60]);
    TglzTabControlTopPanel* strip = control->TopPanel();
    // Each failed clickTab scrolls one step right, at most 70 times, until tab 67 appears among
    // the drawn slots. Hidden tab 66 is never drawn.
    for (int i = 0; i < 70 && !clickTab(67); ++i)
        strip->clickAt(strip->relayout().rightArrow.center());
    EXPECT_EQ(control->ActivePage(), pages[67]);
}

TEST_F(PagesFixture, TheStripsClicksReachTheControlsEvents)
{
    addPages(2);
    int clicks = 0;
    int doubles = 0;
    // A left click anywhere on the strip reaches the control's OnClick, with the control, not the
    // strip, as sender.
    control->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, control);
        ++clicks;
    };
    control->OnDblClick = [&](QObject*) { ++doubles; };
    QTest::mouseClick(control->TopPanel(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 0);
    // A double click as the platform sends it (press, release, double click, release)
    // is one click and one double click.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // Press and double click carry the left button as held, and releases carry no button,
        // matching what the platform sends.
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, QPointF(3, 3), control->TopPanel()->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control->TopPanel(), &event);
    }
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(clicks, 2);
    const int before = clicks;
    QTest::mouseClick(control->TopPanel(), Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(clicks, before) << "only the left button clicks";
}

TEST_F(PagesFixture, TheStripSitsOnItsSideAndPagesFillTheRest)
{
    auto pages = addPages(2);
    window->show();
    // The strip height comes from the strip itself. The child area is inset 3 pixels from the
    // three free sides and from the strip: for 400 x 200 that is a width of 394 and a height of
    // 200 - strip - 6.
    const int strip = control->TopPanel()->StripHeight();
    ASSERT_GT(strip, 0);
    EXPECT_EQ(control->TopPanel()->geometry(), QRect(0, 0, 400, strip));
    EXPECT_EQ(control->ChildArea(), QRect(3, 3 + strip, 394, 194 - strip));

    // At the bottom the strip moves to y = 200 - strip, and the child area starts at (3,3). The
    // active page follows the child area.
    control->setTabPosition(TglzTabPosition::glzBottom);
    EXPECT_EQ(control->TopPanel()->TabPosition(), TglzTabPosition::glzBottom);
    EXPECT_EQ(control->TopPanel()->geometry(), QRect(0, 200 - strip, 400, strip));
    EXPECT_EQ(control->ChildArea(), QRect(3, 3, 394, 194 - strip));
    EXPECT_EQ(pages[1]->geometry(), control->ChildArea());

    // Resizing the control moves the strip and the page again.
    control->resize(300, 150);
    EXPECT_EQ(control->TopPanel()->geometry(), QRect(0, 150 - strip, 300, strip));
    EXPECT_EQ(pages[1]->geometry(), control->ChildArea());
}

TEST_F(PagesFixture, TheBodyIsFramedOnTheThreeSidesAwayFromTheStrip)
{
    control->setBorderColor(skin::clRed);
    control->setColor(skin::clWhite);
    const int strip = control->TopPanel()->StripHeight();
    const QRgb red = qRgb(255, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb untouched = qRgb(0, 0, 0);
    struct Case {
        TglzTabPosition position;
        QPoint point;
        QRgb colour;
    };
    const Case cases[] = {
        {TglzTabPosition::glzTop, {0, strip - 1}, red},       // left edge starts one row above the body
        {TglzTabPosition::glzTop, {0, 199}, red},
        {TglzTabPosition::glzTop, {399, 199}, red},
        {TglzTabPosition::glzTop, {399, strip - 1}, untouched}, // the right edge ends at the body's top
        {TglzTabPosition::glzTop, {200, strip}, white},          // no line on the strip's side
        {TglzTabPosition::glzTop, {200, 100}, white},
        {TglzTabPosition::glzBottom, {200, 0}, red},
        {TglzTabPosition::glzBottom, {0, 199 - strip}, red},
        {TglzTabPosition::glzBottom, {399, 199 - strip}, red},
        {TglzTabPosition::glzBottom, {200, 199 - strip}, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.position) << " " << c.point.x() << "," << c.point.y());
        control->setTabPosition(c.position);
        // The canvas starts black, so pixels the body does not paint read as untouched. Masking
        // with 0xFFFFFF compares colour without alpha.
        QImage canvas = skin::newBitmap(control->width(), control->height(), skin::clBlack);
        control->renderBody(canvas);
        EXPECT_EQ(canvas.pixel(c.point) & 0xFFFFFF, c.colour & 0xFFFFFF);
    }
}

TEST_F(PagesFixture, EveryLookPaintsAndGivesItsColours)
{
    auto pages = addPages(6);
    control->resize(180, 120); // with arrows
    // The values 0 to 5 are cast to TglzUIStyle. FromSkinFile without a file theme is expected to
    // take Marine's built-in colours, and Meadow's body colour is white whatever its table says.
    for (int s = 0; s <= 5; ++s) {
        const auto look = static_cast<TglzUIStyle>(s);
        SCOPED_TRACE(skin::styleName(look));
        for (auto position : {TglzTabPosition::glzTop, TglzTabPosition::glzBottom}) {
            control->setTabPosition(position);
            control->setUIStyle(look);
            const TglzUIStyle table = look == TglzUIStyle::FromSkinFile ? TglzUIStyle::Marine : look;
            EXPECT_EQ(control->BorderColor(), skin::GetBuiltinColor(table, skin::item::ControlBorderColor));
            EXPECT_EQ(control->Color(), look == TglzUIStyle::Meadow
                                            ? skin::clWhite
                                            : skin::GetBuiltinColor(table, skin::item::ControlBackgroundColor));
            EXPECT_EQ(pages[0]->Color(), control->Color());
            EXPECT_EQ(control->TopPanel()->UIStyle(), look);
            // Grabbing the whole window paints it in each look and position. Only a non-null
            // result is checked.
            const QImage shot = window->grab().toImage();
            EXPECT_FALSE(shot.isNull());
            QImage strip = skin::newBitmap(control->TopPanel()->width(), control->TopPanel()->height());
            // The right arrow's centre is given as render's point. With six pages at 180 pixels
            // wide, the arrows are expected in every look.
            control->TopPanel()->relayout();
            control->TopPanel()->render(strip, control->TopPanel()->lastLayout().rightArrow.center());
            EXPECT_TRUE(control->TopPanel()->lastLayout().arrowsShown);
        }
    }
}

TEST(PagesFromAWindowDefinition, PagesAreOrderedByTheStoredListAndKeepTheirTabVisible)
{
    QWidget form;
    Ui::PagesTestForm ui;
    // The pages come from a uic-generated form. Their order follows the stored list, and each
    // sheet records its control's name.
    ui.setupUi(&form);
    TglzPageControl* control = ui.spgcntrl1;
    // The form is never shown, so the control is not visible to it.
    EXPECT_FALSE(control->isVisibleTo(&form));
    EXPECT_EQ(control->Pages(), (QStringList{"tsEEPROM", "tsRF", "tsRX", "tsRegister", "tsDevice", "tsSetting"}));
    EXPECT_EQ(control->TopPanel()->Tabs(),
              (QStringList{"EEPROM", "RF", "RX", "EEPROM/RFIC/Register", "Device", "Setting"}));
    for (int i = 0; i < control->PageCount(); ++i) {
        EXPECT_EQ(control->Page(i)->PageIndex(), i);
        EXPECT_EQ(control->Page(i)->PageControlName(), "spgcntrl1");
    }
    // The hidden tab set in the form survives the reordering, both on the sheet and in the strip
    // at index 4.
    EXPECT_FALSE(ui.tsDevice->TabVisible());
    EXPECT_FALSE(control->TopPanel()->TabVisible(4));
    EXPECT_TRUE(ui.tsSetting->TabVisible());
    // The newest page stays active, at its new place.
    EXPECT_EQ(control->ActivePage(), ui.tsRX);
    EXPECT_EQ(control->TabIndex(), 2);
    // Controls on the pages are reachable by name as ever.
    EXPECT_EQ(form.findChild<QPushButton*>("btnSetTX")->parent(), ui.tsSetting);
}

} // namespace
