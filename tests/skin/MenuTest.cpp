// Owner-drawn menu items, the popup menu, the main menu and the frame's menu bar.
#include "skin/BuiltinPictures.h"
#include "skin/MenuDrawing.h"
#include "skin/MenuStyle.h"
#include "skin/SkinDraw.h"
#include "skin/Themes.h"
#include "skin/TglzForm.h"
#include "skin/TglzMainMenu.h"
#include "skin/TglzPopupMenu.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The five built-in looks that each test loops over.
const TglzUIStyle kStyles[] = {TglzUIStyle::Pearl, TglzUIStyle::Meadow, TglzUIStyle::Marine, TglzUIStyle::Amber,
                               TglzUIStyle::Glacier};

TEST(TglzPopupMenu, LookSetsHeightsBarAndColours)
{
    for (TglzUIStyle style : kStyles) {
        TglzPopupMenu menu;
        menu.setUIStyle(style);
        SCOPED_TRACE(skin::styleName(style));
        // Pearl's item and separator heights and its separator colour differ from those of the
        // other looks.
        const bool pearl = style == TglzUIStyle::Pearl;
        const skin::MenuProperties& p = menu.props();
        EXPECT_EQ(p.MenuItemHeight, pearl ? 20 : 21);
        EXPECT_EQ(p.SeparatorHeight, pearl ? 12 : 5);
        EXPECT_EQ(p.BarWidth, 26);
        EXPECT_EQ(p.SeparatorColor, pearl ? skin::clBlack : 0x00848284);
        EXPECT_EQ(p.Color, skin::GetBuiltinColor(style, skin::item::MenuBackgroundColor));
        EXPECT_EQ(p.BarColor, skin::GetBuiltinColor(style, skin::item::MenuBarColor));
        EXPECT_EQ(p.SelectedColor, skin::GetBuiltinColor(style, skin::item::MenuSelectedBackgroundColor));
        // Menus are owner-drawn in every look.
        EXPECT_TRUE(menu.OwnerDraw());
        // Pearl's heights are fixed by its pictures.
        menu.props().setMenuItemHeight(30);
        menu.props().setSeparatorHeight(9);
        // Setting the heights is ignored for Pearl but taken by the other looks.
        EXPECT_EQ(p.MenuItemHeight, pearl ? 20 : 30);
        EXPECT_EQ(p.SeparatorHeight, pearl ? 12 : 9);
    }
}

TEST(MenuDrawing, ItemSizesPerLookUseTheDrawingFont)
{
    for (TglzUIStyle style : kStyles) {
        TglzPopupMenu menu;
        menu.setUIStyle(style);
        // Turning the system font off makes the menu draw with the font named here.
        menu.props().UseSystemFont = false;
        menu.props().FontName = QStringLiteral("DejaVu Sans");
        menu.props().FontSize = 14; // far from the canvas's default font
        const skin::MenuLook look = menu.menuLook();
        skin::MenuItemState item;
        item.caption = QStringLiteral("&Open settings");
        item.shortcut = QStringLiteral("Ctrl+O");
        const QFontMetrics fm(skin::menuItemFont(look));
        const QSize size = skin::measureMenuItem(look, item);
        // The width is the caption's and shortcut's advance in that font plus 26 and 40 more; the
        // height is the look's item height.
        EXPECT_EQ(size.width(), fm.horizontalAdvance(item.caption) + fm.horizontalAdvance(item.shortcut) + 26 + 40);
        EXPECT_EQ(size.height(), look.itemHeight);
        skin::MenuItemState sep;
        sep.caption = QStringLiteral("-");
        // A caption of - marks a separator, which is measured at the separator height.
        EXPECT_EQ(skin::measureMenuItem(look, sep).height(), look.separatorHeight);
        // The menu window asks the shared style, which measures the same way.
        QAction* a = menu.addAction(item.caption);
        a->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
        menu.addSeparator();
        QAction* exit = menu.addAction(QStringLiteral("Exit")); // a trailing separator would collapse
        exit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Q")));
        menu.adjustSize();
        EXPECT_EQ(menu.actionGeometry(a).height(), look.itemHeight);
        EXPECT_EQ(menu.actionGeometry(menu.actions().at(1)).height(), look.separatorHeight);
        // Every item is as wide as the widest measured one, no wider.
        skin::MenuItemState exitItem;
        exitItem.caption = QStringLiteral("Exit");
        // NativeText gives the shortcut as the menu shows it, so this measurement matches the
        // menu's.
        exitItem.shortcut = exit->shortcut().toString(QKeySequence::NativeText);
        // Each item's width equals the wider of the two measured items.
        const int widest = std::max(size.width(), skin::measureMenuItem(look, exitItem).width());
        EXPECT_EQ(menu.actionGeometry(a).width(), widest);
        EXPECT_EQ(menu.actionGeometry(exit).width(), widest);
    }
}

TEST(MenuDrawing, DisabledItemUnderTheMouseKeepsItsBackgroundAndGreyText)
{
    skin::MenuLook look;
    // A hand-built look, independent of any built-in one.
    look.barWidth = 26;
    look.barColor = QColor(0xD6, 0xD3, 0xCE);
    look.color = Qt::white;
    look.selectedColor = QColor(0x44, 0x4A, 0xA0);
    look.selectedBorderColor = look.selectedColor;
    skin::MenuItemState item;
    item.caption = QStringLiteral("Close");
    item.selected = true;
    // The item is selected yet disabled, so the bar and the background must stay instead of the
    // selection colour.
    item.enabled = false;
    QImage img(200, 21, QImage::Format_RGB32);
    img.fill(Qt::red);
    QPainter p(&img);
    skin::drawMenuItem(p, img.rect(), look, item);
    p.end();
    // x 5 lies in the 26-pixel bar and x 190 in the item's background.
    EXPECT_EQ(img.pixel(5, 10), look.barColor.rgb());
    EXPECT_EQ(img.pixel(190, 2), look.color.rgb());
    bool grey = false;
    // Somewhere in the caption area, a pixel of grey 0x808080 must be drawn.
    for (int x = 30; x < 120; ++x)
        for (int y = 0; y < 21; ++y)
            grey |= img.pixel(x, y) == qRgb(0x80, 0x80, 0x80);
    EXPECT_TRUE(grey);

    item.enabled = true;
    img.fill(Qt::red);
    QPainter q(&img);
    skin::drawMenuItem(q, img.rect(), look, item);
    q.end();
    // When the item is enabled, the selection colour covers the bar too.
    EXPECT_EQ(img.pixel(5, 10), look.selectedColor.rgb());
}

TEST(MenuDrawing, SeparatorIsABareLineWhateverItCarries)
{
    skin::MenuLook look;
    look.barWidth = 26;
    look.barColor = QColor(0xD6, 0xD3, 0xCE);
    look.color = Qt::white;
    look.separatorColor = QColor(0x84, 0x82, 0x84);
    skin::MenuItemState sep;
    sep.caption = QStringLiteral("-");
    sep.shortcut = QStringLiteral("Ctrl+X");
    sep.checked = true;
    // The picture is not filled first, so every pixel checked below must have been painted by
    // drawMenuItem.
    QImage img(100, 5, QImage::Format_RGB32);
    QPainter p(&img);
    skin::drawMenuItem(p, img.rect(), look, sep);
    p.end();
    // The line runs on the middle row from x 30 to 97, leaving the 26-pixel bar, 4 pixels after it
    // and 2 at the right end in their own colours.
    EXPECT_EQ(img.pixel(30, 2), look.separatorColor.rgb());
    EXPECT_EQ(img.pixel(97, 2), look.separatorColor.rgb());
    EXPECT_EQ(img.pixel(98, 2), look.color.rgb());
    EXPECT_EQ(img.pixel(29, 2), look.color.rgb());
    EXPECT_EQ(img.pixel(10, 2), look.barColor.rgb());
    // The top row holds only background, so no caption, shortcut or check was drawn.
    for (int x = 30; x < 98; ++x)
        EXPECT_EQ(img.pixel(x, 0), look.color.rgb()) << x;
}

TEST(MenuDrawing, CheckedItemShowsBoxBehindImageOrCheckMark)
{
    skin::MenuLook look;
    look.color = Qt::white;
    look.selectedColor = QColor(0x39, 0x73, 0xC4);
    skin::MenuItemState item;
    item.caption = QStringLiteral("Bind");
    item.checked = true;
    QImage img(120, 21, QImage::Format_RGB32);
    QPainter p(&img);
    skin::drawMenuItem(p, img.rect(), look, item);
    p.end();
    // No image: the check mark (white is its see-through colour), no box.
    EXPECT_NE(img.pixel(2, 1), qRgb(0, 0, 0));
    // Every non-white pixel of the check mark picture must appear at offset (4, 3), and at least
    // one such pixel must exist.
    const QImage mark = skin::toSkinBitmap(skin::builtinPicture(QStringLiteral("MENU_CHECKED")));
    int drawn = 0;
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x) {
            const QRgb m = skin::rgbOf(mark.pixel(x, y));
            const QRgb out = skin::rgbOf(img.pixel(4 + x, 3 + y));
            if (m != 0xFFFFFFu) {
                EXPECT_EQ(out, m) << x << "," << y;
                ++drawn;
            }
        }
    EXPECT_GT(drawn, 0);

    QPixmap icon(16, 16);
    icon.fill(QColor(0, 200, 0));
    // A checked item with an image gets a box behind the image instead of the mark.
    item.image = QIcon(icon);
    img.fill(Qt::white);
    QPainter q(&img);
    skin::drawMenuItem(q, img.rect(), look, item);
    q.end();
    EXPECT_EQ(img.pixel(2, 1), qRgb(0, 0, 0));          // the black frame
    EXPECT_EQ(img.pixel(3, 2), look.selectedColor.rgb()); // its fill
    EXPECT_EQ(img.pixel(10, 10), qRgb(0, 200, 0));     // the image on top
}

TEST(MenuStyle, EachMenuDrawsItsOwnItemsInItsOwnLook)
{
    TglzPopupMenu marine;
    marine.setUIStyle(TglzUIStyle::Marine);
    TglzPopupMenu glacier;
    glacier.setUIStyle(TglzUIStyle::Glacier);
    marine.addAction(QStringLiteral("Marine item"));
    glacier.addAction(QStringLiteral("Glacier item"));
    QMenu* later = glacier.addMenu(QStringLiteral("More"));
    later->addAction(QStringLiteral("Inner"));
    // lookSourceOf gives the menu whose look governs a menu: each menu governs itself, and the
    // submenu added later takes its parent's look.
    EXPECT_EQ(skin::MenuStyle::lookSourceOf(&marine), &marine);
    EXPECT_EQ(skin::MenuStyle::lookSourceOf(&glacier), &glacier);
    EXPECT_EQ(skin::MenuStyle::lookSourceOf(later), &glacier);

    // Samples 3 pixels in from the right end of the first item, past its text, and compares it
    // with each look's built-in colour numbered 21.
    const auto background = [](QMenu& m) {
        m.adjustSize();
        const QImage img = m.grab().toImage();
        const QRect r = m.actionGeometry(m.actions().first());
        return img.pixel(r.right() - 3, r.center().y());
    };
    EXPECT_EQ(background(marine), skin::toQColor(skin::GetBuiltinColor(TglzUIStyle::Marine, 21)).rgb());
    EXPECT_EQ(background(glacier), skin::toQColor(skin::GetBuiltinColor(TglzUIStyle::Glacier, 21)).rgb());
}

// A Pearl frame holding a main menu with File (New, Ctrl+N) and Edit, handed to the frame so that
// it builds a menu bar.
struct MenuWindow {
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    TglzForm* frame;
    TglzMainMenu* menu;
    QMenu* file;
    QMenu* edit;
    QAction* newItem;

    MenuWindow()
    {
        host->resize(400, 300);
        frame = new TglzForm(host.get());
        frame->setUIStyle(TglzUIStyle::Pearl);
        // The menu is a child of the host, not of the frame.
        menu = new TglzMainMenu(host.get());
        file = menu->addMenu(QStringLiteral("&File"));
        newItem = file->addAction(QStringLiteral("&New"));
        newItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        edit = menu->addMenu(QStringLiteral("&Edit"));
        frame->setMenu(menu);
    }
};

TEST(TglzMainMenu, BornInTheFramesLookWithPearlHeights)
{
    MenuWindow w;
    // The menu takes the frame's look when created, with Pearl's fixed heights.
    EXPECT_EQ(w.menu->UIStyle(), TglzUIStyle::Pearl);
    EXPECT_EQ(w.menu->props().MenuItemHeight, 20);
    EXPECT_EQ(w.menu->props().SeparatorHeight, 12);
    EXPECT_EQ(w.menu->props().SeparatorColor, skin::clBlack);
    w.menu->props().setMenuItemHeight(25);
    EXPECT_EQ(w.menu->props().MenuItemHeight, 20);
    // The frame hands its look on.
    w.frame->setUIStyle(TglzUIStyle::Meadow);
    EXPECT_EQ(w.menu->UIStyle(), TglzUIStyle::Meadow);
    // No auto update is turned on, yet the main menu follows the frame's change to Meadow.
    EXPECT_EQ(w.menu->props().MenuItemHeight, 21);
}

TEST(TglzMenuBar, OneButtonPerTopLevelItemInOrder)
{
    MenuWindow w;
    TglzMenuBar* bar = w.frame->MenuBar();
    ASSERT_NE(bar, nullptr);
    // There is one button per top-level menu, in the order added, each to the right of the last.
    ASSERT_EQ(bar->buttons().size(), 2u);
    EXPECT_EQ(bar->buttons()[0].caption, QStringLiteral("&File"));
    EXPECT_EQ(bar->buttons()[1].caption, QStringLiteral("&Edit"));
    EXPECT_LT(bar->buttons()[0].rect.right(), bar->buttons()[1].rect.left());
    // The bar sits directly under the title bar, across the full frame width and 22 pixels high.
    EXPECT_EQ(bar->geometry(), QRect(0, w.frame->TitleBarHeight(), w.frame->width(), 22));
    // Disabling an item greys its button.
    w.edit->menuAction()->setEnabled(false);
    EXPECT_FALSE(bar->buttons()[1].enabled);
    // A new top-level item gets a button; removing the menu removes the bar.
    w.menu->addMenu(QStringLiteral("&Help"));
    EXPECT_EQ(bar->buttons().size(), 3u);
    // Removing the menu removes the bar, so MenuBar returns nullptr.
    w.frame->setMenu(nullptr);
    EXPECT_EQ(w.frame->MenuBar(), nullptr);
}

TEST(TglzMenuBar, DisabledButtonIsDrawnGrey)
{
    MenuWindow w;
    w.frame->setUIStyle(TglzUIStyle::Marine);
    w.edit->menuAction()->setEnabled(false);
    const QImage img = w.frame->MenuBar()->render();
    const QRect r = w.frame->MenuBar()->buttons()[1].rect;
    bool grey = false;
    // The disabled Edit button must contain at least one grey 0x808080 pixel.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            grey |= img.pixel(x, y) == qRgb(0x80, 0x80, 0x80);
    EXPECT_TRUE(grey);
}

TEST(TglzMainMenu, ShortCutRunsTheItemOfTheActiveWindowOnly)
{
    MenuWindow w;
    int runs = 0;
    // Counts how many times the New item runs.
    QObject::connect(w.newItem, &QAction::triggered, [&] { ++runs; });
    auto* field = new QWidget(w.frame);
    field->setFocusPolicy(Qt::StrongFocus);
    w.host->show();
    w.host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.host.get()));
    // Focus is on a plain child of the frame, so the shortcut must work from a focused widget
    // inside the window, not only from the menu.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
    // A disabled item no longer runs on its shortcut.
    w.newItem->setEnabled(false);
    QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
}

} // namespace
