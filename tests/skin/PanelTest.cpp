// Picture panel, group box and progress bar: what they draw and where.
#include "skin/ControlPaint.h"
#include "skin/SkinDraw.h"
#include "skin/TglzButton.h"
#include "skin/TglzCheckBox.h"
#include "skin/TglzGroupBox.h"
#include "skin/TglzImagePanel.h"
#include "skin/TglzProgressBar.h"
#include "skin/TglzFileTheme.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

QImage solid(int w, int h, QRgb c)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(c);
    return i;
}

constexpr QRgb kFill = 0xFFFF0000;         // the bar's picture
constexpr skin::TColor kEmpty = 0x00FF0000; // blue as $00BBGGRR

// Each bar gets a 1 x 10 fill picture and a blue empty colour, with the caption off, so only fill
// columns match kFill.
struct Bar : ::testing::Test {
    QWidget window;
    TglzProgressBar* bar = new TglzProgressBar(&window);
    Bar()
    {
        bar->SetPicture(solid(1, 10, kFill));
        bar->SetColor(kEmpty);
        bar->SetShowCaption(false);
    }
    // Counts the columns on the middle row that show the fill picture.
    int filledColumns()
    {
        const QImage img = bar->Render();
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, img.height() / 2) == kFill;
        return n;
    }
};

TEST_F(Bar, CreatedAsTheLookSays)
{
    // A bar built without a parent shows the defaults: 150 x 12 and the text "50%". Amber then
    // sets its colours.
    TglzProgressBar fresh;
    EXPECT_EQ(fresh.size(), QSize(150, 12));
    EXPECT_EQ(fresh.Text(), QStringLiteral("50%"));
    fresh.setUIStyle(TglzUIStyle::Amber);
    EXPECT_EQ(fresh.Color(), 0x00FBFBFB);
    EXPECT_EQ(fresh.BorderColor(), 0x00000000);
    EXPECT_EQ(fresh.Picture().size(), QSize(1, 10));
}

TEST_F(Bar, TextAndFillForEdgeValues)
{
    struct Case {
        std::int32_t min, max, pos;
        const char* text;
        int columns; // picture columns of the 148 inside the frame
    };
    // Columns are counted out of 148, which is 150 minus the two border columns. Trace {0,100,50}:
    // the fill length is 74, which gives 73 fill columns. Trace {0,2,INT_MAX}: the percentage
    // 2147483647 * 100 / 2 = 107374182350 would not fit in 32 bits.
    const Case cases[] = {
        {0, 20, 0, "0%", 0},       // fill 0 is raised to 1: the picture gets no column
        {0, 20, 30, "150%", 148},  // past Max: the whole bar
        {7, 7, 7, "0%", 0},
        {0, 100, 50, "50%", 73},   // columns 1 to 73: the fill length 74 is the right edge
        {INT_MIN, INT_MAX, 0, "50%", 73},
        {0, 2, INT_MAX, "107374182350%", 148},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bar->SetMin(c.min);
        bar->SetMax(c.max);
        bar->SetPosition(c.pos);
        EXPECT_EQ(bar->Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(filledColumns(), c.columns);
    }
    const QImage img = bar->Render();
    // Column 0 is the frame in the default black border.
    EXPECT_EQ(img.pixel(0, 5) & 0xFFFFFF, 0u) << "the border";
}

TEST_F(Bar, FramedByOnePixelOfBorderColor)
{
    constexpr QRgb kBorder = 0xFF00FF00;
    bar->SetBorderColor(0x0000FF00);
    // At 2 x 2 every pixel is frame. The inner pixels are checked only when the bar is at least 3
    // x 3.
    for (const QSize size : {QSize(150, 12), QSize(900, 20), QSize(2, 2)}) {
        SCOPED_TRACE(size.width());
        bar->resize(size);
        const QImage img = bar->Render();
        const int w = img.width(), h = img.height();
        for (int x = 0; x < w; ++x) {
            EXPECT_EQ(img.pixel(x, 0), kBorder) << x;
            EXPECT_EQ(img.pixel(x, h - 1), kBorder) << x;
        }
        for (int y = 0; y < h; ++y) {
            EXPECT_EQ(img.pixel(0, y), kBorder) << y;
            EXPECT_EQ(img.pixel(w - 1, y), kBorder) << y;
        }
        if (w > 2 && h > 2) {
            EXPECT_NE(img.pixel(1, 1), kBorder);
            EXPECT_NE(img.pixel(w - 2, h - 2), kBorder);
        }
    }
}

TEST_F(Bar, CaptionShownUnlessSmartAtMin)
{
    bar->SetShowCaption(true);
    bar->SetCaptionColor(0x0000FF00);
    // Position 0 here is the bar's minimum, so smart mode hides the caption there. Any higher
    // position shows it again.
    bar->SetPosition(0);
    auto hasCaption = [&] {
        const QImage img = bar->Render();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == 0x00FF00u)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasCaption());
    bar->SetSmartShowCaption(true);
    EXPECT_FALSE(hasCaption());
    bar->SetPosition(10);
    EXPECT_TRUE(hasCaption());
}

TEST_F(Bar, VerticalFillsFromTheBottomAndKeepsShowCaption)
{
    bar->SetOrientation(TglzProgressBar::glzVertical);
    bar->resize(12, 101);
    bar->SetPicture(solid(10, 1, kFill));
    bar->SetMax(100);
    bar->SetPosition(25);
    bar->SetShowCaption(true);
    const QImage img = bar->Render();
    // 25 of 100 fills the lowest quarter of the 101 rows. Row 98 shows the fill, and row 20 near
    // the top does not.
    EXPECT_EQ(img.pixel(5, 98), kFill);
    EXPECT_NE(img.pixel(5, 20), kFill);
    EXPECT_TRUE(bar->ShowCaption()) << "painting must not switch a published property off";
}

// The runs set the progress at every address and word; only a change of what
// the bar shows may cost a repaint.
TEST_F(Bar, RepaintsOnlyWhenItsValuesChange)
{
    // Counts paint events delivered to the bar without blocking them.
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::Paint;
            return false;
        }
    } paints;
    bar->installEventFilter(&paints);
    window.resize(200, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Waits for the first paint, then flushes pending events, so that only paints caused by the
    // setters below are counted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }));
    QCoreApplication::processEvents();
    paints.count = 0;
    // Setting each value to what it already is must never schedule a paint, not even after ten
    // rounds.
    for (int i = 0; i < 10; ++i) {
        bar->SetPosition(bar->Position());
        bar->SetMin(bar->Min());
        bar->SetMax(bar->Max());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(paints.count, 0);
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"Position", [&] { bar->SetPosition(bar->Position() + 1); }},
        {"Min", [&] { bar->SetMin(bar->Min() - 1); }},
        {"Max", [&] { bar->SetMax(bar->Max() + 1); }},
    };
    // Each real change of Position, Min or Max must cost exactly one paint.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        paints.count = 0;
        c.change();
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.count, 1);
    }
}

TEST(GroupBox, ChildAreaAndFrameLine)
{
    QWidget window;
    auto* gb = new TglzGroupBox(&window);
    // A group box is created at 185 x 105. The child area runs from (3, caption height + 5) to
    // (181, 101).
    EXPECT_EQ(gb->size(), QSize(185, 105));
    const int h = gb->CaptionHeight();
    ASSERT_GT(h, 0);
    EXPECT_EQ(gb->contentsRect(), QRect(QPoint(3, h + 5), QPoint(181, 101)));

    gb->SetBorderColor(0x000000FF); // red
    const QRgb red = 0xFFFF0000;
    // The top frame line is drawn at half the caption height plus one.
    const int y = h / 2 + 1;
    // Without a caption the top line is closed.
    QImage img = gb->Render();
    for (int x : {0, 1, 2, 50, 184})
        EXPECT_EQ(img.pixel(x, y), red) << x;
    EXPECT_EQ(img.pixel(0, 104), red);
    EXPECT_EQ(img.pixel(184, 104), red);
    // With one it stops 6 pixels past the caption's end.
    gb->SetCaption(QStringLiteral("Mode"));
    const int tw = QFontMetrics(gb->font()).horizontalAdvance(QStringLiteral("Mode"));
    img = gb->Render();
    // With a caption the line leaves a gap after x = 1. The gap ends so that x = tw + 6 is still
    // empty and x = tw + 7 is red.
    EXPECT_EQ(img.pixel(1, y), red);
    EXPECT_NE(img.pixel(4, y), red);
    EXPECT_NE(img.pixel(tw + 6, y), red) << "the line's end point is left out";
    EXPECT_EQ(img.pixel(tw + 7, y), red);
}

// A see-through control on a group box or an image panel gets, as its parent's
// background, what the widget library renders of the parent there (the parent
// alone, without its children), pixel for pixel.
TEST(GroupBox, ParentBackgroundIsWhatTheParentRenders)
{
    QWidget window;
    window.resize(400, 300);
    auto* gb = new TglzGroupBox(&window);
    gb->setGeometry(10, 10, 200, 120);
    gb->SetCaption(QStringLiteral("Mode"));
    auto* panel = new TglzImagePanel(&window);
    panel->setGeometry(220, 10, 90, 60);
    QImage picture(30, 20, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 8, y * 12, 90));
    panel->SetPicture(picture);
    panel->SetDrawStyle(TglzCustomPanel::glzTile);
    for (QWidget* parent : std::initializer_list<QWidget*>{gb, panel}) {
        for (const bool enabled : {true, false}) {
            parent->setEnabled(enabled);
            // The second rectangle sticks out past the parent's bottom-right. Only the overlap is
            // rendered, and the rest keeps the fill colour on both canvases.
            for (const QRect at : {QRect(4, 2, 60, 24), QRect(parent->width() - 30, parent->height() - 10, 50, 30)}) {
                QWidget control(parent);
                control.setGeometry(at);
                QImage canvas(at.size(), QImage::Format_RGB32);
                canvas.fill(0xFF123456u);
                skin::DrawParentBackground(canvas, &control);
                QImage rendered(at.size(), QImage::Format_RGB32);
                rendered.fill(0xFF123456u);
                const QRect inside = at & parent->rect();
                // The offset maps the overlap's top-left from the parent's coordinates into the
                // canvas. DrawWindowBackground without DrawChildren renders the parent alone.
                parent->render(&rendered, inside.topLeft() - at.topLeft(), QRegion(inside),
                               QWidget::DrawWindowBackground);
                EXPECT_EQ(canvas, rendered) << parent->metaObject()->className() << " at " << at.x() << ","
                                            << at.y() << (enabled ? "" : " disabled");
            }
        }
    }
}

TEST(GroupBox, LookGoesToDirectChildrenOnly)
{
    QWidget window;
    auto* gb = new TglzGroupBox(&window);
    auto* button = new TglzButton(gb);
    auto* inner = new TglzGroupBox(gb);
    auto* deep = new TglzCheckBox(inner);
    auto* plainChild = new QWidget(gb);
    auto* deepInPlain = new TglzCheckBox(plainChild);
    // The look reaches direct children and passes on through a child group box. It does not pass
    // through a plain QWidget, so deepInPlain stays Marine.
    gb->setUIStyle(TglzUIStyle::Meadow);
    EXPECT_EQ(gb->BorderColor(), 0x00686868);
    EXPECT_EQ(gb->palette().color(QPalette::WindowText), skin::toQColor(0x00CF4602));
    EXPECT_EQ(button->UIStyle(), TglzUIStyle::Meadow);
    EXPECT_EQ(inner->UIStyle(), TglzUIStyle::Meadow);
    EXPECT_EQ(deep->UIStyle(), TglzUIStyle::Meadow) << "through the child group box";
    EXPECT_EQ(deepInPlain->UIStyle(), TglzUIStyle::Marine);
}

// Text in a group box is drawn in the look's font colour, the platform's own
// labels' too, and greys with the box when it is disabled, as the box's caption does.
TEST(GroupBox, TextInsideGreysWhenTheBoxIsDisabled)
{
    QWidget window;
    auto* gb = new TglzGroupBox(&window);
    gb->setUIStyle(TglzUIStyle::Meadow);
    auto* label = new QLabel(QStringLiteral("HHH"), gb);
    QFont f = label->font();
    // Without antialiasing every glyph pixel has exactly the text colour, so counting exact
    // matches is reliable.
    f.setStyleStrategy(QFont::NoAntialias);
    label->setFont(f);
    label->adjustSize();
    auto pixels = [&](const QColor& colour) {
        const QImage img = label->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == colour.rgb();
        return n;
    };
    const QColor meadow = skin::toQColor(0x00CF4602);
    const int enabled = pixels(meadow);
    ASSERT_GT(enabled, 0);
    gb->setEnabled(false);
    EXPECT_EQ(pixels(meadow), 0);
    // Disabled, the same number of pixels turn the disabled text colour.
    EXPECT_EQ(pixels(skin::DisabledTextColor), enabled);
}

TEST(GroupBox, RemovedFileThemeTurnsChildrenMarine)
{
    QWidget window;
    auto* gb = new TglzGroupBox(&window);
    auto* button = new TglzButton(gb);
    auto* theme = new TglzFileTheme(&window);
    gb->setUIStyle(TglzUIStyle::Pearl);
    gb->setFileTheme(theme);
    EXPECT_EQ(button->FileTheme(), theme);
    // Deleting the theme clears the group box's pointer and turns the box and its button back to
    // Marine.
    delete theme;
    EXPECT_EQ(gb->FileTheme(), nullptr);
    EXPECT_EQ(gb->UIStyle(), TglzUIStyle::Marine);
    EXPECT_EQ(button->UIStyle(), TglzUIStyle::Marine);
}

TEST(ImagePanel, DrawStylesAndAutoSize)
{
    QWidget window;
    auto* p = new TglzImagePanel(&window);
    p->resize(40, 30);
    QImage pic = solid(10, 10, 0xFF00FF00);
    pic.setPixel(0, 0, 0xFF0000FF);
    p->SetPicture(pic);
    // Normal draws the picture unscaled at (0,0), so (20,20), beyond the 10 x 10 picture, shows
    // the panel colour.
    QImage img = p->Render();
    EXPECT_EQ(img.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(img.pixel(20, 20), skin::toQColor(p->Color()).rgb()) << "normal: unscaled at the origin";
    // Tiling repeats the picture every 10 pixels, so (20,20) is a tile's blue corner.
    p->SetDrawStyle(TglzImagePanel::glzTile);
    img = p->Render();
    EXPECT_EQ(img.pixel(20, 20), 0xFF0000FFu);
    // Stretching 10 x 10 to 40 x 30 scales by 4 and by 3, so the blue corner covers up to (3,2).
    p->SetDrawStyle(TglzImagePanel::glzStretch);
    img = p->Render();
    EXPECT_EQ(img.pixel(3, 2), 0xFF0000FFu);
    EXPECT_EQ(img.pixel(39, 29), 0xFF00FF00u);

    // AutoSize fits the panel to the picture. alClient keeps the size it is given, and alTop keeps
    // the width while taking the picture's height of 7.
    p->SetAutoSize(true);
    EXPECT_EQ(p->size(), QSize(10, 10));
    p->SetAlign(TglzImagePanel::alClient);
    p->resize(40, 30);
    p->SetPicture(solid(5, 5, 0xFF00FF00));
    EXPECT_EQ(p->size(), QSize(40, 30));
    p->SetAlign(TglzImagePanel::alTop);
    p->SetPicture(solid(5, 7, 0xFF00FF00));
    EXPECT_EQ(p->size(), QSize(40, 7));
}

} // namespace
