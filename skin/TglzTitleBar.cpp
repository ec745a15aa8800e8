/*
 * Paints a custom caption bar and turns mouse input on it into window actions. Skin values fill
 * three background sections (left, right, client, in that index order), which DrawSections and the
 * Get…Picture accessors rely on. The buttons' pictures, the offsets and the caption colour also
 * come from the skin. render() draws the sections first, then the buttons, control box and
 * caption, onto one bitmap that paintEvent copies to the widget. Hover and press state (mousePos_,
 * hotIndex_, pressed_, pressedIndex_) is kept by the mouse handlers, and every hit test rebuilds
 * the layout from the bar's current width and buttons.
 */
#include "skin/TglzTitleBar.h"

#include "skin/LookValues.h"
#include "skin/SkinDraw.h"
#include "skin/Themes.h"
#include "skin/TglzForm.h"
#include "skin/TglzTitleBarPopupMenu.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// Pictures inside a frame start this far above and left of the bar, in the
// band the frame paints.
constexpr int kFrameBandOverlap = 3;

QImage iconImage(const QIcon& icon)
{
    // Always a 16×16 picture, whatever sizes the icon holds.
    return icon.pixmap(QSize(16, 16)).toImage();
}

} // namespace

TglzTitleBar::TglzTitleBar(QWidget* owner)
    : QWidget(owner)
    , skin::SkinnedControl(this)
    , sections_(std::make_unique<TglzTitleBarSections>(this))
    , buttons_(std::make_unique<TglzTitleBarButtons>(this))
{
    // render() covers the whole widget, so Qt need not clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events arrive only while a mouse button is held, and hovered buttons
    // would not light up.
    setMouseTracking(true);
    systemMenu_ = new TglzTitleBarPopupMenu(this);
    // Four buttons are created, and their indexes follow this order: control box 0, close 1,
    // maximise 2, minimise 3.
    for (TglzTitleBarBtnType type : {TglzTitleBarBtnType::glzControlBox, TglzTitleBarBtnType::glzClose,
                                     TglzTitleBarBtnType::glzMax, TglzTitleBarBtnType::glzMin})
        buttons_->Add()->setButtonType(type);
    font_ = QFont(QStringLiteral("Tahoma"));
    font_.setBold(true);
    initLook(owner);
}

TglzTitleBar::~TglzTitleBar() = default;

bool TglzTitleBar::InFormFrame() const
{
    return qobject_cast<const TglzForm*>(parentWidget()) != nullptr;
}

int TglzTitleBar::sideWidth() const
{
    const auto* frame = qobject_cast<const TglzForm*>(parentWidget());
    return frame ? frame->SideWidth() : 0;
}

void TglzTitleBar::setFileTheme(TglzFileTheme* fileTheme)
{
    // A new file theme keeps the caption colour the bar has.
    storeFileTheme(fileTheme);
    // UIStyleChanged reads this flag, so if setUIStyle reloads the look, fontColor_ stays as it
    // was. The flag must be cleared again so later style changes recompute the colour.
    captionColorLock_ = true;
    setUIStyle(UIStyle());
    captionColorLock_ = false;
}

void TglzTitleBar::UIStyleChanged()
{
    // A custom bar keeps the sections, buttons and colours it was given.
    if (custom_)
        return;
    // loadLook appends three sections, so the old ones must go first or the indexes 0–2 would
    // point at stale pictures.
    sections_->Clear();
    loadLook();
    TglzUIStyle style = builtinStyle();
    const bool fromFile = usingFileTheme();
    // Buttons and the system menu get the bar's own style only with a file theme; otherwise they
    // get the built-in style.
    if (fromFile)
        style = UIStyle();
    for (int i = 0; i < buttons_->Count(); ++i)
        buttons_->Items(i)->setUIStyle(style);
    systemMenu_->setFileTheme(FileTheme());
    systemMenu_->setUIStyle(style);
    if (!captionColorLock_) {
        if (UIStyle() == TglzUIStyle::Pearl) {
            fontColor_ = skin::clBlack;
        } else if (fromFile) {
            fontColor_ = readColor(skin::item::TitleBarFontColor);
            if (fontColor_ == -1) {
                const skin::TColor c = readColor(skin::item::ControlFontColor);
                // Only these four ControlFontColor values give a black caption; any other value,
                // including -1, gives white.
                const bool dark = c == 0x00010000 || c == 0x00030000 || c == 0x00040000 || c == 0x00050000;
                fontColor_ = dark ? skin::clBlack : skin::clWhite;
            }
        } else {
            fontColor_ = skin::clWhite;
        }
    }
    // Brings the bar's height to the height of the new left picture.
    setAutoSize(true);
}

void TglzTitleBar::loadLook()
{
    TglzTitleBarSection* left = sections_->Add();
    left->setPicture(readBitmap(skin::item::TitleBarLeftImage));
    left->setAutoSize(true);
    TglzTitleBarSection* right = sections_->Add();
    right->setPicture(readBitmap(skin::item::TitleBarRightImage));
    right->setAutoSize(true);
    right->setAlign(TglzTitleBarAlign::glzRight);
    TglzTitleBarSection* client = sections_->Add();
    client->setPicture(readBitmap(skin::item::TitleBarClientImage));
    client->setAlign(TglzTitleBarAlign::glzClient);

    leftOffset_ = readInt(skin::item::TitleBarButtonLeftOffsetInt);
    rightOffset_ = readInt(skin::item::TitleBarButtonRightOffsetInt);
    borderColor_ = readColor(skin::item::FormBorderColor);
    // The height of the button strip image, used to centre the caption text vertically on the
    // buttons.
    buttonStripHeight_ = readBitmap(skin::item::TitleBarButtonImage).height();
    // Inside a frame the bar starts 3 pixels lower than the skin assumes, so a skin top of 5
    // becomes 2.
    buttonTop_ = readInt(skin::item::TitleBarButtonTopInt) - (InFormFrame() ? kFrameBandOverlap : 0);
    // The minimum width is set only when the bar sits inside another window, never on the bar
    // itself when it is top-level.
    if (QWidget* form = window(); form && form != this)
        form->setMinimumWidth(readInt(skin::item::FormMinWidthInt));
    roundCorner_ = readInt(skin::item::FormRoundCornerInt);
    // Without a file theme there is no bottom rounding.
    roundCornerBottom_ = usingFileTheme() ? readInt(skin::item::FormBottomRoundCornerInt) : 0;
}

void TglzTitleBar::setAutoSize(bool on)
{
    autoSize_ = on;
    // With no sections there is no picture to size from, so auto size is turned off and the height
    // is left alone.
    if (sections_->Count() == 0) {
        autoSize_ = false;
        return;
    }
    // Example: a 30-pixel left picture inside a frame gives a height of 27. A picture shorter than
    // the overlap gives a height of 0, not a negative one.
    const int h = sections_->Items(0)->Picture().height() - (InFormFrame() ? kFrameBandOverlap : 0);
    resize(width(), std::max(0, h));
    update();
}

void TglzTitleBar::setButtonInterval(int v) { buttonInterval_ = v; update(); }
void TglzTitleBar::setCaption(const QString& caption) { caption_ = caption; update(); }
void TglzTitleBar::setFormActive(bool on) { formActive_ = on; update(); }
void TglzTitleBar::setLeftBtnXOffset(int v) { leftOffset_ = v; update(); }
void TglzTitleBar::setRightBtnXOffset(int v) { rightOffset_ = v; update(); }
void TglzTitleBar::setDrawAppIcon(bool on) { drawAppIcon_ = on; update(); }
void TglzTitleBar::setFont(const QFont& font) { font_ = font; update(); }
void TglzTitleBar::setFontColor(skin::TColor color) { fontColor_ = color; update(); }

QImage TglzTitleBar::GetLeftPicture() const
{
    // Sections are looked up by index: 0 left, 1 right, 2 client. A missing one gives an empty
    // image.
    return sections_->Count() > 0 ? sections_->Items(0)->Picture() : QImage();
}

QImage TglzTitleBar::GetRightPicture() const
{
    return sections_->Count() > 1 ? sections_->Items(1)->Picture() : QImage();
}

QImage TglzTitleBar::GetClientPicture() const
{
    return sections_->Count() > 2 ? sections_->Items(2)->Picture() : QImage();
}

void TglzTitleBar::UpdateMaxButtons()
{
    // Called after the window's state changes elsewhere, so the maximise button shows restore or
    // maximise pictures to match.
    for (int i = 0; i < buttons_->Count(); ++i)
        if (buttons_->Items(i)->ButtonType() == TglzTitleBarBtnType::glzMax)
            buttons_->Items(i)->UpdateMaxPictures();
}

skin::TitleBarLayout TglzTitleBar::currentLayout() const
{
    skin::TitleBarLayoutInput in;
    in.barWidth = width();
    in.leftOffset = leftOffset_;
    in.rightOffset = rightOffset_;
    in.sideWidth = sideWidth();
    in.buttonInterval = buttonInterval_;
    in.buttonTop = buttonTop_;
    in.drawAppIcon = drawAppIcon_;
    // Each button contributes its visibility, its kind and the size of its normal picture; the
    // index in buttons stays the index in the layout.
    for (int i = 0; i < buttons_->Count(); ++i) {
        const TglzTitleBarButton* b = buttons_->Items(i);
        in.buttons.push_back({b->Visible(), static_cast<skin::TitleBarButtonKind>(b->ButtonType()),
                              b->PicNormal().size()});
    }
    return skin::layoutTitleBar(in);
}

int TglzTitleBar::buttonAt(QPoint p) const
{
    // Builds a fresh layout on every call, so the result follows width or button changes made
    // since the last paint.
    return skin::titleBarHitTest(currentLayout(), p);
}

void TglzTitleBar::DrawSections(QImage& bitmap) const
{
    // Inside a frame, drawing starts up and left of the bar, in the band the frame paints: by the
    // side width, or by 3 when that is zero.
    int ox = 0, oy = 0;
    if (InFormFrame()) {
        const int s = sideWidth();
        ox = s != 0 ? -s : -kFrameBandOverlap;
        oy = -kFrameBandOverlap;
    }
    const int bw = bitmap.width();
    if (sections_->Count() < 1)
        return;
    const QImage& left = sections_->Items(0)->Picture();
    skin::DrawBitmap(bitmap, ox, oy, left);
    // e is where the left picture ends, and so where the client picture starts.
    const int e = ox + left.width();
    int r = bw;
    if (sections_->Count() >= 2) {
        const QImage& right = sections_->Items(1)->Picture();
        // Example: bitmap width 400, right picture 50 wide, ox = -4 gives r = 354, so the right
        // picture overhangs the right edge as far as the left one overhangs the left edge.
        r = bw - right.width() - ox;
        skin::DrawBitmap(bitmap, r, oy, right);
    }
    if (sections_->Count() >= 3) {
        const QImage& client = sections_->Items(2)->Picture();
        // The client picture is stretched across the gap between the left and right pictures, at
        // its own height.
        skin::StretchBitmap(bitmap, skin::rectLTRB(e, oy, r, oy + client.height()), client, client.rect());
    }
}

void TglzTitleBar::DrawButtonsAndCaption(QImage& bitmap) const
{
    const skin::TitleBarLayout layout = currentLayout();
    // The lit button is found again from the stored mouse position rather than taken from
    // hotIndex_, so it matches this exact layout.
    const int hot = skin::titleBarHitTest(layout, mousePos_);
    const auto pictureOf = [&](int i) -> const QImage& {
        const TglzTitleBarButton* b = buttons_->Items(i);
        if (i != hot)
            return b->PicNormal();
        // Only the button a release would act on looks pressed.
        return pressed_ && i == pressedIndex_ ? b->PicMouseDown() : b->PicMouseOn();
    };
    const auto drawButton = [&](int i, QPoint at) {
        const QImage& pic = pictureOf(i);
        // Transparent buttons are drawn with a colour key that skin::autoTransparentKey takes from
        // the picture itself.
        if (buttons_->Items(i)->Transparent())
            skin::DrawBitmap(bitmap, at.x(), at.y(), pic, skin::autoTransparentKey(pic));
        else
            skin::DrawBitmap(bitmap, at.x(), at.y(), pic);
    };
    for (int i = 0; i < buttons_->Count(); ++i) {
        const QRect r = layout.buttonRects[static_cast<std::size_t>(i)];
        // The control box is skipped here and drawn below at its own position. Buttons with an
        // empty rectangle are not drawn.
        if (i != layout.controlBox && !r.isEmpty())
            drawButton(i, r.topLeft());
    }

    QPainter p(&bitmap);
    if (layout.controlBox >= 0) {
        // With DrawAppIcon set, the application's window icon takes the control box's place; if
        // there is no icon, nothing is drawn there.
        if (!drawAppIcon_) {
            drawButton(layout.controlBox, layout.controlBoxPicturePos);
        } else {
            const QIcon icon = QApplication::windowIcon();
            if (!icon.isNull())
                p.drawImage(layout.appIconPos, iconImage(icon));
        }
    }
    p.setFont(font_);
    // An inactive window always shows the inactive caption colour, whatever FontColor is.
    p.setPen(formActive_ ? skin::toQColor(fontColor_) : skin::toQColor(skin::clInactiveCaption));
    const QFontMetrics fm = p.fontMetrics();
    // The caption is cut to fit between captionLeft and captionRight, measured in this font.
    const QString text = skin::trimCaption(caption_, layout.captionRight - layout.captionLeft,
                                           [&fm](const QString& s) { return fm.horizontalAdvance(s); });
    // Centres the text on the button strip. Example: strip 21, font height 13 gives y = 4 +
    // buttonTop_.
    const int y = (buttonStripHeight_ - fm.height()) / 2 + buttonTop_;
    const bool rtl = layoutDirection() == Qt::RightToLeft && QGuiApplication::isRightToLeft();
    // Right-to-left text is placed only when both the widget and the application are
    // right-to-left. It then ends 10 pixels before captionRight.
    const int x = rtl ? layout.captionRight - fm.horizontalAdvance(text) - 10 : layout.captionLeft;
    p.drawText(QRect(x, y, fm.horizontalAdvance(text) + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
}

QImage TglzTitleBar::render() const
{
    // The bitmap is at least 1×1, so a zero-size bar still yields a valid image.
    QImage bitmap = skin::newBitmap(std::max(1, width()), std::max(1, height()));
    // Text on the bitmap is measured and drawn at the screen's resolution.
    bitmap.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    // Dots per metre are dots per inch divided by 0.0254, so 96 dpi gives 3780.
    bitmap.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    // Sections go first so buttons and caption are drawn over them.
    DrawSections(bitmap);
    DrawButtonsAndCaption(bitmap);
    return bitmap;
}

void TglzTitleBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, render());
}

void TglzTitleBar::setMousePos(QPoint p)
{
    mousePos_ = p;
    // hotIndex_ is kept in step with mousePos_ here, and the press and release handlers read it
    // right after this call.
    hotIndex_ = buttonAt(p);
    update();
}

void TglzTitleBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    // pressed_ is set before setMousePos so the repaint it asks for already shows the pressed
    // picture.
    pressed_ = true;
    setMousePos(e->position().toPoint());
    pressedIndex_ = hotIndex_;
    QWidget* form = window();
    // A press on empty bar space moves the window, but not while it is maximised.
    if (pressedIndex_ < 0 && !form->isMaximized()) {
        // Nothing under the mouse: the bar drags the window.
        pressed_ = false;
        QWindow* handle = form->windowHandle();
        // The platform's own move is tried first. Only when the window has no handle, or the
        // platform refuses, does the bar drag the window through mouse moves.
        if (!(handle && handle->startSystemMove())) {
            dragging_ = true;
            // The offset from the window's top-left corner to the grab point keeps that point
            // under the cursor while dragging.
            dragOffset_ = e->globalPosition().toPoint() - form->frameGeometry().topLeft();
        }
    }
}

void TglzTitleBar::mouseMoveEvent(QMouseEvent* e)
{
    if (dragging_) {
        // Example: offset (120, 10) and cursor at (500, 300) put the window at (380, 290). Hover
        // state is not updated during a drag.
        window()->move(e->globalPosition().toPoint() - dragOffset_);
        return;
    }
    setMousePos(e->position().toPoint());
}

void TglzTitleBar::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(e);
    dragging_ = false;
    setMousePos(e->position().toPoint());
    // The press index and the index under the release point together decide which button, if any,
    // acts; a negative result means none.
    const int acting = skin::titleBarReleaseAction(pressedIndex_, hotIndex_);
    pressedIndex_ = -1;
    pressed_ = false;
    // Press state is cleared and a repaint requested before the action runs, because the action
    // may hide, minimise or close the window.
    update();
    if (acting < 0)
        return;
    TglzTitleBarButton* b = buttons_->Items(acting);
    // A control box with its own menu acts through DoAction. Without one, the bar's system menu
    // opens just below the bar's bottom-left corner.
    if (b->ButtonType() == TglzTitleBarBtnType::glzControlBox && !b->ControlBoxMenu()) {
        systemMenu_->popupAt(mapToGlobal(QPoint(0, height())));
        return;
    }
    b->DoAction();
    // Custom and help buttons do nothing in DoAction; they reach the owner only through these
    // callbacks, which get the button's index.
    if (b->ButtonType() == TglzTitleBarBtnType::glzCustom && OnCustomBtnsClick)
        OnCustomBtnsClick(this, acting);
    if (b->ButtonType() == TglzTitleBarBtnType::glzHelp && OnHelpBtnClick)
        OnHelpBtnClick(this, acting);
}

void TglzTitleBar::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(e);
    const int hot = buttonAt(e->position().toPoint());
    if (hot < 0) {
        // Double-clicking empty bar space toggles the first visible maximise button. If there is
        // none, it does nothing.
        for (int i = 0; i < buttons_->Count(); ++i) {
            TglzTitleBarButton* b = buttons_->Items(i);
            if (b->Visible() && b->ButtonType() == TglzTitleBarBtnType::glzMax) {
                b->DoAction();
                break;
            }
        }
    } else if (buttons_->Items(hot)->ButtonType() == TglzTitleBarBtnType::glzControlBox) {
        window()->close();
    }
}

void TglzTitleBar::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    // A point outside the bar, so no button stays lit after the mouse leaves.
    setMousePos(QPoint(-1, -1));
}
