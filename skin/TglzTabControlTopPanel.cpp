/*
 * Draws and drives the tab strip: the captions, a visible flag per tab and the active index live
 * here. Every paint and every click first calls relayout, which builds a TabStripLayout from the
 * theme pictures and the owner's width and font and keeps it in layout_. render paints from that
 * stored layout, and clicks are hit-tested against it, so what is drawn and what is hit always
 * come from the same layout. Every change of index, whether from code or from a click, goes
 * through changeTabIndex, which may ask the owner's OnChanging and then reports to the owner's
 * TabChanged. UIStyleChanged reloads the pictures, resizes the strip and asks the owner to place
 * it.
 */
#include "skin/TglzTabControlTopPanel.h"

#include "skin/SkinDraw.h"
#include "skin/TglzTab.h"
#include "skin/ThemeItems.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Arrow frames of the scroll-button picture, counted from 0.
constexpr int kRightArrow = 0;
constexpr int kRightArrowHot = 1;
constexpr int kLeftArrow = 2;
constexpr int kLeftArrowHot = 3;

// Clears the user-change flag however the change ends.
struct UserChangeScope {
    bool& flag;
    // Sets the flag for the life of the scope and resets it to false in the destructor, so
    // UserChange() reads true only while TabChanged runs for a click, even if the callback throws.
    UserChangeScope(bool& f, bool value) : flag(f) { flag = value; }
    ~UserChangeScope() { flag = false; }
    UserChangeScope(const UserChangeScope&) = delete;
    UserChangeScope& operator=(const UserChangeScope&) = delete;
};

} // namespace

TglzTabControlTopPanel::TglzTabControlTopPanel(TglzTab* owner)
    : QWidget(owner), skin::SkinnedControl(this), owner_(owner)
{
    // Mouse tracking delivers moves without a button held, which the arrow hover highlight needs.
    setMouseTracking(true);
    // paintEvent covers every pixel with the canvas, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    initLook(owner);
}

TglzTabControlTopPanel::~TglzTabControlTopPanel() = default;

void TglzTabControlTopPanel::setTabs(const QStringList& tabs)
{
    tabs_ = tabs;
    // Resizing keeps the flags of the tabs that remain and marks added tabs visible; e.g. flags
    // {true,false} followed by four new tabs become {true,false,true,true}.
    visible_.resize(static_cast<std::size_t>(tabs_.size()), true);
    update();
}

void TglzTabControlTopPanel::setLeftMargin(int margin)
{
    leftMargin_ = margin;
    update();
}

void TglzTabControlTopPanel::setTabPosition(TglzTabPosition position)
{
    // Pictures are turned only on a real change of side; turning them twice would make them
    // upright again, so a repeated call must not turn them.
    if (position == tabPosition_)
        return;
    tabPosition_ = position;
    turnPictures();
    update();
}

bool TglzTabControlTopPanel::TabVisible(int i) const
{
    // Indices outside the flag list, negative ones included, read as visible.
    return i < 0 || i >= static_cast<int>(visible_.size()) || visible_[static_cast<std::size_t>(i)];
}

void TglzTabControlTopPanel::setTabVisible(int i, bool visible)
{
    if (i < 0)
        return;
    if (i >= static_cast<int>(visible_.size()))
        visible_.resize(static_cast<std::size_t>(i) + 1, true);
    visible_[static_cast<std::size_t>(i)] = visible;
    update();
}

void TglzTabControlTopPanel::changeTabIndex(int index, bool byUser)
{
    // The same index returns before OnChanging, so reselecting the active tab asks nothing and
    // reports nothing.
    if (index == tabIndex_)
        return;
    // With no tabs the index falls to -1 whatever was asked, and neither OnChanging nor TabChanged
    // is called.
    if (tabs_.isEmpty()) {
        tabIndex_ = -1;
        update();
        return;
    }
    // -1 (no active tab) is accepted; any other index outside the list only repaints and keeps the
    // old index.
    if (index < -1 || index >= tabs_.size()) {
        update();
        return;
    }
    // Only a user change asks OnChanging, with the owner as sender; the change is dropped if the
    // handler clears allow.
    if (byUser && owner_ && owner_->OnChanging) {
        bool allow = true;
        owner_->OnChanging(owner_, allow);
        if (!allow)
            return;
    }
    // userChange_ holds byUser until this method ends, which covers TabChanged below, so the owner
    // can tell a click from a change made in code.
    UserChangeScope scope(userChange_, byUser);
    tabIndex_ = index;
    // Makes the next relayout scroll the new active tab into view.
    revealActive_ = true;
    update();
    if (owner_)
        owner_->TabChanged(index);
}

skin::TabStripMetrics TglzTabControlTopPanel::metrics() const
{
    skin::TabStripMetrics m;
    // The owner's width: a hidden control gets its resize (and so places its strip)
    // only when shown, but its tabs are laid out and hit-tested all the same.
    m.stripWidth = owner_ ? owner_->width() : width();
    m.tabHeight = activePicture_.height();
    m.lineHeight = linePicture_.height();
    m.leftMargin = leftMargin_;
    m.arrowWidth = arrowFrames_[kRightArrow].width();
    m.arrowHeight = arrowFrames_[kRightArrow].height();
    m.position = tabPosition_;
    return m;
}

QFont TglzTabControlTopPanel::captionFont() const
{
    return owner_ ? owner_->font() : font();
}

std::vector<int> TglzTabControlTopPanel::tabWidths() const
{
    // Gives one width per caption, in list order, from the caption's advance in the owner's font;
    // hidden tabs get a width too.
    const QFontMetrics fm(captionFont());
    std::vector<int> widths;
    widths.reserve(static_cast<std::size_t>(tabs_.size()));
    for (const QString& caption : tabs_)
        widths.push_back(skin::tabWidthFor(fm.horizontalAdvance(caption), caption.isEmpty()));
    return widths;
}

const skin::TabStripLayout& TglzTabControlTopPanel::relayout()
{
    const auto m = metrics();
    const auto widths = tabWidths();
    // A reveal request is used by one layout only. After that the strip keeps the first tab the
    // layout settled on, so a scroll position survives repaints.
    if (revealActive_) {
        layout_ = skin::layoutRevealingActive(m, widths, visible_, tabIndex_, firstVisible_);
        revealActive_ = false;
    } else {
        layout_ = skin::layoutTabStrip(m, widths, visible_, tabIndex_, firstVisible_);
    }
    firstVisible_ = layout_.firstVisible;
    return layout_;
}

void TglzTabControlTopPanel::render(QImage& canvas, QPoint mouse) const
{
    canvas.fill(skin::toQColor(color_));
    // The parent's look is painted at the owner's size and drawn shifted by the strip's position,
    // so the part under the strip lands at the canvas origin; e.g. a strip at y=120 draws it from
    // row -120.
    if (owner_ && owner_->parentWidget()) {
        // The parent's background as it lies behind this strip, wherever the strip
        // sits inside its tab control.
        QImage behind = skin::newBitmap(owner_->width(), owner_->height(), color_);
        skin::DrawParentBackground(behind, owner_);
        skin::DrawBitmap(canvas, -x(), -y(), behind);
    }

    const int w = metrics().stripWidth;
    const int inactiveHeight = inactivePicture_.height();
    const int lineHeight = linePicture_.height();
    const bool top = tabPosition_ == TglzTabPosition::glzTop;
    // On top the line lies right below the tab row (the inactive picture's height); at the bottom
    // the turned pictures put it at row 0, with the tabs below. Columns 0 and w-1 are left for the
    // border.
    const QRect line = top ? skin::rectLTRB(1, inactiveHeight, w - 1, inactiveHeight + lineHeight)
                           : skin::rectLTRB(1, 0, w - 1, lineHeight);
    skin::StretchBitmap(canvas, line, linePicture_, linePicture_.rect());
    // The border colour gets full alpha. Only the line's rows get border pixels, clamped to the
    // canvas height.
    const QRgb border = 0xFF000000u | skin::colorToRgb(owner_ ? owner_->BorderColor() : skin::clBlack);
    for (int y = std::max(0, line.top()); y < std::min(canvas.height(), skin::bottomOf(line)); ++y) {
        canvas.setPixel(0, y, border);
        if (w > 1)
            canvas.setPixel(w - 1, y, border);
    }

    for (const skin::TabSlot& slot : layout_.drawn)
        skin::DrawThreePartHorizontal(slot.active ? activePicture_ : inactivePicture_, canvas, slot.rect, false, false);

    {
        QPainter painter(&canvas);
        painter.setFont(captionFont());
        painter.setPen(owner_ ? owner_->palette().color(QPalette::WindowText) : palette().color(QPalette::WindowText));
        for (const skin::TabSlot& slot : layout_.drawn) {
            // Skips slots whose index no longer has a caption.
            if (slot.index >= tabs_.size())
                continue;
            const QString& caption = tabs_[slot.index];
            // A clipped slot shows its caption left-aligned, inset 10 pixels on the left and 4 on
            // the right and cut to that area; clipping is turned off again so later captions are
            // not cut.
            if (slot.clipped) {
                const QRect text = slot.rect.adjusted(10, 0, -4, 0);
                painter.setClipRect(text);
                painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
                painter.setClipping(false);
            } else {
                painter.drawText(slot.rect, Qt::AlignCenter | Qt::TextSingleLine, caption);
            }
        }
    }

    if (layout_.arrowsShown) {
        // arrowAt gives 1 over the right arrow and -1 over the left one, so only the arrow under
        // the mouse gets its hot frame; the (-1,-1) from paintEvent highlights neither.
        const int hover = skin::arrowAt(layout_, mouse);
        const QImage& right = arrowFrames_[hover == 1 ? kRightArrowHot : kRightArrow];
        const QImage& left = arrowFrames_[hover == -1 ? kLeftArrowHot : kLeftArrow];
        skin::DrawBitmap(canvas, layout_.rightArrow.x(), layout_.rightArrow.y(), right, skin::kFuchsiaRgb);
        skin::DrawBitmap(canvas, layout_.leftArrow.x(), layout_.leftArrow.y(), left, skin::kFuchsiaRgb);
    }
}

void TglzTabControlTopPanel::clickAt(QPoint pos)
{
    // Lays out first so the hit test uses the current width and tabs, not those of the last paint.
    relayout();
    if (const int arrow = skin::arrowAt(layout_, pos); arrow != 0) {
        // An arrow scrolls the first shown tab in its direction, bounded by the overflow and the
        // tab count, and selects no tab.
        firstVisible_ = skin::scrolledFirstVisible(firstVisible_, arrow, layout_.overflow,
                                                   static_cast<int>(tabs_.size()));
        relayout();
        update();
        return;
    }
    // A hit on a tab goes through selectTabByUser, so OnChanging may refuse it.
    if (const int hit = skin::tabAt(layout_, pos); hit >= 0)
        selectTabByUser(hit);
}

void TglzTabControlTopPanel::UIStyleChanged()
{
    using namespace skin::item;
    // The tab image holds two frames, the active one first; the scroll-button picture holds four,
    // read in the order of the frame constants above.
    activePicture_ = readBitmapFrame(TabControlTabImage, 2, 1);
    inactivePicture_ = readBitmapFrame(TabControlTabImage, 2, 2);
    linePicture_ = readBitmap(TabControlBarImage);
    const QImage arrows = readBitmap(ScrollButtonImage);
    for (int k = 0; k < 4; ++k)
        arrowFrames_[static_cast<std::size_t>(k)] = skin::copyBitmapFrame(arrows, 4, k + 1);
    // Freshly read pictures face up, so a bottom strip turns them here; setTabPosition turns them
    // only when the side changes.
    if (tabPosition_ == TglzTabPosition::glzBottom)
        turnPictures();
    // The strip's height follows the new pictures; the owner then places the strip and aligns its
    // children to the new child area.
    resize(width(), StripHeight());
    if (owner_)
        owner_->placeTopPanel();
}

void TglzTabControlTopPanel::turnPictures()
{
    skin::RotateBitmap180(activePicture_);
    skin::RotateBitmap180(inactivePicture_);
    skin::RotateBitmap180(linePicture_);
}

void TglzTabControlTopPanel::paintEvent(QPaintEvent*)
{
    relayout();
    QImage canvas = skin::newBitmap(width(), height(), color_);
    // Outside the strip the point (-1,-1) matches no arrow, so no arrow is drawn hot.
    render(canvas, underMouse() ? mapFromGlobal(QCursor::pos()) : QPoint(-1, -1));
    QPainter(this).drawImage(0, 0, canvas);
}

void TglzTabControlTopPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press acts at once (it selects a tab or scrolls); pressed_ only records that the press
    // began here, for the click reported on release.
    pressed_ = true;
    clickAt(event->position().toPoint());
}

void TglzTabControlTopPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press that began on the strip and a release still inside it.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && owner_ && owner_->OnClick)
        owner_->OnClick(owner_);
}

void TglzTabControlTopPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click acts as a press too (one more scroll step
    // on an arrow), then the double click is reported; its release is no click of its
    // own (a double click is one click and one double click).
    QWidget::mouseDoubleClickEvent(event);
    pressed_ = false;
    if (event->button() == Qt::LeftButton && owner_ && owner_->OnDblClick)
        owner_->OnDblClick(owner_);
}

void TglzTabControlTopPanel::mouseMoveEvent(QMouseEvent* event)
{
    // Only an overflowing strip can show arrows, so only then does a move repaint for the hover
    // highlight.
    if (layout_.overflow)
        update();
    QWidget::mouseMoveEvent(event);
}

void TglzTabControlTopPanel::leaveEvent(QEvent* event)
{
    // Repaints so that an arrow does not stay highlighted after the mouse leaves.
    if (layout_.arrowsShown)
        update();
    QWidget::leaveEvent(event);
}
