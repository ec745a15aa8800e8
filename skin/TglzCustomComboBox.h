#pragma once
// The platform's combo box with a themed frame, drop-down button and arrow painted
// over its own drawing, plus what the class library's combo box adds to Qt's: the
// list style (drop-down, simple, pick-only, owner-drawn), a fixed item height for
// owner-drawn lists, and OnChange/OnSelect that run only on a choice by the user
// (setting ItemIndex from code runs neither).

#include "skin/NotifyEvent.h"
#include "skin/SkinnedControl.h"
#include "skin/TglzFileTheme.h"
#include "skin/TglzUIStyle.h"

#include <QComboBox>
#include <QPointer>
#include <QRect>
#include <functional>

class QPainter;

class TglzCustomComboBox : public QComboBox, public skin::SkinnedControl {
    Q_OBJECT
    Q_PROPERTY(skin::TColor BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(skin::TColor ArrowColor READ ArrowColor WRITE setArrowColor)
    Q_PROPERTY(skin::TColor ButtonColor READ ButtonColor WRITE setButtonColor)
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)

public:
    enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
    Q_ENUM(TComboBoxStyle)

    // Flags of TOwnerDrawState.
    enum TOwnerDrawStateFlag { odSelected = 0x1, odDisabled = 0x4, odFocused = 0x10, odComboBoxEdit = 0x1000 };
    Q_DECLARE_FLAGS(TOwnerDrawState, TOwnerDrawStateFlag)

    // Paints item Index into Rect; Control is the combo box.
    using TDrawItemEvent =
        std::function<void(QObject* Control, int Index, QPainter& Canvas, const QRect& Rect, TOwnerDrawState State)>;

    explicit TglzCustomComboBox(QWidget* owner = nullptr);
    ~TglzCustomComboBox() override;

    skin::TColor BorderColor() const { return borderColor_; }
    void setBorderColor(skin::TColor colour);
    skin::TColor ArrowColor() const { return arrowColor_; }
    void setArrowColor(skin::TColor colour);
    skin::TColor ButtonColor() const { return buttonColor_; }
    void setButtonColor(skin::TColor colour);

    // The field's background (clWindow at creation).
    skin::TColor Color() const { return color_; }
    void setColor(skin::TColor colour);

    TComboBoxStyle Style() const { return style_; }
    void setStyle(TComboBoxStyle style);
    using QWidget::setStyle;

    // The height of a list item: the stored value for owner-drawn styles, the
    // font's line height otherwise.
    int ItemHeight() const;
    void setItemHeight(int height);

    int ItemIndex() const { return currentIndex(); }
    // From code: an index outside the items leaves none selected; no OnChange.
    void setItemIndex(int index) { setCurrentIndex(index); }

    int DropDownCount() const { return maxVisibleItems(); }
    void setDropDownCount(int count) { setMaxVisibleItems(count); }

    // Draws the themed frame, button and arrow over what the platform painted.
    void PaintComboFrame(QPainter& painter);

    // The list that drops down, made on first use with the item painter of the
    // style in force.
    QAbstractItemView* dropList();

    void showPopup() override;
    void hidePopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // A choice by the user: OnChange, then OnSelect. Typing into an editable field
    // runs OnChange too.
    skin::NotifyEvent OnChange;
    skin::NotifyEvent OnSelect;
    // Owner-drawn styles paint every item through this handler (a plain text line
    // without one).
    TDrawItemEvent OnDrawItem;

    bool isOwnerDrawn() const { return style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable; }
    // Paints item index into rect through OnDrawItem (or the plain default).
    void drawItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state);

protected:
    void UIStyleChanged() override;
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void userChose();
    void userTyped();
    void watchPopup();
    // Gives the made list the item painter of the style in force.
    void applyItemPainter();

    skin::TColor borderColor_ = skin::clBlack;
    skin::TColor arrowColor_ = skin::clBlack;
    skin::TColor buttonColor_ = skin::clBtnFace;
    skin::TColor color_ = skin::clWindow;
    TComboBoxStyle style_ = csDropDown;
    // False until a style was set or the default applied (when polished).
    bool styleApplied_ = false;
    int itemHeight_ = 16;
    // The list's view is made only when it is first dropped or asked for: until
    // then no style needs its item painter.
    bool listMade_ = false;
    QAbstractItemDelegate* platformDelegate_ = nullptr;
    QAbstractItemDelegate* ownerDrawDelegate_ = nullptr;
    QPointer<QWidget> watchedPopup_;
    bool paintingPopup_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TglzCustomComboBox::TOwnerDrawState)
