// Combo boxes: item strings of the image combo box, OnChange only on a choice by
// the user, the owner-drawn item height, the themed frame and every look painted.
#include "skin/ImageComboItem.h"
#include "skin/ImageList.h"
#include "skin/LanguageFlags.h"
#include "skin/SkinDraw.h"
#include "skin/TVrlImageComboBox.h"
#include "skin/TglzComboBox.h"
#include "skin/Themes.h"

#include "ui_PagesTestForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drops the alpha byte, so sampled pixels compare with colour values whatever alpha the image
// holds.
QRgb rgb(QRgb pixel)
{
    return pixel & 0xFFFFFFu;
}

// Turns a skin colour into the same alpha-free form that rgb() gives for sampled pixels.
QRgb rgbOfColor(skin::TColor colour)
{
    return skin::colorToRgb(colour);
}

TEST(ImageComboItem, SplitsTextAndPictureIndexAtTheFirstBar)
{
    struct Case {
        const char* item;
        const char* text;
        int image;
    };
    // Text ends at the first bar, and the rest must be a whole number. With no bar, the picture is
    // 0. Anything after the bar that is not a non-negative int, including a number past int's
    // range, gives -1.
    const Case cases[] = {
        {"|2", "", 2},
        {"English|0", "English", 0},
        {"no bar at all", "no bar at all", 0},
        {"", "", 0},
        {"two|bars|1", "two", -1}, // "bars|1" is no number: no picture
        {"trailing|", "trailing", -1},
        {"x|abc", "x", -1},
        {"x|-1", "x", -1},
        {"x|99", "x", 99},         // past the list: the painter draws no picture
        {"x|99999999999", "x", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const skin::ImageComboItem item = skin::parseImageComboItem(QString::fromUtf8(c.item));
        EXPECT_EQ(item.text, QString::fromUtf8(c.text));
        EXPECT_EQ(item.imageIndex, c.image);
    }
}

class LanguageCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list is sized to the language pictures and filled with the three of them. The combo
        // itself gets no image list here; the tests that need one set it.
        flags = std::make_unique<skin::ImageList>(skin::kLanguagePictureWidth, skin::kLanguagePictureHeight);
        skin::addLanguagePictures(*flags);
        combo = std::make_unique<TVrlImageComboBox>();
        combo->addItems({"|0", "|1", "|2"});
    }

    // The item painted alone into a white-on-black 120 x 18 canvas.
    QImage paintItem(int index)
    {
        // The canvas starts black, so any area the tests find white must have been painted by
        // drawItem itself.
        QImage canvas = skin::newBitmap(120, 18, skin::clBlack);
        QPainter painter(&canvas);
        combo->drawItem(painter, index, canvas.rect(), {});
        return canvas;
    }

    // flags is declared before combo, so combo is destroyed first and never outlives the list
    // during teardown.
    std::unique_ptr<skin::ImageList> flags;
    std::unique_ptr<TVrlImageComboBox> combo;
};

TEST_F(LanguageCombo, LanguagePicturesAreThreeDistinctPicturesOfTheListSize)
{
    ASSERT_EQ(flags->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const QImage picture = skin::languagePicture(i);
        // Each picture has the list's size, 63 x 14.
        EXPECT_EQ(picture.size(), QSize(63, 14));
        int ink = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ink += rgb(picture.pixel(x, y)) != 0xFFFFFFu;
        // At least 60 non-white pixels, so no picture is blank. The loop below checks that no two
        // pictures are equal.
        EXPECT_GT(ink, 60) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(picture, skin::languagePicture(j));
    }
    // Indexes outside 0 to 2 yield a null image.
    EXPECT_TRUE(skin::languagePicture(3).isNull());
    EXPECT_TRUE(skin::languagePicture(-1).isNull());
}

TEST_F(LanguageCombo, ItemsArePaintedAsPictureThenTextAndBadIndexesDrawNoPicture)
{
    combo->setImageList(flags.get());
    combo->clear();
    combo->addItems({"|1", "Text", "x|7", "two|bars|1", "x|"});
    // The picture is drawn at the left edge, at row 2, which centres 14 rows in 18.
    const QRect pictureArea(0, 2, 63, 14);

    auto pictureDrawn = [&](const QImage& canvas, int image) {
        return canvas.copy(pictureArea).convertToFormat(QImage::Format_RGB32) ==
               flags->Image(image).convertToFormat(QImage::Format_RGB32);
    };
    auto allWhite = [](const QImage& canvas, const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (rgb(canvas.pixel(x, y)) != 0xFFFFFFu)
                    return false;
        return true;
    };
    // The text area starts at column 67, four columns right of the picture's 63, and runs to the
    // 120-pixel edge.
    const QRect textArea(67, 0, 53, 18);

    const QImage picture1 = paintItem(0);
    EXPECT_TRUE(pictureDrawn(picture1, 1));
    EXPECT_TRUE(allWhite(picture1, textArea)) << "no text after the bar";

    const QImage textOnly = paintItem(1);
    // "Text" has no bar, so it parses to picture 0, which is drawn.
    EXPECT_TRUE(pictureDrawn(textOnly, 0)) << "no bar: picture 0";
    EXPECT_FALSE(allWhite(textOnly, textArea));

    // Items 2 to 4 are "x|7" (past the three pictures), "two|bars|1" and "x|" (both -1). None of
    // them draws a picture, but each still draws its text.
    for (int index : {2, 3, 4}) {
        SCOPED_TRACE(combo->itemText(index).toStdString());
        const QImage canvas = paintItem(index);
        EXPECT_TRUE(allWhite(canvas, pictureArea)) << "white field, no picture";
        EXPECT_FALSE(allWhite(canvas, textArea)) << "the text is still drawn";
    }
}

TEST_F(LanguageCombo, WithoutAnImageListTheTextStartsAtTheLeft)
{
    combo->clear();
    combo->addItem("Text|0");
    const QImage canvas = paintItem(0);
    bool inkNearLeft = false;
    // With no image list, ink must appear within the first 12 columns, since no picture space is
    // reserved.
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 12; ++x)
            inkNearLeft = inkNearLeft || rgb(canvas.pixel(x, y)) != 0xFFFFFFu;
    EXPECT_TRUE(inkNearLeft);
    EXPECT_EQ(combo->ItemText(0), "Text");
    EXPECT_EQ(combo->ItemImageIndex(0), 0);
}

TEST_F(LanguageCombo, ItemHeightFollowsTheImageHeightAgainstTheFontSize)
{
    struct Case {
        double points;
        int stated;
        int imageHeight;
        int expected;
    };
    // With a 14-high picture and a font under 18 points, the height ends at 18 whether the stated
    // height was below it or above it. At 20 points, the stated 13 is kept.
    const Case cases[] = {
        {9, 13, 14, 18},
        {8, 14, 14, 18},
        {9, 40, 14, 18}, // also lowers a taller stated height
        {20, 13, 14, 13}, // a font of 18 points or more keeps the stated height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << "pt, stated " << c.stated);
        TVrlImageComboBox box;
        QFont f = box.font();
        f.setPointSizeF(c.points);
        box.setFont(f);
        box.setItemHeight(c.stated);
        skin::ImageList list(63, c.imageHeight);
        box.setImageList(&list);
        EXPECT_EQ(box.ItemHeight(), c.expected);
        box.addItem("|0");
        // The drop list's rows take the same height as the box reports.
        EXPECT_EQ(box.dropList()->sizeHintForRow(0), c.expected) << "the list's rows";
    }
}

TEST_F(LanguageCombo, SettingNoImageListKeepsThePreviousOne)
{
    combo->setImageList(flags.get());
    // A null list is ignored, so the previous list stays set.
    combo->setImageList(nullptr);
    EXPECT_EQ(combo->ImageList(), flags.get());
    // A destroyed list is no longer drawn from.
    flags.reset();
    EXPECT_EQ(combo->ImageList(), nullptr);
    paintItem(0);
}

TEST_F(LanguageCombo, AWindowDefinitionGivesOwnerDrawnItemsAndTheListRaisesTheirHeight)
{
    QWidget form;
    Ui::PagesTestForm ui;
    ui.setupUi(&form);
    EXPECT_EQ(ui.cbbLang->Style(), TglzComboBox::csOwnerDrawFixed);
    EXPECT_EQ(ui.cbbLang->count(), 3);
    EXPECT_EQ(ui.cbbLang->itemText(2), "|2");
    // The form states 13. Setting a list with 14-high pictures raises it to 18, as in the table
    // above.
    EXPECT_EQ(ui.cbbLang->ItemHeight(), 13);
    ui.cbbLang->setImageList(flags.get());
    EXPECT_EQ(ui.cbbLang->ItemHeight(), 18);

    EXPECT_EQ(ui.cbRF_Set_BTY_Low_Level->Style(), TglzComboBox::csDropDownList);
    EXPECT_FALSE(ui.cbRF_Set_BTY_Low_Level->isEditable());
}

// Counts OnChange and OnSelect of a combo box.
struct ChangeCounter {
    explicit ChangeCounter(TglzCustomComboBox& box)
    {
        // Both handlers capture this, so the counter must stay alive while the box can still run
        // them.
        box.OnChange = [this](QObject*) { ++changes; };
        box.OnSelect = [this](QObject*) { ++selects; };
    }
    int changes = 0;
    int selects = 0;
};

TEST(ComboBoxChange, SelectingFromCodeRunsNoOnChange)
{
    TglzComboBox box;
    box.setStyle(TglzComboBox::csDropDownList);
    box.addItems({"2.0V", "2.1V", "2.2V"});
    ChangeCounter counter(box);
    // Four ways of choosing from code are tried: setItemIndex, the plain QComboBox calls, and the
    // "ItemIndex" property through Qt's property system. None of them may count as a user's
    // choice.
    box.setItemIndex(1);
    box.setCurrentIndex(2);
    box.setCurrentText("2.0V");
    box.setProperty("ItemIndex", 1);
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(counter.changes, 0);
    EXPECT_EQ(counter.selects, 0);

    // An index past the items leaves none selected.
    box.setItemIndex(5);
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(counter.changes, 0);
}

TEST(ComboBoxChange, AChoiceByTheUserRunsOnChangeAndOnSelect)
{
    QWidget window;
    auto* box = new TglzComboBox(&window);
    box->setGeometry(0, 0, 120, 22); // sized, as a window definition sizes it
    box->setStyle(TglzComboBox::csDropDownList);
    box->addItems({"a", "b", "c"});
    box->setItemIndex(0);
    ChangeCounter counter(*box);

    // A Down key sent straight to the box moves from item 0 to item 1 and counts as the user's
    // choice, so both handlers run once.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(box, &down);
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(counter.selects, 1);

    // A click on an item of the dropped list.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QRect row = list->visualRect(list->model()->index(2, 0));
    // The click lands in the centre of row 2 of the shown list, which selects "c" and gives the
    // second OnChange.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(box->ItemIndex(), 2);
    EXPECT_EQ(counter.changes, 2);
}

TEST(ComboBoxChange, TypingIntoAnEditableBoxRunsOnChangeButSettingTheTextDoesNot)
{
    TglzComboBox box;
    ASSERT_EQ(box.Style(), TglzComboBox::csDropDown) << "the class library's default";
    box.ensurePolished(); // the default style takes effect before the box is first shown
    ASSERT_TRUE(box.isEditable());
    ChangeCounter counter(box);
    box.setEditText("from code");
    EXPECT_EQ(counter.changes, 0);
    // Two keystrokes give two OnChange calls. Typing is not a selection, so OnSelect stays at 0.
    QTest::keyClicks(box.lineEdit(), "ab");
    EXPECT_EQ(counter.changes, 2);
    EXPECT_EQ(counter.selects, 0);
}

TEST(ComboBoxStyle, AStyleSetAfterCreationIsNeverOverriddenByTheDefault)
{
    // As a window definition builds it: created, then given its style.
    TglzComboBox box;
    // The style is set before the first show. Showing must not put back the editable default, so
    // no line edit is ever created.
    box.setStyle(TglzComboBox::csDropDownList);
    box.show();
    EXPECT_EQ(box.Style(), TglzComboBox::csDropDownList);
    EXPECT_FALSE(box.isEditable());
    EXPECT_EQ(box.lineEdit(), nullptr);
}

TEST(ComboBoxStyle, StylesMapToEditingAndOwnerDrawing)
{
    struct Case {
        TglzComboBox::TComboBoxStyle style;
        bool editable;
        bool ownerDrawn;
    };
    const Case cases[] = {
        {TglzComboBox::csDropDown, true, false},
        {TglzComboBox::csSimple, true, false},
        {TglzComboBox::csDropDownList, false, false},
        {TglzComboBox::csOwnerDrawFixed, false, true},
        {TglzComboBox::csOwnerDrawVariable, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style));
        TglzComboBox box;
        // The height is set before the style. Owner-drawn styles keep the 21; the other styles
        // report the font's line height instead.
        box.setItemHeight(21);
        box.setStyle(c.style);
        EXPECT_EQ(box.isEditable(), c.editable);
        EXPECT_EQ(box.isOwnerDrawn(), c.ownerDrawn);
        if (c.ownerDrawn)
            EXPECT_EQ(box.ItemHeight(), 21);
        else
            EXPECT_EQ(box.ItemHeight(), box.fontMetrics().height());
    }
}

TEST(ComboBoxLook, EachLookGivesBorderAndButtonColoursAndResetsTheArrow)
{
    TglzComboBox box;
    for (int s = 0; s <= 5; ++s) {
        const auto look = static_cast<TglzUIStyle>(s);
        SCOPED_TRACE(skin::styleName(look));
        // The arrow is made red before each look is applied, so the black afterwards shows that
        // setUIStyle resets it.
        box.setArrowColor(skin::clRed);
        box.setUIStyle(look);
        // FromSkinFile is expected to take Marine's built-in colours.
        const TglzUIStyle table = look == TglzUIStyle::FromSkinFile ? TglzUIStyle::Marine : look;
        EXPECT_EQ(box.ArrowColor(), skin::clBlack);
        EXPECT_EQ(box.BorderColor(), skin::GetBuiltinColor(table, skin::item::ControlBorderColor));
        EXPECT_EQ(box.ButtonColor(), skin::GetBuiltinColor(table, skin::item::FormBackgroundColor));
    }
}

class ComboFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Distinct border, button and arrow colours, so each sampled pixel tells which part
        // painted it.
        box.resize(120, 24);
        box.setStyle(TglzComboBox::csDropDownList);
        box.addItems({"one", "two"});
        box.setUIStyle(TglzUIStyle::Marine);
        box.setBorderColor(skin::clBlue);
        box.setButtonColor(skin::clLime);
        box.setArrowColor(skin::clRed);
        ASSERT_TRUE(skin::CallGetComboBoxInfo(&box, info));
        // The button rect is clipped to the area inside a 2-pixel frame.
        button = info.button & box.rect().adjusted(2, 2, -2, -2);
        // The arrow's top-left tip is 3 left of the button's centre, at half its height. For
        // example, a button at x 100 that is 18 wide puts the tip at 100 + 9 - 3 = 106.
        arrow = QPoint(button.x() + button.width() / 2 - 3, button.height() / 2);
    }

    // The grab is converted to RGB32 so all pixel reads share one format.
    QImage shot() { return box.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TglzComboBox box;
    skin::ComboBoxInfo info;
    QRect button;
    QPoint arrow;
};

TEST_F(ComboFrame, TheFrameButtonAndArrowArePaintedOverThePlatform)
{
    const QImage image = shot();
    EXPECT_EQ(rgb(image.pixel(0, 0)), rgbOfColor(skin::clBlue));
    EXPECT_EQ(rgb(image.pixel(119, 23)), rgbOfColor(skin::clBlue));
    EXPECT_EQ(rgb(image.pixel(1, 1)), rgbOfColor(box.Color())) << "inner ring in the field colour";
    // The button's left column is a separator line in the border colour; the next column is
    // already the button colour.
    EXPECT_EQ(rgb(image.pixel(button.x(), button.y() + 1)), rgbOfColor(skin::clBlue)) << "separator line";
    EXPECT_EQ(rgb(image.pixel(button.x() + 1, button.y() + 1)), rgbOfColor(skin::clLime));
    // The triangle (x, y) (x + 6, y) (x + 3, y + 3).
    EXPECT_EQ(rgb(image.pixel(arrow)), rgbOfColor(skin::clRed));
    EXPECT_EQ(rgb(image.pixel(arrow + QPoint(6, 0))), rgbOfColor(skin::clRed));
    EXPECT_EQ(rgb(image.pixel(arrow + QPoint(3, 3))), rgbOfColor(skin::clRed));
    // The triangle narrows as it goes down. Row 1 under the left tip and the pixel under the apex
    // are already button colour.
    EXPECT_EQ(rgb(image.pixel(arrow + QPoint(0, 1))), rgbOfColor(skin::clLime));
    EXPECT_EQ(rgb(image.pixel(arrow + QPoint(3, 4))), rgbOfColor(skin::clLime));
}

TEST_F(ComboFrame, PaintingMakesNoDropDownAndAShownOneIsSeen)
{
    // Counts the children of Qt's private popup container class. Painting must not create one;
    // only showPopup does.
    const auto dropDowns = [this] {
        int n = 0;
        for (const QObject* child : box.children())
            n += child->inherits("QComboBoxPrivateContainer");
        return n;
    };
    shot();
    EXPECT_EQ(dropDowns(), 0) << "a paint made the drop-down list";
    EXPECT_FALSE(info.droppedDown);
    box.show();
    box.showPopup();
    ASSERT_TRUE(skin::CallGetComboBoxInfo(&box, info));
    EXPECT_TRUE(info.droppedDown);
    EXPECT_FALSE(info.listOnScreen.isEmpty());
    box.hidePopup();
    ASSERT_TRUE(skin::CallGetComboBoxInfo(&box, info));
    EXPECT_FALSE(info.droppedDown);
}

TEST_F(ComboFrame, ADisabledBoxShowsAGreyArrowWithAWhiteShadow)
{
    box.setEnabled(false);
    const QImage image = shot();
    // Disabled, the triangle is grey 0x808080. A white copy is drawn one pixel right and down, so
    // (7, 1) and (4, 4) mirror (6, 0) and (3, 3).
    EXPECT_EQ(rgb(image.pixel(arrow)), 0x808080u);
    EXPECT_EQ(rgb(image.pixel(arrow + QPoint(3, 3))), 0x808080u);
    EXPECT_EQ(rgb(image.pixel(arrow + QPoint(7, 1))), 0xFFFFFFu) << "shadow one pixel right and down";
    EXPECT_EQ(rgb(image.pixel(arrow + QPoint(4, 4))), 0xFFFFFFu);
}

TEST_F(ComboFrame, PearlAndMeadowUseTheirButtonPicturesAndMeadowHasNoArrow)
{
    box.setUIStyle(TglzUIStyle::Meadow);
    // The arrow colour is set again after each look, because setUIStyle resets it to black.
    box.setArrowColor(skin::clRed);
    const QImage meadow = shot();
    EXPECT_NE(rgb(meadow.pixel(arrow + QPoint(3, 1))), rgbOfColor(skin::clRed));

    box.setUIStyle(TglzUIStyle::Pearl);
    box.setArrowColor(skin::clRed);
    const QImage pearl = shot();
    EXPECT_EQ(rgb(pearl.pixel(arrow + QPoint(3, 1))), rgbOfColor(skin::clRed));
}

TEST(ComboBoxPaint, EveryLookPaintsClosedAndDropped)
{
    skin::ImageList flags(skin::kLanguagePictureWidth, skin::kLanguagePictureHeight);
    skin::addLanguagePictures(flags);
    QWidget window;
    window.resize(300, 100);
    auto* plain = new TglzComboBox(&window);
    plain->setGeometry(10, 10, 120, 24);
    plain->addItems({"one", "two"});
    auto* image = new TVrlImageComboBox(&window);
    image->setGeometry(150, 10, 120, 24);
    image->addItems({"|0", "|1", "|2"});
    image->setImageList(&flags);
    image->setItemIndex(1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Each of the six looks is applied to a plain box and an image box, both grabbed enabled and
    // disabled. Each is then dropped to check that its list is framed.
    for (int s = 0; s <= 5; ++s) {
        const auto look = static_cast<TglzUIStyle>(s);
        SCOPED_TRACE(skin::styleName(look));
        for (TglzCustomComboBox* box : {static_cast<TglzCustomComboBox*>(plain), static_cast<TglzCustomComboBox*>(image)}) {
            box->setUIStyle(look);
            for (bool enabled : {true, false}) {
                box->setEnabled(enabled);
                EXPECT_FALSE(box->grab().isNull());
            }
            // The box is enabled again before showPopup, so the list is opened from an enabled
            // box.
            box->setEnabled(true);
            box->showPopup();
            QWidget* popup = box->view()->window();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
            const QImage dropped = popup->grab().toImage();
            // The popup's top-left pixel must be the box's border colour.
            EXPECT_EQ(rgb(dropped.pixel(0, 0)), rgbOfColor(box->BorderColor())) << "the list is framed";
            box->hidePopup();
        }
    }
}

} // namespace
