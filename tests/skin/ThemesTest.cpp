/*
 * Checks the built-in look tables looked up by style and item index, the conversion between stored
 * colours and QColor, and the rule that decides when a skin file theme replaces a built-in look.
 * It then checks how a skinned control takes its owner window's look at creation, rereads its
 * items whenever the look or file theme changes, and falls back to Marine when the theme goes
 * away. Small QWidget subclasses publish the UIStyle and FileTheme properties through Qt's
 * property system so the theme code can find and set them.
 */
#include "SkinFileWriter.h"

#include "skin/SkinDraw.h"
#include "skin/SkinnedControl.h"
#include "skin/TglzFileTheme.h"
#include "skin/Themes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace skin;

// A style or index with no table entry answers -1 with kind Int, as styles 0, 6, 128 and 255 and
// indexes 0 and 49 show.
TEST(BuiltinItems, LookupTable)
{
    struct Case { int style; int index; ThemeItemKind kind; std::int32_t value; };
    const Case cases[] = {
        {1, item::FormMinWidthInt, ThemeItemKind::Int, 130},
        {5, item::FormMinWidthInt, ThemeItemKind::Int, 270},
        {2, item::FormBorderColor, ThemeItemKind::Color, 0x00C82C00},
        {2, item::FormBorderWidthInt, ThemeItemKind::Int, 3},
        {3, item::MenuSelectedBackgroundColor, ThemeItemKind::Color, 0x00A04A44},
        {4, item::TitleBarButtonTransparentBool, ThemeItemKind::Bool, 1},
        {3, item::TitleBarButtonTransparentBool, ThemeItemKind::Bool, 0},
        {5, item::TitleBarButtonRightOffsetInt, ThemeItemKind::Int, -3},
        {1, item::ButtonImage, ThemeItemKind::Image, 1},
        {1, item::TitleBarMinimizedImage, ThemeItemKind::Image, 0},
        {5, item::MenuMenuBarColor, ThemeItemKind::Color, 0x00E7E7E7},
        {129, item::FormMinWidthInt, ThemeItemKind::Int, 130},   // top bit ignored: Pearl
        {133, item::FormRoundCornerInt, ThemeItemKind::Int, 11}, // Glacier
        {0, item::FormMinWidthInt, ThemeItemKind::Int, -1},      // FromSkinFile
        {6, item::FormMinWidthInt, ThemeItemKind::Int, -1},
        {128, item::FormMinWidthInt, ThemeItemKind::Int, -1},
        {255, item::FormMinWidthInt, ThemeItemKind::Int, -1},
        {3, 0, ThemeItemKind::Int, -1},
        {3, 49, ThemeItemKind::Int, -1},
    };
    for (const auto& c : cases) {
        // Starts at Bool so that every case, including those expecting Int, proves the lookup
        // wrote the kind.
        ThemeItemKind kind = ThemeItemKind::Bool;
        EXPECT_EQ(GetBuiltinItem(c.style, c.index, kind), c.value) << c.style << "/" << c.index;
        EXPECT_EQ(kind, c.kind) << c.style << "/" << c.index;
    }
}

// A kind mismatch gives -1 for ints, 0 for colours and false for bools, and a non-image item has
// an empty picture name.
TEST(BuiltinItems, TypedGettersGiveNeutralValuesOnKindMismatch)
{
    EXPECT_EQ(GetBuiltinInt(TglzUIStyle::FromSkinFile, 13), -1);
    EXPECT_EQ(GetBuiltinColor(TglzUIStyle::Marine, 13), 0);
    EXPECT_EQ(GetBuiltinInt(TglzUIStyle::Glacier, 13), 270);
    EXPECT_EQ(GetBuiltinInt(TglzUIStyle::Marine, item::FormBackgroundColor), -1);
    EXPECT_FALSE(GetBuiltinBool(TglzUIStyle::Pearl, item::FormMinWidthInt));
    EXPECT_TRUE(GetBuiltinBool(TglzUIStyle::Pearl, item::ButtonTransparentBool));
    EXPECT_FALSE(GetBuiltinBool(TglzUIStyle::FromSkinFile, item::ButtonTransparentBool));
    EXPECT_EQ(GetBuiltinColor(TglzUIStyle::Meadow, item::ControlFontColor), 0x00CF4602);
    EXPECT_EQ(builtinPictureName(TglzUIStyle::Amber, item::ScrollButtonImage), "MORE_SCROLLBUTTON");
    EXPECT_EQ(builtinPictureName(TglzUIStyle::Amber, item::FormMinWidthInt), "");
}

TEST(BuiltinItems, BitmapGettersLeaveUntouchedOrCutFrames)
{
    QImage b;
    // The whole picture is 54 by 21 and the cut frame is 18 by 21, a third of its width; the frame
    // must equal copyBitmapFrame applied to the uncut picture.
    GetBuiltinBitmap(TglzUIStyle::Meadow, item::ButtonImage, &b, 3, 2);
    EXPECT_EQ(b.size(), QSize(18, 21));
    QImage whole;
    GetBuiltinBitmap(TglzUIStyle::Meadow, item::ButtonImage, &whole, 0, 0);
    EXPECT_EQ(whole.size(), QSize(54, 21));
    EXPECT_EQ(b, copyBitmapFrame(whole, 3, 2));

    const QImage marker = newBitmap(3, 3, clRed);
    // The target must stay unchanged when there is no built-in table, when the item is not an
    // image, or when the style has no picture for that image item.
    for (auto [style, index] : {std::pair{TglzUIStyle::FromSkinFile, int(item::ButtonImage)},
                                 std::pair{TglzUIStyle::Pearl, int(item::FormMinWidthInt)},
                                 std::pair{TglzUIStyle::Pearl, int(item::FormLeftBorderImage)}}) {
        QImage kept = marker;
        LoadBuiltinBitmap(style, index, &kept);
        EXPECT_EQ(kept, marker);
    }
    // Only checks that a null target is accepted without a crash.
    GetBuiltinBitmap(TglzUIStyle::Pearl, item::ButtonImage, nullptr, 3, 1); // no bitmap: nothing
}

TEST(Colors, ConvertedInOnePlace)
{
    // Stored colours keep red in the low byte, so 0x000000FF is pure red and 0x00C82C00 has blue
    // 0xC8.
    EXPECT_EQ(toQColor(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(0x00C82C00), QColor(0x00, 0x2C, 0xC8));
    EXPECT_EQ(fromQColor(QColor(0x39, 0x73, 0xC4)), 0x00C47339);
    EXPECT_EQ(toQColor(-1), QColor(0, 0, 0));
    EXPECT_TRUE(toQColor(clBtnFace).isValid());
}

// A file theme is used only for FromSkinFile with a theme that can be used; without one,
// FromSkinFile falls back to Marine, and any built-in style passes through unchanged.
TEST(UsingFileTheme, DecisionTable)
{
    TglzFileTheme unloaded;
    QTemporaryDir dir;
    const QString path = dir.filePath("loaded.skn");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(skintest::SkinFileWriter().integer("FormMinWidthInt", 1).bytes());
    }
    TglzFileTheme loaded;
    loaded.setThemeFile(path);
    ASSERT_TRUE(loaded.CanUse());
    struct Case { const TglzFileTheme* theme; TglzUIStyle ui; bool answer; TglzUIStyle style; };
    const Case cases[] = {
        {nullptr, TglzUIStyle::Pearl, false, TglzUIStyle::Pearl},
        {&unloaded, TglzUIStyle::Amber, false, TglzUIStyle::Amber},
        {&loaded, TglzUIStyle::Glacier, false, TglzUIStyle::Glacier}, // a built-in look wins over a file
        {nullptr, TglzUIStyle::FromSkinFile, false, TglzUIStyle::Marine},
        {&unloaded, TglzUIStyle::FromSkinFile, false, TglzUIStyle::Marine},
        {&loaded, TglzUIStyle::FromSkinFile, true, TglzUIStyle::FromSkinFile},
    };
    for (const auto& c : cases) {
        // Starts at a value that cases 1 and 2 must overwrite.
        TglzUIStyle style = TglzUIStyle::Glacier;
        EXPECT_EQ(UsingFileTheme(c.theme, c.ui, style), c.answer);
        EXPECT_EQ(style, c.style);
    }
}

namespace {

// A stand-in for the window frame: marks itself and publishes UIStyle.
class FakeFrame : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
public:
    // markFormFrame is what lets GetOwnerFormStyle recognise this widget as the window frame.
    explicit FakeFrame(QWidget* host, TglzUIStyle s) : QWidget(host), style_(s) { markFormFrame(this); }
    TglzUIStyle UIStyle() const { return style_; }
    void setUIStyle(TglzUIStyle s) { style_ = s; }

private:
    TglzUIStyle style_;
};

class ProbeControl : public QWidget, public SkinnedControl {
    Q_OBJECT
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)
public:
    // initLook reads the owner's look right away, which is why one change is already counted after
    // construction.
    explicit ProbeControl(QWidget* owner = nullptr) : QWidget(owner), SkinnedControl(this) { initLook(owner); }
    int lookChanges = 0;
    // -2 marks that UIStyleChanged has not run yet, apart from -1 and real colours.
    TColor border = -2;

protected:
    void UIStyleChanged() override
    {
        ++lookChanges;
        border = readColor(item::ControlBorderColor);
    }
};

// Publishes only UIStyle.
class HalfControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
public:
    using QWidget::QWidget;
    TglzUIStyle UIStyle() const { return s; }
    void setUIStyle(TglzUIStyle v) { s = v; }
    TglzUIStyle s = TglzUIStyle::Glacier;
};

} // namespace

TEST(OwnerFormStyle, FirstFrameOfTheOwnersWindow)
{
    QWidget window;
    // A window with no marked frame, and a null owner, both give Marine.
    EXPECT_EQ(GetOwnerFormStyle(&window), TglzUIStyle::Marine);
    EXPECT_EQ(GetOwnerFormStyle(nullptr), TglzUIStyle::Marine);
    QWidget plain(&window);
    // Two frames in one window: the first one created wins, and the unmarked plain child is
    // ignored.
    auto* frame = new FakeFrame(&window, TglzUIStyle::Amber);
    new FakeFrame(&window, TglzUIStyle::Glacier);
    EXPECT_EQ(GetOwnerFormStyle(&window), TglzUIStyle::Amber);
    // A control deeper in the window takes the window's look; so does a plain QObject owner.
    QWidget panel(frame);
    EXPECT_EQ(GetOwnerFormStyle(&panel), TglzUIStyle::Amber);
    QObject component(&window);
    EXPECT_EQ(GetOwnerFormStyle(&component), TglzUIStyle::Amber);
    // A QObject with no parent reaches no window, so it gives the default Marine.
    QObject loose;
    EXPECT_EQ(GetOwnerFormStyle(&loose), TglzUIStyle::Marine);
}

TEST(LookProtocol, BornWithTheOwnerWindowsLookAndReReadsOnChange)
{
    QWidget window;
    auto* frame = new FakeFrame(&window, TglzUIStyle::Amber);
    auto* control = new ProbeControl(frame);
    EXPECT_EQ(control->UIStyle(), TglzUIStyle::Amber);
    EXPECT_EQ(control->lookChanges, 1);

    control->setUIStyle(TglzUIStyle::Meadow);
    // Each setUIStyle reruns UIStyleChanged, so border holds the new style's control border
    // colour.
    EXPECT_EQ(control->border, 0x00686868);
    control->setUIStyle(TglzUIStyle::FromSkinFile); // no file theme: Marine's values
    EXPECT_EQ(control->border, 0x00000000);

    ProbeControl orphan;
    EXPECT_EQ(orphan.UIStyle(), TglzUIStyle::Marine);
}

TEST(LookProtocol, RemovedFileThemeDropsToMarine)
{
    QWidget window;
    auto* theme = new TglzFileTheme(&window);
    auto* control = new ProbeControl(&window);
    control->setUIStyle(TglzUIStyle::Glacier);
    const int before = control->lookChanges;
    // Set through the meta-object, as the theme code does, not through a direct call.
    control->setProperty("FileTheme", QVariant::fromValue(theme));
    EXPECT_EQ(control->FileTheme(), theme);
    EXPECT_EQ(control->lookChanges, before + 1); // setting FileTheme re-applies UIStyle
    // The theme was never loaded, so the built-in Glacier look stays.
    EXPECT_EQ(control->UIStyle(), TglzUIStyle::Glacier);
    // Deleting the theme must clear the control's pointer and drop its look to Marine.
    delete theme;
    EXPECT_EQ(control->FileTheme(), nullptr);
    EXPECT_EQ(control->UIStyle(), TglzUIStyle::Marine);
}

TEST(ApplyThemeToChildren, OnlyDirectChildrenPublishingBoth)
{
    QWidget parent;
    auto* full = new ProbeControl(&parent);
    auto* half = new HalfControl(&parent);
    // Created under full, not under parent, so it must keep the Marine it took at creation.
    auto* grandchild = new ProbeControl(full);
    TglzFileTheme theme;
    ApplyThemeToChildren(&parent, TglzUIStyle::Meadow, &theme);
    EXPECT_EQ(full->UIStyle(), TglzUIStyle::Meadow);
    EXPECT_EQ(full->FileTheme(), &theme);
    // HalfControl lacks FileTheme, so its style stays at its default, Glacier.
    EXPECT_EQ(half->s, TglzUIStyle::Glacier);
    EXPECT_EQ(grandchild->UIStyle(), TglzUIStyle::Marine);
    // A null theme is passed on as well, clearing the theme the children held.
    ApplyThemeToChildren(&parent, TglzUIStyle::Pearl, nullptr);
    EXPECT_EQ(full->FileTheme(), nullptr);
    EXPECT_EQ(full->UIStyle(), TglzUIStyle::Pearl);
    EXPECT_TRUE(HasProperty(full, "FileTheme"));
    EXPECT_FALSE(HasProperty(half, "FileTheme"));
    // A null object has no properties.
    EXPECT_FALSE(HasProperty(nullptr, "UIStyle"));
}

#include "ThemesTest.moc"
