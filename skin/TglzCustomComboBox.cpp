#include "skin/TglzCustomComboBox.h"

#include "skin/BuiltinPictures.h"
#include "skin/SkinDraw.h"
#include "skin/ThemeItems.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

// Paints the list items of an owner-drawn combo box through the combo box.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawDelegate(TglzCustomComboBox* combo) : QStyledItemDelegate(combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TglzCustomComboBox::TOwnerDrawState state;
        if (option.state & QStyle::State_Selected)
            state |= TglzCustomComboBox::odSelected;
        if (option.state & QStyle::State_HasFocus)
            state |= TglzCustomComboBox::odFocused;
        if (!(option.state & QStyle::State_Enabled))
            state |= TglzCustomComboBox::odDisabled;
        painter->save();
        combo_->drawItem(*painter, index.row(), option.rect, state);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), combo_->ItemHeight()};
    }

private:
    TglzCustomComboBox* combo_;
};

// The arrow: a filled triangle (x, y), (x + 6, y), (x + 3, y + 3), drawn row by row
// so that it covers the same pixels on every platform.
void drawArrow(QPainter& painter, int x, int y, const QColor& colour)
{
    for (int row = 0; row <= 3; ++row)
        painter.fillRect(QRect(x + row, y + row, 7 - 2 * row, 1), colour);
}

} // namespace

TglzCustomComboBox::TglzCustomComboBox(QWidget* owner) : QComboBox(owner), skin::SkinnedControl(this)
{
    setMaxVisibleItems(8);
    connect(this, &QComboBox::activated, this, &TglzCustomComboBox::userChose);
    // The default drop-down style makes the box editable, but a window definition
    // almost always sets another style right after creation: building the edit
    // field (and the list's popup) only to throw it away again was most of the
    // main window's start-up. The default takes effect when the box is polished,
    // before it is first shown, unless a style was set by then.
    setColor(color_);
    initLook(owner);
}

TglzCustomComboBox::~TglzCustomComboBox()
{
    if (watchedPopup_)
        watchedPopup_->removeEventFilter(this);
}

void TglzCustomComboBox::setBorderColor(skin::TColor colour)
{
    borderColor_ = colour;
    update();
}

void TglzCustomComboBox::setArrowColor(skin::TColor colour)
{
    arrowColor_ = colour;
    update();
}

void TglzCustomComboBox::setButtonColor(skin::TColor colour)
{
    buttonColor_ = colour;
    update();
}

void TglzCustomComboBox::setColor(skin::TColor colour)
{
    color_ = colour;
    QPalette p = palette();
    p.setColor(QPalette::Base, skin::toQColor(colour));
    setPalette(p);
    update();
}

void TglzCustomComboBox::setStyle(TComboBoxStyle style)
{
    style_ = style;
    styleApplied_ = true;
    const bool editable = style == csDropDown || style == csSimple;
    setEditable(editable);
    if (editable && lineEdit())
        connect(lineEdit(), &QLineEdit::textEdited, this, &TglzCustomComboBox::userTyped, Qt::UniqueConnection);
    // Asking for a delegate makes the list's view and its popup: a list not yet
    // made gets its painter when it is.
    if (listMade_)
        applyItemPainter();
    updateGeometry();
    update();
}

void TglzCustomComboBox::applyItemPainter()
{
    if (isOwnerDrawn()) {
        if (!ownerDrawDelegate_)
            ownerDrawDelegate_ = new OwnerDrawDelegate(this);
        if (!platformDelegate_)
            platformDelegate_ = itemDelegate();
        if (itemDelegate() != ownerDrawDelegate_)
            setItemDelegate(ownerDrawDelegate_);
    } else if (platformDelegate_ && itemDelegate() != platformDelegate_) {
        setItemDelegate(platformDelegate_);
    }
}

QAbstractItemView* TglzCustomComboBox::dropList()
{
    if (!listMade_) {
        listMade_ = true;
        applyItemPainter();
    }
    return view();
}

bool TglzCustomComboBox::event(QEvent* e)
{
    if (e->type() == QEvent::Polish && !styleApplied_)
        setStyle(style_);
    return QComboBox::event(e);
}

int TglzCustomComboBox::ItemHeight() const
{
    return isOwnerDrawn() ? itemHeight_ : fontMetrics().height();
}

void TglzCustomComboBox::setItemHeight(int height)
{
    if (height <= 0)
        return;
    itemHeight_ = height;
    if (isOwnerDrawn()) {
        updateGeometry();
        if (listMade_)
            view()->doItemsLayout();
        update();
    }
}

QSize TglzCustomComboBox::sizeHint() const
{
    QSize size = QComboBox::sizeHint();
    if (isOwnerDrawn())
        size.setHeight(std::max(size.height(), itemHeight_ + 6));
    return size;
}

QSize TglzCustomComboBox::minimumSizeHint() const
{
    QSize size = QComboBox::minimumSizeHint();
    if (isOwnerDrawn())
        size.setHeight(std::max(size.height(), itemHeight_ + 6));
    return size;
}

void TglzCustomComboBox::userChose()
{
    if (OnChange)
        OnChange(this);
    if (OnSelect)
        OnSelect(this);
}

void TglzCustomComboBox::userTyped()
{
    if (OnChange)
        OnChange(this);
}

void TglzCustomComboBox::drawItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state)
{
    if (OnDrawItem) {
        OnDrawItem(this, index, painter, rect, state);
        return;
    }
    const bool selected = state.testFlag(odSelected);
    painter.fillRect(rect, selected ? palette().color(QPalette::Highlight) : skin::toQColor(color_));
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     itemText(index));
}

void TglzCustomComboBox::UIStyleChanged()
{
    arrowColor_ = skin::clBlack;
    borderColor_ = readColor(skin::item::ControlBorderColor);
    buttonColor_ = readColor(skin::item::FormBackgroundColor);
}

void TglzCustomComboBox::paintEvent(QPaintEvent* event)
{
    if (isOwnerDrawn()) {
        // The platform draws the box and button; the current item goes through the
        // item painter like the list's items.
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (currentIndex() >= 0) {
            const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
            TOwnerDrawState state = odComboBoxEdit;
            if (hasFocus())
                state |= odSelected | odFocused;
            if (!isEnabled())
                state |= odDisabled;
            painter.save();
            painter.setClipRect(field);
            drawItem(painter, currentIndex(), field, state);
            painter.restore();
        }
        PaintComboFrame(painter);
        return;
    }
    QComboBox::paintEvent(event);
    QPainter painter(this);
    PaintComboFrame(painter);
}

void TglzCustomComboBox::PaintComboFrame(QPainter& painter)
{
    skin::ComboBoxInfo info;
    if (!skin::CallGetComboBoxInfo(this, info) || style_ == csSimple)
        return;
    painter.save();
    painter.setClipping(false);
    const QRect client = rect();
    skin::DrawControlBorder(painter, client, borderColor_, color_, true);

    // The button lies inside the two-pixel edge, as the platform's combo box places
    // it; the style's arrow area may reach the control's outer edge.
    const QRect r = info.button & client.adjusted(2, 2, -2, -2);
    const int left = r.x();
    const int right = skin::rightOf(r);
    const int top = r.y();
    const int bottom = skin::bottomOf(r);
    const TglzUIStyle look = builtinStyle();
    if (look == TglzUIStyle::Pearl || look == TglzUIStyle::Meadow) {
        const QImage picture = skin::builtinPicture(look == TglzUIStyle::Pearl ? QStringLiteral("PEARL_COMBOBOX_BUTTON")
                                                                               : QStringLiteral("MEADOW_COMBOBOX_BUTTON"));
        painter.drawImage(r, picture);
    } else {
        painter.fillRect(r, skin::toQColor(buttonColor_));
        // A line from top - 1 down to bottom + 1 (end point excluded).
        const int lineX = isRightToLeft() ? right : left;
        painter.fillRect(QRect(lineX, top - 1, 1, bottom - top + 2), skin::toQColor(borderColor_));
    }
    if (look != TglzUIStyle::Meadow) {
        const int x = left + (right - left) / 2 - 3;
        const int y = (bottom - top) / 2; // the half height, as the look has always placed it
        if (isEnabled()) {
            drawArrow(painter, x, y, skin::toQColor(arrowColor_));
        } else {
            drawArrow(painter, x + 1, y + 1, Qt::white);
            drawArrow(painter, x, y, QColor(0x80, 0x80, 0x80));
        }
    }
    painter.restore();
}

void TglzCustomComboBox::showPopup()
{
    dropList();
    QComboBox::showPopup();
    watchPopup();
    if (watchedPopup_)
        watchedPopup_->update();
}

void TglzCustomComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (QWidget* parent = parentWidget())
        parent->update();
}

void TglzCustomComboBox::watchPopup()
{
    QWidget* popup = view() ? view()->window() : nullptr;
    if (!popup || popup == window() || popup == watchedPopup_)
        return;
    if (watchedPopup_)
        watchedPopup_->removeEventFilter(this);
    watchedPopup_ = popup;
    popup->installEventFilter(this);
}

bool TglzCustomComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // The dropped list gets a frame in BorderColor over its own painting.
    if (watchedPopup_ && watched == watchedPopup_ && event->type() == QEvent::Paint && !paintingPopup_) {
        paintingPopup_ = true;
        static_cast<QObject*>(watchedPopup_)->event(event);
        paintingPopup_ = false;
        QPainter painter(watchedPopup_);
        skin::DrawControlBorder(painter, watchedPopup_->rect(), borderColor_, borderColor_, false);
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}
