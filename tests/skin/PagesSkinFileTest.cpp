// The tab strip, page control and combo box read their look from a skin file, and
// fall back to Marine when the file theme goes away.
#include "SkinFileWriter.h"

#include "skin/SkinDraw.h"
#include "skin/TglzComboBox.h"
#include "skin/TglzFileTheme.h"
#include "skin/TglzPageControl.h"
#include "skin/TglzTabControlTopPanel.h"
#include "skin/Themes.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The QRgb constants are opaque colours for the pictures and are compared with pixels directly.
// The TColor constants are written into the file as integers.
constexpr QRgb kActiveTop = 0xFF102030;
constexpr QRgb kActiveBottom = 0xFF405060;
constexpr QRgb kInactive = 0xFF708090;
constexpr QRgb kLine = 0xFFA0B0C0;
constexpr skin::TColor kBorder = 0x00123456;
constexpr skin::TColor kBackground = 0x00ABCDEF;
constexpr skin::TColor kFormBackground = 0x00654321;

// Two 12 x 20 tab frames: the active one has a top and a bottom half, so that a
// turned picture shows.
QImage tabPicture()
{
    // The picture is 24 x 20: the left frame is the active one and the right frame the inactive
    // one.
    QImage image(24, 20, QImage::Format_RGB32);
    QPainter p(&image);
    // The active frame's two halves differ, so a 180-degree turn swaps the colours of the upper
    // and lower rows.
    p.fillRect(0, 0, 12, 10, QColor::fromRgb(kActiveTop));
    p.fillRect(0, 10, 12, 10, QColor::fromRgb(kActiveBottom));
    p.fillRect(12, 0, 12, 20, QColor::fromRgb(kInactive));
    return image;
}

QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class PagesFromSkinFile : public ::testing::Test {
protected:
    // The skin file is written into a temporary directory that lives as long as the fixture. The
    // theme is a child of form, and CanUse must accept the file before any test runs.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("tabs.skn");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        skintest::SkinFileWriter w;
        w.image("TabControlTabImage", tabPicture())
            .image("TabControlBarImage", solid(4, 3, kLine))
            .image("ScrollButtonImage", solid(32, 8, 0xFF000000))
            .integer("ControlBorderColor", kBorder)
            .integer("ControlBackgroundColor", kBackground)
            .integer("FormBackgroundColor", kFormBackground);
        f.write(w.bytes());
        f.close();
        form = std::make_unique<QWidget>();
        theme = new TglzFileTheme(form.get());
        theme->setThemeFile(path);
        ASSERT_TRUE(theme->CanUse());
    }

    QTemporaryDir dir;
    std::unique_ptr<QWidget> form;
    TglzFileTheme* theme = nullptr;
};

TEST_F(PagesFromSkinFile, ThePageControlPaintsTheFilesPicturesAndColours)
{
    auto* control = new TglzPageControl(form.get());
    control->resize(300, 120);
    for (const char* caption : {"", ""}) // empty captions leave the pictures bare
        (new TglzTabSheet(control))->setCaption(caption);
    control->setUIStyle(TglzUIStyle::FromSkinFile);
    control->setFileTheme(theme);
    TglzTabControlTopPanel* strip = control->TopPanel();
    // The strip's height and the control's colours are read from the file once the file theme is
    // set.
    EXPECT_EQ(strip->StripHeight(), 23);
    EXPECT_EQ(control->BorderColor(), kBorder);
    EXPECT_EQ(control->Color(), kBackground);
    EXPECT_EQ(control->Page(0)->Color(), kBackground);

    // The canvas is one strip high. relayout() runs before render so that the tab rectangles fit
    // the current position, and {-1,-1} is the point passed to render.
    auto paint = [&] {
        QImage canvas = skin::newBitmap(300, strip->StripHeight());
        strip->relayout();
        strip->render(canvas, {-1, -1});
        return canvas;
    };
    // The second tab is active: inactive 10..90, active 90..170 one pixel lower.
    QImage top = paint();
    EXPECT_EQ(top.pixel(50, 2), kInactive);
    EXPECT_EQ(top.pixel(130, 3), kActiveTop);
    EXPECT_EQ(top.pixel(130, 18), kActiveBottom);
    // Row 21 lies in the bar under the tabs. At x = 200, past both tabs, the bar picture shows,
    // and column 0 is drawn in the file's border colour.
    EXPECT_EQ(top.pixel(200, 21), kLine);
    EXPECT_EQ(top.pixel(0, 21) & 0xFFFFFF, skin::colorToRgb(kBorder));

    control->setTabPosition(TglzTabPosition::glzBottom);
    QImage bottom = paint();
    // At the bottom the bar is at the top rows. The active frame is drawn turned, so its bottom
    // colour appears above its top colour.
    EXPECT_EQ(bottom.pixel(200, 1), kLine);
    EXPECT_EQ(bottom.pixel(50, 20), kInactive);
    EXPECT_EQ(bottom.pixel(130, 4), kActiveBottom) << "turned by 180 degrees";
    EXPECT_EQ(bottom.pixel(130, 19), kActiveTop);

    // Deleting the theme clears the control's pointer and drops the control and its strip back to
    // Marine and Marine's colours.
    delete theme;
    EXPECT_EQ(control->FileTheme(), nullptr);
    EXPECT_EQ(control->UIStyle(), TglzUIStyle::Marine);
    EXPECT_EQ(strip->UIStyle(), TglzUIStyle::Marine);
    EXPECT_EQ(control->BorderColor(), skin::GetBuiltinColor(TglzUIStyle::Marine, skin::item::ControlBorderColor));
}

TEST_F(PagesFromSkinFile, TheComboBoxTakesItsColoursFromTheFile)
{
    auto* box = new TglzComboBox(form.get());
    box->setUIStyle(TglzUIStyle::FromSkinFile);
    box->setFileTheme(theme);
    EXPECT_EQ(box->BorderColor(), kBorder);
    // The combo box's button takes FormBackgroundColor from the file rather than
    // ControlBackgroundColor.
    EXPECT_EQ(box->ButtonColor(), kFormBackground);
    delete theme;
    EXPECT_EQ(box->UIStyle(), TglzUIStyle::Marine);
    EXPECT_EQ(box->BorderColor(), skin::GetBuiltinColor(TglzUIStyle::Marine, skin::item::ControlBorderColor));
}

} // namespace
