// The frame and its title bar on real (offscreen) windows.
#include "skin/FrameGeometry.h"
#include "skin/SkinDraw.h"
#include "skin/SorryBox.h"
#include "skin/Themes.h"
#include "skin/TglzForm.h"
#include "skin/TglzTitleBar.h"
#include "skin/TglzTitleBarPopupMenu.h"

#include "SkinFileWriter.h"
#include "skin/TglzFileTheme.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Expected built-in values for one look; colours are in the skin's TColor form and are turned into
// pixels with rgb() below.
struct LookCase {
    TglzUIStyle style;
    skin::TColor border;
    int borderWidth;
    skin::TColor color;
    int roundCorner;
    int titleBarHeight;
};

// One row per built-in look; Meadow, for example, has a 3-pixel border, corners rounded by 13 and
// a 26-pixel title bar.
const LookCase kLooks[] = {
    {TglzUIStyle::Pearl, 0x007F7F7F, 1, 0x00E7E7E7, 0, 20},
    {TglzUIStyle::Meadow, 0x00C82C00, 3, 0x00DEEBEF, 13, 26},
    {TglzUIStyle::Marine, 0x00000000, 1, 0x00E8E8E8, 0, 29},
    {TglzUIStyle::Amber, 0x00000000, 1, 0x00FBFBFB, 0, 20},
    {TglzUIStyle::Glacier, 0x00000000, 1, 0x00E7E7E7, 11, 30},
};

// QColor::rgb() yields an opaque QRgb, which is what pixel() returns on the opaque pictures these
// tests compare against.
QRgb rgb(skin::TColor c)
{
    return skin::toQColor(c).rgb();
}

// A window with a frame in look style, buttons as on the main window:
// control box, Close, Maximise (hidden), Minimise.
struct Window {
    // The host owns the frame as a Qt child, so destroying the host destroys the frame too; frame
    // is never deleted on its own.
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    TglzForm* frame = nullptr;

    explicit Window(TglzUIStyle style, QSize size = {400, 300})
    {
        host->resize(size);
        frame = new TglzForm(host.get());
        frame->setUIStyle(style);
        // Index 2 is the maximise button, hidden as on the main window; tests that need it show it
        // again.
        frame->TitleBar()->Buttons().Items(2)->setVisible(false);
        frame->setCaption(QStringLiteral("Pairline"));
    }
};

// Checks each look's properties and the layout they imply: the frame fills the host less the
// margins for its border width, and the title bar spans the frame's full width at the look's
// height.
TEST(TglzForm, LookSetsBorderColourWidthAndMargins)
{
    for (const LookCase& c : kLooks) {
        Window w(c.style);
        SCOPED_TRACE(skin::styleName(c.style));
        EXPECT_EQ(w.frame->BorderColor(), c.border);
        EXPECT_EQ(w.frame->BorderWidth(), c.borderWidth);
        EXPECT_EQ(w.frame->Color(), c.color);
        EXPECT_EQ(w.frame->RoundCorner(), c.roundCorner);
        EXPECT_EQ(w.frame->TitleBarHeight(), c.titleBarHeight);
        EXPECT_EQ(w.frame->geometry(), w.host->rect().marginsRemoved(skin::frameClientMargins(c.borderWidth)));
        EXPECT_EQ(w.frame->TitleBar()->geometry(), QRect(0, 0, w.frame->width(), c.titleBarHeight));
        // The frame removes the platform's own caption and border from the host.
        EXPECT_TRUE(w.host->windowFlags().testFlag(Qt::FramelessWindowHint));
        // New controls on the window are born in the frame's look.
        EXPECT_EQ(skin::GetOwnerFormStyle(w.host.get()), c.style);
    }
}

TEST(TglzForm, BorderBandPixelsPerLook)
{
    for (const LookCase& c : kLooks) {
        Window w(c.style);
        SCOPED_TRACE(skin::styleName(c.style));
        // Sampling at mid-height keeps the side samples on the straight bands, away from the title
        // bar at the top and any rounded corners.
        const QImage img = w.frame->renderFrame();
        const int W = img.width(), H = img.height(), mid = H / 2;
        // Each side band is 3 pixels deep, and its outer borderWidth pixels carry the border
        // colour.
        for (int x = 0; x < c.borderWidth; ++x) {
            EXPECT_EQ(img.pixel(x, mid), rgb(c.border)) << "left " << x;
            EXPECT_EQ(img.pixel(W - 1 - x, mid), rgb(c.border)) << "right " << x;
            EXPECT_EQ(img.pixel(W / 2, H - 1 - x), rgb(c.border)) << "bottom " << x;
        }
        // The remaining pixels up to 3 show the background colour; for Meadow, with borderWidth 3,
        // this loop runs no times.
        for (int x = c.borderWidth; x < 3; ++x) {
            EXPECT_EQ(img.pixel(x, mid), rgb(c.color)) << "left band " << x;
            EXPECT_EQ(img.pixel(W - 1 - x, mid), rgb(c.color)) << "right band " << x;
            EXPECT_EQ(img.pixel(W / 2, H - 1 - x), rgb(c.color)) << "bottom band " << x;
        }
        // The top band continues the title bar's client picture.
        const QImage client = skin::toSkinBitmap(w.frame->TitleBar()->GetClientPicture());
        // Row 1 of the frame at mid-width must match row 1 of the title bar's client picture at
        // its mid-width, compared without alpha.
        EXPECT_EQ(skin::rgbOf(img.pixel(W / 2, 1)), skin::rgbOf(client.pixel(client.width() / 2, 1)));
    }
}

// What the frame panel paints, and what a see-through control on it gets as its
// parent's background, are the composed client picture, pixel for pixel: on a
// window's backing store, when the widget library renders the panel, and for
// controls whose area lies wholly or partly on it.
TEST(TglzForm, ClientPaintIsTheComposedBackground)
{
    for (const LookCase& c : kLooks) {
        // A second, odd host size checks that the match holds when the frame is not the default
        // size.
        for (const QSize size : {QSize(400, 300), QSize(293, 171)}) {
            Window w(c.style, size);
            SCOPED_TRACE(skin::styleName(c.style));
            const QImage client = w.frame->renderClient();
            ASSERT_EQ(client.size(), w.frame->size());
            QImage rendered(w.frame->size(), QImage::Format_RGB32);
            // Filled black first, so any pixel the panel leaves unpainted shows up as a
            // difference.
            rendered.fill(Qt::black);
            // DrawWindowBackground makes the render include the panel's own background, which must
            // equal renderClient exactly.
            w.frame->render(&rendered, QPoint(), QRegion(w.frame->rect()), QWidget::DrawWindowBackground);
            EXPECT_EQ(rendered, client);
            // Three control rectangles: one wholly inside the frame, one hanging past its
            // bottom-right edge, one starting 5 pixels left of it.
            for (const QRect at : {QRect(13, 27, 50, 40), QRect(w.frame->width() - 20, w.frame->height() - 9, 50, 40),
                                   QRect(-5, 60, 31, 17)}) {
                // A stack child of the frame, removed from it again when destroyed at the end of
                // each pass.
                QWidget control(w.frame);
                control.setGeometry(at);
                QImage canvas(at.size(), QImage::Format_RGB32);
                // The odd fill marks pixels that DrawParentBackground leaves alone, which must be
                // exactly those off the frame.
                canvas.fill(0xFF123456u);
                skin::DrawParentBackground(canvas, &control);
                QImage fromClient(at.size(), QImage::Format_RGB32);
                fromClient.fill(0xFF123456u);
                // The expected picture copies only the part of the control that lies on the frame;
                // at (-5, 60, 31, 17) that part is (0, 60, 26, 17), drawn at (5, 0), so columns 0
                // to 4 keep the fill.
                const QRect inside = at & w.frame->rect();
                QPainter(&fromClient).drawImage(inside.topLeft() - at.topLeft(), client.copy(inside));
                EXPECT_EQ(canvas, fromClient) << at.x() << "," << at.y();
            }
        }
    }
}

TEST(TglzForm, CaptionBarStaysOffAfterTheWindowIsRecreated)
{
    Window w(TglzUIStyle::Marine);
    w.host->show();
    // The new flags carry no FramelessWindowHint; the checks below need it set again once the
    // window is shown and its events are processed.
    w.host->setWindowFlags(Qt::Window); // hides the window, as Qt does
    w.host->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.host->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(w.host->isVisible());
}

TEST(TglzForm, WithoutTitleBarTopIsOneBorderLineAndTwoRowsOfColour)
{
    Window w(TglzUIStyle::Glacier);
    // Hiding the title bar drops the corner rounding and title height to 0, even in Glacier, whose
    // look has 11 and 30.
    w.frame->setTitleBarVisible(false);
    EXPECT_EQ(w.frame->RoundCorner(), 0);
    EXPECT_EQ(w.frame->TitleBarHeight(), 0);
    const QImage img = w.frame->renderFrame();
    // Glacier's border is TColor 0 and its background 0x00E7E7E7, so the top reads one border row
    // and then two background rows.
    EXPECT_EQ(img.pixel(200, 0), rgb(0));
    EXPECT_EQ(img.pixel(200, 1), rgb(0x00E7E7E7));
    EXPECT_EQ(img.pixel(200, 2), rgb(0x00E7E7E7));
    // With no rounding, the region keeps the top-left pixel.
    EXPECT_TRUE(w.host->mask().contains(QPoint(0, 0)));
}

TEST(TglzForm, RegionCornersFollowTheLook)
{
    Window meadow(TglzUIStyle::Meadow);
    // Meadow's rounding cuts the top corners out of the region, while the bottom corners and the
    // left edge stay in.
    const QRegion m = meadow.host->mask();
    EXPECT_FALSE(m.contains(QPoint(0, 0)));
    EXPECT_FALSE(m.contains(QPoint(399, 0)));
    EXPECT_TRUE(m.contains(QPoint(6, 6)));
    EXPECT_TRUE(m.contains(QPoint(0, 299)));
    EXPECT_TRUE(m.contains(QPoint(399, 299)));
    EXPECT_TRUE(m.contains(QPoint(0, 150)));

    Window pearl(TglzUIStyle::Pearl);
    // Pearl has no rounding, so its region is the whole 400 by 300 window.
    EXPECT_EQ(pearl.host->mask(), QRegion(0, 0, 400, 300));

    // The region follows the window's size.
    meadow.host->show();
    // After the resize the region is rebuilt for 500 by 200: the new bottom-right pixel is in and
    // the new top-right corner is cut.
    meadow.host->resize(500, 200);
    EXPECT_TRUE(meadow.host->mask().contains(QPoint(499, 199)));
    EXPECT_FALSE(meadow.host->mask().contains(QPoint(499, 0)));
}

TEST(TglzForm, SecondFrameOnOneWindowFails)
{
    Window w(TglzUIStyle::Pearl);
    try {
        // The constructor refuses a second frame on the same window by throwing; new frees the
        // memory when the constructor throws.
        new TglzForm(w.host.get());
        FAIL() << "a second frame was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Sorry, You can create only one TglzForm component in one form!");
    }
    // Counting frame children proves that the refused frame left none behind.
    int frames = 0;
    for (QObject* child : w.host->children())
        frames += skin::isFormFrame(child) ? 1 : 0;
    EXPECT_EQ(frames, 1);
}

TEST(TglzForm, FormPanelCannotBeTheFrame)
{
    Window w(TglzUIStyle::Marine);
    QString shown;
    // The handler catches the sorry box text instead of showing a box; it is reset to nullptr
    // right after, so later code gets the default behaviour.
    skin::setSorryBoxHandler([&](const QString& text) { shown = text; });
    w.frame->setFormPanel(w.frame);
    skin::setSorryBoxHandler(nullptr);
    EXPECT_EQ(shown, QStringLiteral("Sorry, you can't select the Form assign to FormPanel property"));
    EXPECT_EQ(w.frame->FormPanel(), nullptr);

    auto* panel = new QWidget(w.frame);
    w.frame->setFormPanel(panel);
    // A valid panel is placed below Marine's 29-pixel title bar, across the full frame width.
    EXPECT_EQ(panel->geometry(), QRect(0, 29, w.frame->width(), w.frame->height() - 29));
}

TEST(TglzForm, AutoUpdateSubHandsTheLookToChildren)
{
    Window w(TglzUIStyle::Pearl);
    // A child created on the frame starts in the frame's look, Pearl.
    auto* child = new TglzTitleBar(w.frame); // any child that publishes UIStyle and FileTheme
    EXPECT_EQ(child->UIStyle(), TglzUIStyle::Pearl);
    // Without auto update, only the frame's own title bar follows the change.
    w.frame->setUIStyle(TglzUIStyle::Amber);
    EXPECT_EQ(child->UIStyle(), TglzUIStyle::Pearl);
    EXPECT_EQ(w.frame->TitleBar()->UIStyle(), TglzUIStyle::Amber);
    // With auto update on, the next style change reaches the test's own child as well.
    w.frame->setUIStyleAutoUpdateSub(true);
    w.frame->setUIStyle(TglzUIStyle::Glacier);
    EXPECT_EQ(child->UIStyle(), TglzUIStyle::Glacier);
}

// Window geometry is the platform's: the offscreen platform pins a maximised
// window to the screen, so these run on a virtual X display (test_skin_frame_x11).
bool platformPlacesWindows()
{
    // Any platform other than offscreen is taken to place windows.
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

TEST(TglzForm, MaximiseCoversTheWorkAreaWithOffsets)
{
    if (!platformPlacesWindows())
        GTEST_SKIP() << "needs a platform that places windows";
    Window w(TglzUIStyle::Pearl);
    w.host->move(50, 60);
    w.host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.host.get()));
    // The maximised geometry is the work area adjusted by maximisedBounds; qWaitFor polls for up
    // to 2000 ms because the platform may apply it later.
    w.host->showMaximized();
    const QRect bounds = skin::maximisedBounds(skin::GetWorkAreaRect());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.host->geometry() == bounds; }, 2000)) << w.host->geometry().x();
    EXPECT_TRUE(w.host->isMaximized());
    w.host->showNormal();
    // Restoring brings back the 400 by 300 size the window had before.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.host->size() == QSize(400, 300); }, 2000));
}

TEST(TglzForm, WindowCreatedMaximisedRestoresItsStoredBounds)
{
    if (!platformPlacesWindows())
        GTEST_SKIP() << "needs a platform that places windows";
    QWidget host;
    host.setGeometry(100, 120, 320, 240);
    // The window is maximised before the frame exists and before it is shown; the restore below
    // must still return to the geometry set just above.
    host.setWindowState(Qt::WindowMaximized);
    auto* frame = new TglzForm(&host);
    frame->setUIStyle(TglzUIStyle::Amber);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.geometry() == QRect(100, 120, 320, 240); }, 2000));
}

double relativeLuminance(QRgb c)
{
    // Linearises an 8-bit sRGB channel: small values scale linearly, larger ones follow the 2.4
    // power curve.
    const auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    // Weighted sum of the linear channels, from 0 for black to 1 for white.
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // Ratio from 1 (same luminance) up to 21 (black against white: 1.05 / 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast of the caption's pixels against the bar behind them.
double captionContrast(TglzTitleBar* bar)
{
    // Renders the bar with and without its caption, then puts the caption back, so the two
    // pictures differ only where text is drawn.
    const QString caption = bar->Caption();
    const QImage text = bar->render();
    bar->setCaption(QString());
    const QImage plain = bar->render();
    bar->setCaption(caption);
    const skin::TitleBarLayout l = bar->currentLayout();
    // Starts at 1, the contrast of equal colours, so pixels without text never raise it.
    double best = 1.0;
    // Scans all rows, but only the columns between captionLeft and captionRight of the current
    // layout.
    for (int y = 0; y < text.height(); ++y)
        for (int x = l.captionLeft; x < l.captionRight; ++x)
            best = std::max(best, contrast(text.pixel(x, y), plain.pixel(x, y)));
    return best;
}

// An inactive main window's caption is told apart from the active one and
// stays readable on its light title bar.
TEST(TglzTitleBar, InactiveCaptionReadableOnThePearlBar)
{
    Window w(TglzUIStyle::Pearl, QSize(600, 200));
    TglzTitleBar* bar = w.frame->TitleBar();
    bar->setCaption(QStringLiteral("Virelon 2.4GHz RF SoC Manufacture Tool"));
    const double active = captionContrast(bar);
    bar->setFormActive(false);
    const double inactive = captionContrast(bar);
    // The inactive caption must be fainter than the active one yet keep a ratio of at least 3.
    EXPECT_LT(inactive, active);
    EXPECT_GE(inactive, 3.0);
}

TEST(TglzTitleBar, PearlMainWindowLayoutInAFrame)
{
    // Pearl's side margins total 6 pixels, so a 1006-wide host leaves a 1000-wide client.
    Window w(TglzUIStyle::Pearl, QSize(1006, 400)); // client width 1000
    ASSERT_EQ(w.frame->width(), 1000);
    const skin::TitleBarLayout l = w.frame->TitleBar()->currentLayout();
    // Close sits at 980 and Minimise 18 pixels to its left at 962, with Maximise hidden; the
    // control box is at 4 and the caption starts at 26.
    EXPECT_EQ(l.buttonRects[1].topLeft(), QPoint(980, 1));
    EXPECT_EQ(l.buttonRects[3].topLeft(), QPoint(962, 1));
    EXPECT_EQ(l.buttonRects[0].topLeft(), QPoint(4, 1));
    EXPECT_EQ(l.captionLeft, 26);
    // The frame sets the host's minimum width, here 130.
    EXPECT_EQ(w.host->minimumWidth(), 130);
}

TEST(TglzTitleBar, CustomBarKeepsItsLookOnStyleChange)
{
    Window w(TglzUIStyle::Meadow);
    TglzTitleBar* bar = w.frame->TitleBar();
    // A custom bar keeps its pictures and font colour when the frame's look changes, though its
    // UIStyle still follows.
    bar->setCustom(true);
    const QImage left = bar->GetLeftPicture();
    const skin::TColor font = bar->FontColor();
    w.frame->setUIStyle(TglzUIStyle::Pearl);
    EXPECT_EQ(bar->UIStyle(), TglzUIStyle::Pearl);
    EXPECT_EQ(bar->GetLeftPicture(), left);
    EXPECT_EQ(bar->FontColor(), font);
    // Once the bar is no longer custom, applying the look again loads Pearl's values.
    bar->setCustom(false);
    w.frame->setUIStyle(TglzUIStyle::Pearl);
    EXPECT_EQ(bar->FontColor(), skin::clBlack); // Pearl's caption is black
}

TEST(TglzTitleBar, SecondClientSectionAndSecondControlBoxAreRefused)
{
    Window w(TglzUIStyle::Marine);
    QStringList shown;
    // Each refused change shows one sorry box, caught here in order.
    skin::setSorryBoxHandler([&](const QString& text) { shown << text; });
    TglzTitleBar* bar = w.frame->TitleBar();
    bar->Sections().Items(0)->setAlign(TglzTitleBarAlign::glzClient);
    bar->Sections().Items(2)->setAlign(TglzTitleBarAlign::glzClient); // already client: refused too
    bar->Buttons().Items(1)->setButtonType(TglzTitleBarBtnType::glzControlBox);
    skin::setSorryBoxHandler(nullptr);
    // There are three refusals: both section changes and the button type; only the first and third
    // texts are checked.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], QStringLiteral("Sorry, only one section's Align property can be \"glzClient\""));
    EXPECT_EQ(shown[2], QStringLiteral("Sorry, only one button's ButtonType property can be \"glzControlBox\""));
    // Refused changes leave the old values: section 0 stays left aligned and button 1 stays Close.
    EXPECT_EQ(bar->Sections().Items(0)->Align(), TglzTitleBarAlign::glzLeft);
    EXPECT_EQ(bar->Buttons().Items(1)->ButtonType(), TglzTitleBarBtnType::glzClose);
}

TEST(TglzTitleBar, ButtonPicturesFollowTypeAndState)
{
    Window w(TglzUIStyle::Marine);
    TglzTitleBar* bar = w.frame->TitleBar();
    QImage strip;
    // This is Marine's built-in title bar button strip; each button picture must equal one
    // numbered frame cut from it.
    skin::GetBuiltinBitmap(TglzUIStyle::Marine, skin::item::TitleBarButtonImage, &strip);
    const auto frame = [&](int k) { return skin::copyBitmapFrame(skin::toSkinBitmap(strip), 18, k); };
    const TglzTitleBarButton* close = bar->Buttons().Items(1);
    // Close uses frames 16, 17 and 18 for normal, hover and pressed; Minimise (index 3) uses 13
    // and Maximise (index 2) uses 7.
    EXPECT_EQ(skin::toSkinBitmap(close->PicNormal()), frame(16));
    EXPECT_EQ(skin::toSkinBitmap(close->PicMouseOn()), frame(17));
    EXPECT_EQ(skin::toSkinBitmap(close->PicMouseDown()), frame(18));
    EXPECT_EQ(skin::toSkinBitmap(bar->Buttons().Items(3)->PicNormal()), frame(13));
    EXPECT_EQ(skin::toSkinBitmap(bar->Buttons().Items(2)->PicNormal()), frame(7));
    EXPECT_EQ(close->Top(), 2);
}

// Press and release on the title bar of a shown window.
struct ShownWindow : Window {
    ShownWindow()
        : Window(TglzUIStyle::Pearl, QSize(406, 300))
    {
        // The host is 406 wide, so the Pearl client, 6 pixels narrower, is 400 wide.
        host->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    QPoint centreOf(int button) const
    {
        // Takes the centre from the layout as it is now computed, so it follows buttons shown or
        // hidden since the last paint.
        return frame->TitleBar()->currentLayout().buttonRects[static_cast<std::size_t>(button)].center();
    }
};

TEST(TglzTitleBar, ButtonActsOnlyWhenReleasedOnThePressedButton)
{
    ShownWindow w;
    TglzTitleBar* bar = w.frame->TitleBar();
    // Minimise pressed, released on Close: nothing happens.
    QTest::mousePress(bar, Qt::LeftButton, {}, w.centreOf(3));
    // Pressing marks Minimise as the hot button.
    EXPECT_EQ(bar->hotIndex(), 3);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, w.centreOf(1));
    EXPECT_TRUE(w.host->isVisible());
    EXPECT_FALSE(w.host->isMinimized());
    // Close pressed, moved away and back, released on it: the window closes.
    QTest::mousePress(bar, Qt::LeftButton, {}, w.centreOf(1));
    QTest::mouseMove(bar, w.centreOf(3));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, w.centreOf(1));
    // Close hides the host, so it is no longer visible.
    EXPECT_FALSE(w.host->isVisible());
}

TEST(TglzTitleBar, OnlyThePressedButtonLooksPressed)
{
    ShownWindow w;
    TglzTitleBar* bar = w.frame->TitleBar();
    const QRect close = bar->currentLayout().buttonRects[1];
    // Returns the Close button's area as the bar currently draws it.
    const auto closeAsDrawn = [&] { return bar->render().copy(close); };
    QTest::mouseMove(bar, w.centreOf(1));
    const QImage hover = closeAsDrawn();
    QTest::mousePress(bar, Qt::LeftButton, {}, w.centreOf(1));
    const QImage down = closeAsDrawn();
    QTest::mouseMove(bar, w.centreOf(3));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, w.centreOf(3)); // nothing acts
    // Pressing must change the picture, or the later checks would prove nothing.
    ASSERT_NE(hover, down);
    // Minimise held down and the mouse slid onto Close: releasing there does
    // nothing, so Close must not show its pressed picture.
    QTest::mousePress(bar, Qt::LeftButton, {}, w.centreOf(3));
    QTest::mouseMove(bar, w.centreOf(1));
    // The hot index moves to Close, but because the press began elsewhere its picture stays the
    // hover one.
    EXPECT_EQ(bar->hotIndex(), 1);
    EXPECT_NE(closeAsDrawn(), down);
    EXPECT_EQ(closeAsDrawn(), hover);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, w.centreOf(1));
    EXPECT_TRUE(w.host->isVisible());
}

TEST(TglzTitleBar, HitTestFollowsTheLayoutNotThePaint)
{
    ShownWindow w;
    TglzTitleBar* bar = w.frame->TitleBar();
    // Showing the maximise button moves Minimise left without a paint in between.
    bar->Buttons().Items(2)->setVisible(true);
    const QPoint minimise = w.centreOf(3);
    // buttonAt already uses the new layout: Minimise's new centre maps to index 3.
    EXPECT_EQ(bar->buttonAt(minimise), 3);
    QTest::mousePress(bar, Qt::LeftButton, {}, minimise);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, minimise);
    EXPECT_TRUE(w.host->isMinimized());
}

TEST(TglzTitleBar, DoubleClickMaximisesOnlyWithAVisibleMaximiseButton)
{
    ShownWindow w;
    TglzTitleBar* bar = w.frame->TitleBar();
    // A point on the caption, clear of the buttons in a 400-wide bar whose caption starts at 26.
    const QPoint caption(150, 8);
    // Double-clicking maximises only with the maximise button visible, and it is still hidden
    // here.
    QTest::mouseDClick(bar, Qt::LeftButton, {}, caption);
    EXPECT_FALSE(w.host->isMaximized());
    bar->Buttons().Items(2)->setVisible(true);
    QTest::mouseDClick(bar, Qt::LeftButton, {}, caption);
    EXPECT_TRUE(w.host->isMaximized());
    QTest::mouseDClick(bar, Qt::LeftButton, {}, w.centreOf(0)); // the control box closes
    EXPECT_FALSE(w.host->isVisible());
}

TEST(TglzTitleBar, CustomAndHelpButtonsRaiseTheirEvents)
{
    ShownWindow w;
    TglzTitleBar* bar = w.frame->TitleBar();
    // Add appends the button as index 4, after the four built in.
    TglzTitleBarButton* help = bar->Buttons().Add();
    help->setButtonType(TglzTitleBarBtnType::glzHelp);
    int helpIndex = -1;
    // The callback gets the bar and the clicked button's index.
    bar->OnHelpBtnClick = [&](TglzTitleBar* sender, int index) {
        EXPECT_EQ(sender, bar);
        helpIndex = index;
    };
    QTest::mouseClick(bar, Qt::LeftButton, {}, w.centreOf(4));
    EXPECT_EQ(helpIndex, 4);
}

TEST(TglzTitleBarPopupMenu, ItemsEnabledByVisibleButtons)
{
    struct Case {
        bool close, max, min;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, true}, {false, true, false}};
    for (const Case& c : cases) {
        Window w(TglzUIStyle::Amber);
        TglzTitleBar* bar = w.frame->TitleBar();
        bar->Buttons().Items(1)->setVisible(c.close);
        bar->Buttons().Items(2)->setVisible(c.max);
        bar->Buttons().Items(3)->setVisible(c.min);
        TglzTitleBarPopupMenu* menu = bar->SystemMenu();
        // updateItems reads the button visibility set just above.
        menu->updateItems();
        EXPECT_EQ(menu->minimizeItem()->isEnabled(), c.min);
        EXPECT_EQ(menu->maximizeItem()->isEnabled(), c.max);
        EXPECT_EQ(menu->closeItem()->isEnabled(), c.close);
        EXPECT_EQ(menu->minimizeItem()->text(), QStringLiteral("Mi&nimize"));
        EXPECT_EQ(menu->maximizeItem()->text(), QStringLiteral("Ma&ximize/Restore"));
        EXPECT_EQ(menu->closeItem()->text(), QStringLiteral("&Close"));
        // The menu takes its bar's look.
        EXPECT_EQ(menu->UIStyle(), TglzUIStyle::Amber);
    }
}

TEST(TglzForm, AltSpaceOpensOnlyTheActiveWindowsSystemMenu)
{
    Window a(TglzUIStyle::Pearl);
    Window b(TglzUIStyle::Meadow);
    b.host->show();
    // b is shown first, then a is shown and activated, so a holds focus when Alt+Space is sent.
    a.host->show();
    a.host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.host.get()));
    QTest::keyClick(a.frame, Qt::Key_Space, Qt::AltModifier);
    TglzTitleBarPopupMenu* menuA = a.frame->TitleBar()->SystemMenu();
    TglzTitleBarPopupMenu* menuB = b.frame->TitleBar()->SystemMenu();
    EXPECT_TRUE(menuA->isVisible());
    EXPECT_FALSE(menuB->isVisible());
    // Hidden again, so the next check starts with both menus closed.
    menuA->hide();
    // A key sent to the inactive window is not taken by any frame.
    QTest::keyClick(b.frame, Qt::Key_Space, Qt::AltModifier);
    EXPECT_FALSE(menuA->isVisible());
    EXPECT_FALSE(menuB->isVisible());
}

} // namespace

namespace {

// A skin file with side and bottom pictures: the bands widen and the right side
// shows the left picture turned half round.
TEST(TglzForm, SkinFileSidePicturesWidenTheBands)
{
    QImage side(8, 40, QImage::Format_RGB32);
    for (int y = 0; y < side.height(); ++y)
        for (int x = 0; x < side.width(); ++x)
            side.setPixel(x, y, qRgb(10 * x, 5 * y, 200));
    QImage bottom(30, 6, QImage::Format_RGB32);
    bottom.fill(qRgb(0, 120, 0));
    QImage title(60, 30, QImage::Format_RGB32);
    title.fill(qRgb(40, 40, 160));
    skintest::SkinFileWriter file;
    // Builds a skin file in memory, with plain integers and images under the keys the file theme
    // reads.
    file.integer("FormBorderColor", 0x000000FF)
        .integer("FormBorderWidthInt", 1)
        .integer("FormBackgroundColor", 0x00E0E0E0)
        .integer("FormRoundCornerInt", 0)
        .image("FormLeftBorderImage", side)
        .image("FormBottomBorderImage", bottom)
        .image("TitleBarLeftImage", title)
        .image("TitleBarRightImage", title)
        .image("TitleBarClientImage", title);
    // The file lives in a temporary folder that is removed at the end of the test.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("side.skn"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file.bytes());
    out.close();

    Window w(TglzUIStyle::Marine);
    auto* theme = new TglzFileTheme(w.host.get());
    theme->setThemeFile(path);
    // The theme must have loaded the file before the frame can use it.
    ASSERT_TRUE(theme->CanUse());
    w.frame->setFileTheme(theme);
    // FromSkinFile switches the frame to the attached file theme's values.
    w.frame->setUIStyle(TglzUIStyle::FromSkinFile);
    EXPECT_EQ(w.frame->SideWidth(), 8);
    // 9 and 7 are one more than the side picture's width of 8 and the bottom picture's height of
    // 6; the top stays 3.
    EXPECT_EQ(w.frame->clientMargins(), QMargins(9, 3, 9, 7));
    EXPECT_EQ(w.frame->geometry(), w.host->rect().marginsRemoved(QMargins(9, 3, 9, 7)));
    EXPECT_EQ(w.frame->Color(), 0x00E0E0E0);
    const QImage img = w.frame->renderFrame();
    const int th = w.frame->TitleBarHeight();
    // Left: the picture stretched down the side below the title bar; right: the
    // same turned half round. Row 160 maps to source row (160 - th) * 40 / (294 - th).
    const int row = (160 - th) * 40 / (294 - th);
    EXPECT_EQ(skin::rgbOf(img.pixel(0, 160)), skin::rgbOf(side.pixel(0, row)));
    EXPECT_EQ(skin::rgbOf(img.pixel(7, 160)), skin::rgbOf(side.pixel(7, row)));
    // Turned half round, source column 0 lands on the outermost right pixel 399 and column 7 on
    // 392, with rows mirrored as 39 - row.
    EXPECT_EQ(skin::rgbOf(img.pixel(399, 160)), skin::rgbOf(side.pixel(0, 39 - row)));
    EXPECT_EQ(skin::rgbOf(img.pixel(392, 160)), skin::rgbOf(side.pixel(7, 39 - row)));
    EXPECT_EQ(skin::rgbOf(img.pixel(200, 299)), 0x007800u); // the bottom picture

    // Removing the file theme drops the frame to Marine and the plain bands.
    delete theme;
    // The frame notices the theme's deletion: its FileTheme goes null and its look is Marine
    // again.
    EXPECT_EQ(w.frame->UIStyle(), TglzUIStyle::Marine);
    EXPECT_EQ(w.frame->FileTheme(), nullptr);
    EXPECT_EQ(w.frame->SideWidth(), 0);
    // Marine's plain margins are 3 on the left, top and right and 2 at the bottom.
    EXPECT_EQ(w.frame->clientMargins(), QMargins(3, 3, 3, 2));
}

} // namespace
