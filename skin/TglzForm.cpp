/*
 * Turns a top-level window into a skinned one: this widget becomes the window's client panel, the
 * window loses its platform caption, and the border bands left around the panel are drawn on the
 * window's own pixels from an event filter. Inside the panel, the title bar, an optional menu bar
 * and an optional form panel are stacked from top to bottom. UIStyleChanged takes colours, border
 * width and pictures from a built-in style or a file theme, then lays out, masks and repaints
 * again. The filter also handles edge resizing, maximise and restore, activation and key
 * shortcuts.
 */
#include "skin/TglzForm.h"

#include "skin/BuiltinPictures.h"
#include "skin/FrameGeometry.h"
#include "skin/MenuDrawing.h"
#include "skin/SkinDraw.h"
#include "skin/SorryBox.h"
#include "skin/Themes.h"
#include "skin/TglzMainMenu.h"
#include "skin/TglzTitleBar.h"
#include "skin/TglzTitleBarPopupMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWindow>

#include <stdexcept>

namespace {

// This minimum applies to both the host and the frame panel; a larger minimum the host already has
// is kept.
constexpr QSize kMinimumSize(125, 50);

// The picture the look tiles the client area with; null for a plain colour.
QImage backgroundTile(TglzUIStyle style)
{
    // Only Pearl and Amber have a background tile; every other style gets a null image and a plain
    // colour.
    const char* name = style == TglzUIStyle::Pearl   ? "PEARL_FORM_BACKGROUND"
                       : style == TglzUIStyle::Amber ? "AMBER_FORM_BACKGROUND"
                                                     : nullptr;
    return name ? skin::builtinPicture(QString::fromLatin1(name)) : QImage();
}

QImage tiledBackground(TglzUIStyle style, QSize size, skin::TColor color)
{
    // std::max keeps the bitmap at least 1 pixel on each side, so a 0x40 area still gives a 1x40
    // image to draw on.
    QImage img = skin::newBitmap(std::max(1, size.width()), std::max(1, size.height()), color);
    const QImage tile = backgroundTile(style);
    if (!tile.isNull())
        skin::TileDraw(img, tile, img.rect());
    return img;
}

} // namespace

TglzForm::TglzForm(QWidget* owner)
    : QWidget(owner)
    , skin::SkinnedControl(this)
{
    // An owner that is not a top-level window leaves host_ and titleBar_ null, so the
    // host-dependent methods return at once.
    if (!owner || !owner->isWindow())
        return; // an inert panel
    // Only one frame is allowed per window: any other child already marked as a frame makes
    // construction throw before this one is marked.
    for (QObject* child : owner->children())
        if (child != this && skin::isFormFrame(child))
            throw std::runtime_error(kSecondFrameMessage);
    host_ = owner;
    skin::markFormFrame(this);

    owner->setMinimumSize(owner->minimumSize().expandedTo(kMinimumSize));
    setMinimumSize(kMinimumSize);
    // savedBounds_ is used once, when a window created maximised is first restored; normalBounds_
    // then follows moves and resizes in the normal state.
    savedBounds_ = owner->geometry();
    normalBounds_ = savedBounds_;
    startedMaximised_ = owner->windowState() & Qt::WindowMaximized;

    // UIStyleChanged returns early without a title bar, so the title bar is made first.
    titleBar_ = new TglzTitleBar(this);
    menuBarColor_ = color_;
    menuBarHeight_ = 22;
    setUIStyle(TglzUIStyle::Marine);
    // From here on, style changes restyle the child controls only while autoUpdateSub_ is on.
    autoUpdateSub_ = false;
    setCaption(owner->windowTitle());
    titleBar_->show();
    // A dialog window keeps its size; other windows resize from their edges.
    sizeable_ = !owner->inherits("QDialog") && owner->minimumSize() != owner->maximumSize();
    StripCaptionStyle();
    // The host filter sees the window's own events; the application filter lets key presses on any
    // widget of this window reach appMessage.
    owner->installEventFilter(this);
    qApp->installEventFilter(this);
    setMouseTracking(true);
    owner->setMouseTracking(true);
    layoutHost();
}

TglzForm::~TglzForm()
{
    // This is set first so that eventFilter, layoutHost, UpdateRegion and PaintFrame ignore
    // whatever happens while the children are torn down.
    destroying_ = true;
    // The menu is detached only if it still points at this frame, so a menu given to another frame
    // keeps that link.
    if (menu_ && menu_->Frame() == this)
        menu_->setFrame(nullptr);
    qApp->removeEventFilter(this);
    if (host_) {
        host_->removeEventFilter(this);
        // A frame removed from a living window gives it its platform frame back.
        if (host_->isVisible() && !QCoreApplication::closingDown()) {
            // The rounded-corner mask is removed and the platform frame comes back. show() is
            // needed because changing window flags hides the window.
            host_->clearMask();
            host_->setWindowFlag(Qt::FramelessWindowHint, false);
            host_->show();
        }
    }
}

// --- Properties -----------------------------------------------------------------

QString TglzForm::Caption() const
{
    return titleBar_ ? titleBar_->Caption() : QString();
}

void TglzForm::setCaption(const QString& caption)
{
    if (titleBar_)
        titleBar_->setCaption(caption);
    if (host_)
        host_->setWindowTitle(caption);
}

void TglzForm::setBorderColor(skin::TColor c)
{
    borderColor_ = c;
    PaintFrame();
}

void TglzForm::setBorderWidth(int w)
{
    borderWidth_ = w;
    // The client margins depend on the border width, so the panel is laid out again before the
    // bands are repainted.
    layoutHost();
    PaintFrame();
}

void TglzForm::setColor(skin::TColor c)
{
    color_ = c;
    // update() repaints the client panel; PaintFrame repaints the host bands around it.
    update();
    PaintFrame();
}

bool TglzForm::TitleBarVisible() const
{
    return titleBar_ && !titleBar_->isHidden();
}

void TglzForm::setTitleBarVisible(bool on)
{
    if (!titleBar_ || on == TitleBarVisible())
        return;
    titleBar_->setVisible(on);
    // RoundCorner reads 0 while the title bar is hidden, so the mask is rebuilt after the layout.
    layoutChildren();
    UpdateRegion();
    PaintFrame();
}

int TglzForm::RoundCorner() const
{
    return TitleBarVisible() ? titleBar_->RoundCorner() : 0;
}

void TglzForm::setRoundCorner(int v)
{
    if (titleBar_)
        titleBar_->setRoundCorner(v);
    UpdateRegion();
}

int TglzForm::RoundCornerBottom() const
{
    return TitleBarVisible() ? titleBar_->RoundCornerBottom() : 0;
}

void TglzForm::setRoundCornerBottom(int v)
{
    if (titleBar_)
        titleBar_->setRoundCornerBottom(v);
    UpdateRegion();
}

bool TglzForm::TitleBarCustom() const { return titleBar_ && titleBar_->Custom(); }
void TglzForm::setTitleBarCustom(bool on) { if (titleBar_) titleBar_->setCustom(on); }
bool TglzForm::TitleBarDrawAppIcon() const { return titleBar_ && titleBar_->DrawAppIcon(); }
void TglzForm::setTitleBarDrawAppIcon(bool on) { if (titleBar_) titleBar_->setDrawAppIcon(on); }
QFont TglzForm::Font() const { return titleBar_ ? titleBar_->Font() : QFont(); }
void TglzForm::setFont(const QFont& font) { if (titleBar_) titleBar_->setFont(font); }
skin::TColor TglzForm::FontColor() const { return titleBar_ ? titleBar_->FontColor() : skin::clBlack; }
void TglzForm::setFontColor(skin::TColor c) { if (titleBar_) titleBar_->setFontColor(c); }

TglzTitleBarButtons* TglzForm::TitleBarButtons() const
{
    return titleBar_ ? &titleBar_->Buttons() : nullptr;
}

void TglzForm::setTitleBarButtons(const TglzTitleBarButtons& buttons)
{
    if (titleBar_)
        titleBar_->Buttons().assign(buttons);
}

TglzTitleBarSections* TglzForm::TitleBarSections() const
{
    return titleBar_ ? &titleBar_->Sections() : nullptr;
}

void TglzForm::setTitleBarSections(const TglzTitleBarSections& sections)
{
    if (titleBar_)
        titleBar_->Sections().assign(sections);
}

void TglzForm::setOnTitleBarCustomBtnsClick(TglzTitleBarButtonClickEvent e)
{
    if (titleBar_)
        titleBar_->OnCustomBtnsClick = std::move(e);
}

void TglzForm::setOnTitleBarHelpBtnClick(TglzTitleBarButtonClickEvent e)
{
    if (titleBar_)
        titleBar_->OnHelpBtnClick = std::move(e);
}

void TglzForm::setFormPanel(QWidget* panel)
{
    // The frame cannot be its own form panel; trying it shows a message and keeps the current
    // panel.
    if (panel == this) {
        skin::showSorryBox(this, QStringLiteral("Sorry, you can't select the Form assign to FormPanel property"));
        return;
    }
    formPanel_ = panel;
    layoutChildren();
}

void TglzForm::setMenuBarColor(skin::TColor c)
{
    menuBarColor_ = c;
    if (menuBar_)
        menuBar_->setColor(skin::toQColor(c));
    PaintFrame();
}

void TglzForm::setMenuBarHeight(int h)
{
    menuBarHeight_ = h;
    layoutChildren();
}

int TglzForm::TitleBarHeight() const
{
    return TitleBarVisible() ? titleBar_->height() : 0;
}

void TglzForm::setFileTheme(TglzFileTheme* fileTheme)
{
    SkinnedControl::setFileTheme(fileTheme);
}

// --- Look -----------------------------------------------------------------------

void TglzForm::UIStyleChanged()
{
    if (!titleBar_)
        return;
    // A file theme supplies the colours, border width, corners, and the side and bottom pictures.
    if (usingFileTheme()) {
        borderColor_ = readColor(skin::item::FormBorderColor);
        borderWidth_ = readInt(skin::item::FormBorderWidthInt);
        color_ = readColor(skin::item::FormBackgroundColor);
        if (menuBar_) {
            menuBarColor_ = readColor(skin::item::MenuMenuBarColor);
            // A menu bar colour of -1 is taken from the control font colour instead: 0x00020000
            // gives 0x00AC5B3B, 0x00030000 gives 0x00996733, and anything else gives the form
            // background.
            if (menuBarColor_ == -1) {
                const skin::TColor font = readColor(skin::item::ControlFontColor);
                menuBarColor_ = font == 0x00020000 ? 0x00AC5B3B : font == 0x00030000 ? 0x00996733 : color_;
            }
            menuBar_->setColor(skin::toQColor(menuBarColor_));
        }
        titleBar_->setRoundCorner(readInt(skin::item::FormRoundCornerInt));
        titleBar_->setRoundCornerBottom(readInt(skin::item::FormBottomRoundCornerInt));
        // The left border picture, turned 180 degrees, becomes sidePicture_ for the right side. An
        // empty picture leaves sidePicture_ null, which makes renderFrame choose the plain frame.
        QImage side = readBitmap(skin::item::FormLeftBorderImage);
        if (side.width() > 0 && side.height() > 0) {
            side = skin::toSkinBitmap(side);
            skin::RotateBitmap180(side);
            sidePicture_ = side;
        } else {
            sidePicture_ = QImage();
        }
        // The bottom band is as tall as the bottom border picture, or 0 rows when there is none.
        bottomHeight_ = readBitmap(skin::item::FormBottomBorderImage).height();
    } else {
        // Built-in looks have no side pictures, no bottom band and square bottom corners, and the
        // menu bar takes the form colour.
        const TglzUIStyle style = builtinStyle();
        sidePicture_ = QImage();
        titleBar_->setRoundCornerBottom(0);
        bottomHeight_ = 0;
        borderColor_ = skin::GetBuiltinColor(style, skin::item::FormBorderColor);
        borderWidth_ = skin::GetBuiltinInt(style, skin::item::FormBorderWidthInt);
        color_ = skin::GetBuiltinColor(style, skin::item::FormBackgroundColor);
        menuBarColor_ = color_;
        if (menuBar_)
            menuBar_->setColor(skin::toQColor(menuBarColor_));
        titleBar_->setRoundCorner(skin::GetBuiltinInt(style, skin::item::FormRoundCornerInt));
    }
    titleBar_->setFileTheme(FileTheme());
    titleBar_->setUIStyle(UIStyle());
    if (menu_) {
        menu_->setUIStyle(UIStyle());
        menu_->setFileTheme(FileTheme());
    }
    if (autoUpdateSub_)
        skin::ApplyThemeToChildren(this, UIStyle(), FileTheme());
    // Border width, side width and bottom height may all have changed, so the margins, the mask
    // and the bands are redone in that order.
    layoutHost();
    UpdateRegion();
    PaintFrame();
}

void TglzForm::fileThemeRemoved()
{
    // Child controls fall back to the Marine style with no file theme before the base class
    // handles the removal.
    skin::ApplyThemeToChildren(this, TglzUIStyle::Marine, nullptr);
    SkinnedControl::fileThemeRemoved();
}

// --- Host window ----------------------------------------------------------------

void TglzForm::StripCaptionStyle()
{
    // An already frameless window is left alone. Setting the flag hides a visible window, so such
    // a window is shown again.
    if (!host_ || host_->windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    const bool wasVisible = host_->isVisible();
    host_->setWindowFlag(Qt::FramelessWindowHint, true);
    if (wasVisible)
        host_->show();
}

QMargins TglzForm::clientMargins() const
{
    return skin::frameClientMargins(borderWidth_, SideWidth(), bottomHeight_);
}

void TglzForm::layoutHost()
{
    if (!host_ || destroying_)
        return;
    // The frame panel fills the host except for the border bands.
    setGeometry(host_->rect().marginsRemoved(clientMargins()));
    layoutChildren();
}

void TglzForm::layoutChildren()
{
    if (!titleBar_)
        return;
    // Example: a 30-pixel title bar and a 22-pixel menu bar in a 400-pixel-high frame put the form
    // panel at y 52 with height 348. std::max stops the height going negative when the bars are
    // taller than the frame.
    int top = 0;
    if (TitleBarVisible()) {
        titleBar_->setGeometry(0, 0, width(), titleBar_->height());
        top = titleBar_->height();
    }
    if (menuBar_) {
        menuBar_->setGeometry(0, top, width(), menuBarHeight_);
        top += menuBarHeight_;
    }
    if (formPanel_)
        formPanel_->setGeometry(0, top, width(), std::max(0, height() - top));
}

void TglzForm::UpdateRegion()
{
    if (!host_ || destroying_)
        return;
    // The mask cuts the rounded corners out of the host, using the current top and bottom corner
    // radii.
    host_->setMask(skin::frameRegion(host_->width(), host_->height(), RoundCorner(), RoundCornerBottom()));
}

void TglzForm::PaintFrame()
{
    if (host_ && !destroying_)
        host_->update();
}

void TglzForm::hostStateChanged()
{
    if (!host_)
        return;
    // Three cases: the first restore of a window created maximised, a window that is maximised,
    // and a restore that left the window at the maximised bounds.
    if (startedMaximised_ && !host_->isMaximized()) {
        // A window created maximised comes back to its stored size once.
        startedMaximised_ = false;
        skin::SetControlBounds(host_, savedBounds_);
    } else if (host_->isMaximized()) {
        // After the platform's own maximise, and without leaving the maximised
        // state (setting the widget's geometry would).
        QMetaObject::invokeMethod(this, [this] { applyMaximisedBounds(); }, Qt::QueuedConnection);
    } else if (host_->geometry() == skin::maximisedBounds(skin::GetWorkAreaRect())) {
        // Without a window manager nobody puts the normal bounds back.
        skin::SetControlBounds(host_, normalBounds_);
    }
    titleBar_->UpdateMaxButtons();
    UpdateRegion();
    PaintFrame();
}

void TglzForm::applyMaximisedBounds()
{
    if (!host_ || destroying_ || !host_->isMaximized())
        return;
    // Only the native window's geometry is set, and nothing is done when it already matches the
    // work-area bounds.
    const QRect bounds = skin::maximisedBounds(skin::GetWorkAreaRect());
    if (host_->geometry() == bounds)
        return;
    if (QWindow* handle = host_->windowHandle())
        handle->setGeometry(bounds);
}

bool TglzForm::isActiveFrame() const
{
    // Qt's active window and skin::FormIsActive must both agree.
    return host_ && host_->isActiveWindow() && skin::FormIsActive(host_);
}

int TglzForm::HandleMenuShortCut(const QKeyEvent& key)
{
    if (destroying_ || !isActiveFrame() || !menu_)
        return 0;
    // Returns 1 when the main menu takes the key as a shortcut, else 0; appMessage consumes the
    // key on 1.
    return menu_->IsShortCut(key) ? 1 : 0;
}

bool TglzForm::appMessage(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // Only the frame of the window the key belongs to answers it.
    if (static_cast<QWidget*>(watched)->window() != host_)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Alt+Space opens the system menu at the window's left edge, just below the title bar, and
    // consumes the key. With the title bar hidden or the window inactive, the key passes on.
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::AltModifier) {
        if (!isActiveFrame() || !TitleBarVisible())
            return false;
        titleBar_->SystemMenu()->popupAt(host_->geometry().topLeft() + QPoint(0, TitleBarHeight()));
        return true;
    }
    return HandleMenuShortCut(*key) == 1;
}

bool TglzForm::eventFilter(QObject* watched, QEvent* event)
{
    if (destroying_)
        return false;
    // Events of other objects come through the application filter and only matter as key presses.
    if (watched != host_)
        return appMessage(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        // The bands are the host's own pixels; the frame panel covers the rest.
        QPainter p(host_);
        p.setClipRegion(QRegion(host_->rect()) - QRegion(geometry()));
        p.drawImage(0, 0, renderFrame());
        // Returning true keeps the host from painting itself over the bands.
        return true;
    }
    case QEvent::Resize:
        layoutHost();
        UpdateRegion();
        PaintFrame();
        // A resize also records the normal bounds, the same way a move does.
        [[fallthrough]];
    case QEvent::Move:
        // Only a window in no special state updates normalBounds_, so the bounds from before
        // maximising survive.
        if (host_->windowState() == Qt::WindowNoState)
            normalBounds_ = host_->geometry();
        break;
    case QEvent::WindowStateChange:
        hostStateChanged();
        break;
    case QEvent::ActivationChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // All three activation events set the title bar's active look from the host's state.
        titleBar_->setFormActive(host_->isActiveWindow());
        break;
    case QEvent::KeyPress:
        return appMessage(watched, event);
    case QEvent::WinIdChange:
        // New window flags re-create the window: keep the platform's caption off.
        if (!host_->windowFlags().testFlag(Qt::FramelessWindowHint))
            QMetaObject::invokeMethod(this, [this] { StripCaptionStyle(); }, Qt::QueuedConnection);
        break;
    case QEvent::WindowTitleChange:
        if (titleBar_->Caption() != host_->windowTitle())
            titleBar_->setCaption(host_->windowTitle());
        break;
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && edgePress(e->position().toPoint(), e->globalPosition().toPoint()))
            return true;
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (edgeMove(host_, e->position().toPoint(), e->globalPosition().toPoint()))
            return true;
        break;
    }
    case QEvent::MouseButtonRelease:
        edgeRelease();
        break;
    default:
        break;
    }
    return false;
}

// --- Moving the edges -----------------------------------------------------------

bool TglzForm::edgePress(QPoint hostPos, QPoint globalPos)
{
    // Edges are never grabbed on fixed-size or maximised windows.
    if (!sizeable_ || !host_ || host_->isMaximized())
        return false;
    const Qt::Edges edges = skin::frameEdgesAt(hostPos, host_->size());
    if (!edges)
        return false;
    QWindow* handle = host_->windowHandle();
    // The platform's own resize is tried first. When it is refused, the drag is tracked by hand
    // from the start bounds and the grab point, and edgeMove does the resizing.
    if (handle && handle->startSystemResize(edges))
        return true;
    resizeEdges_ = edges;
    resizeStart_ = host_->geometry();
    resizeGrab_ = globalPos;
    return true;
}

bool TglzForm::edgeMove(QWidget* over, QPoint hostPos, QPoint globalPos)
{
    // During a manual drag, the host is resized by the mouse delta from the grab point, never
    // below its minimum size, and the move is consumed.
    if (resizeEdges_) {
        host_->setGeometry(skin::resizedBounds(resizeStart_, resizeEdges_, globalPos - resizeGrab_,
                                               host_->minimumSize()));
        return true;
    }
    const Qt::Edges edges = sizeable_ && !host_->isMaximized() ? skin::frameEdgesAt(hostPos, host_->size())
                                                                : Qt::Edges();
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Corners get diagonal cursors (top-left and bottom-right one way, top-right and bottom-left
    // the other); single edges get horizontal or vertical ones.
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        shape = Qt::SizeFDiagCursor;
    else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        shape = Qt::SizeBDiagCursor;
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        shape = Qt::SizeHorCursor;
    else if (edges & (Qt::TopEdge | Qt::BottomEdge))
        shape = Qt::SizeVerCursor;
    if (edges)
        over->setCursor(shape);
    else
        over->unsetCursor();
    // A cursor change alone does not consume the move.
    return false;
}

void TglzForm::edgeRelease()
{
    resizeEdges_ = {};
}

void TglzForm::mousePressEvent(QMouseEvent* e)
{
    // Adding pos() turns the panel's coordinates into the host's, since edges are measured over
    // the whole host.
    if (e->button() == Qt::LeftButton && host_
        && edgePress(e->position().toPoint() + pos(), e->globalPosition().toPoint()))
        return;
    QWidget::mousePressEvent(e);
}

void TglzForm::mouseMoveEvent(QMouseEvent* e)
{
    if (host_ && edgeMove(this, e->position().toPoint() + pos(), e->globalPosition().toPoint()))
        return;
    QWidget::mouseMoveEvent(e);
}

void TglzForm::mouseReleaseEvent(QMouseEvent* e)
{
    edgeRelease();
    QWidget::mouseReleaseEvent(e);
}

// --- Painting -------------------------------------------------------------------

QImage TglzForm::renderClient() const
{
    return tiledBackground(UIStyle(), size(), color_);
}

void TglzForm::PaintOwnLook(QPainter& painter)
{
    if (destroying_)
        return;
    // The pixels of renderClient, drawn only where the painter paints: the
    // tiles (opaque, whole copies from the origin, so they cover the area)
    // as a pattern, or the plain colour.
    const QImage tile = backgroundTile(UIStyle());
    const QRect area(QPoint(0, 0), size().expandedTo(QSize(1, 1)));
    if (tile.isNull())
        painter.fillRect(area, skin::toQColor(color_));
    else
        painter.fillRect(area, QBrush(tile));
}

void TglzForm::paintEvent(QPaintEvent*)
{
    if (destroying_)
        return;
    QPainter p(this);
    PaintOwnLook(p);
}

void TglzForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutChildren();
}

QImage TglzForm::renderFrame() const
{
    if (!host_)
        return {};
    // The canvas starts in the background colour and covers the whole host; the paint filter clips
    // it to the bands.
    QImage canvas = skin::newBitmap(std::max(1, host_->width()), std::max(1, host_->height()), color_);
    if (sidePicture_.isNull())
        paintPlainFrame(canvas);
    else
        paintSidePictureFrame(canvas);
    return canvas;
}

void TglzForm::paintPlainFrame(QImage& canvas) const
{
    const int W = canvas.width(), H = canvas.height(), bw = borderWidth_;
    QPainter p(&canvas);
    const QColor border = skin::toQColor(borderColor_);
    const QColor color = skin::toQColor(color_);
    // The border colour goes on the left, bottom and right, bw pixels wide; the top is left to the
    // title bar.
    p.fillRect(skin::rectLTRB(0, 0, bw, H), border);
    p.fillRect(skin::rectLTRB(0, H - bw, W, H), border);
    p.fillRect(skin::rectLTRB(W - bw, 0, W, H), border);
    // Borders thinner than 4 pixels are padded to 3 with the background colour (bw 1 leaves a
    // 2-pixel strip). Beside a visible menu bar, the padding takes the menu bar colour.
    if (bw < 4) {
        const int t = TitleBarHeight();
        p.fillRect(skin::rectLTRB(bw, t, 3, H - bw), color);
        p.fillRect(skin::rectLTRB(bw, H - 3, W - bw, H - bw), color);
        p.fillRect(skin::rectLTRB(W - 3, t, W - bw, H - bw), color);
        if (menuBar_ && menuBar_->isVisibleTo(const_cast<TglzForm*>(this))) {
            const int b = titleBar_->height() + 3, m = menuBar_->height();
            const QColor bar = skin::toQColor(menuBarColor_);
            p.fillRect(skin::rectLTRB(bw, b, 3, b + m), bar);
            p.fillRect(skin::rectLTRB(W - 3, b, W - bw, b + m), bar);
        }
    }
    p.end();
    if (TitleBarVisible() && titleBar_->HasThreeSections() && bw < 4) {
        // The title bar's pictures continue into the band above and beside it.
        const QImage left = skin::toSkinBitmap(titleBar_->GetLeftPicture());
        const QImage right = skin::toSkinBitmap(titleBar_->GetRightPicture());
        const QImage client = skin::toSkinBitmap(titleBar_->GetClientPicture());
        // The strips beside the title bar are 3 - bw wide, so a 1-pixel border gets 2 columns of
        // the left and right title pictures.
        const int sw = 3 - bw;
        if (sw > 0 && left.height() > 0) {
            QImage strip = skin::newBitmap(sw, left.height());
            skin::DrawBitmap(strip, 0, 0, left);
            skin::DrawBitmap(canvas, bw, 0, strip);
            QImage rstrip = skin::newBitmap(sw, left.height());
            // A right picture narrower than 3 pixels is stretched over the strip; otherwise its
            // rightmost columns are drawn.
            if (right.width() < 3)
                skin::StretchBitmap(rstrip, rstrip.rect(), right, right.rect());
            else
                skin::DrawBitmap(rstrip, 2 - right.width(), 0, right);
            skin::DrawBitmap(canvas, W - 3, 0, rstrip);
        }
        if (W > 5) {
            // The 3-row band above the title bar spans x 2 to W - 3. It is built from the left
            // picture, the right picture, and the client picture stretched between them.
            QImage top = skin::newBitmap(W - 5, 3);
            skin::DrawBitmap(top, -2, 0, left);
            const int rx = (W - 5) - right.width() + 3;
            skin::DrawBitmap(top, rx, 0, right);
            skin::StretchBitmap(top, skin::rectLTRB(left.width() - 2, 0, rx, client.height()), client, client.rect());
            skin::DrawBitmap(canvas, 2, 0, top);
        }
        // With a 1-pixel border and a corner radius of 11, the top corners get arcs in the border
        // colour.
        if (bw == 1 && RoundCorner() == 11) {
            const int rc = RoundCorner();
            QPainter arc(&canvas);
            arc.setPen(border);
            arc.drawArc(QRect(W - 2 * rc + 1, -1, 2 * rc, 2 * rc), 0, 90 * 16);
            arc.drawArc(QRect(-1, -1, 2 * rc, 2 * rc), 90 * 16, 90 * 16);
        }
    }
    // Without a title bar, the top gets a 1-pixel border line above two rows of background.
    if (!TitleBarVisible()) {
        QPainter q(&canvas);
        q.fillRect(skin::rectLTRB(0, 0, W, 1), border);
        q.fillRect(skin::rectLTRB(bw, 1, W - bw, 3), color);
    }
}

void TglzForm::paintSidePictureFrame(QImage& canvas) const
{
    const int W = canvas.width(), H = canvas.height(), w = sidePicture_.width();
    const int th = TitleBarHeight();
    int bh = bottomHeight_;
    // With no bottom picture the bottom band has 0 rows, so the side pictures run down to the
    // bottom.
    QImage bottom = readBitmap(skin::item::FormBottomBorderImage);
    if (!bottom.isNull())
        skin::DrawThreePartHorizontal(skin::toSkinBitmap(bottom), canvas, skin::rectLTRB(0, H - bh, W, H), false, true);
    else
        bh = 0;
    const QImage left = skin::toSkinBitmap(readBitmap(skin::item::FormLeftBorderImage));
    // The left picture and its turned copy each stretch over w columns, from the title bar down to
    // the bottom band.
    skin::StretchBitmap(canvas, skin::rectLTRB(0, th, w, H - bh), left, left.rect());
    skin::StretchBitmap(canvas, skin::rectLTRB(W - w, th, W, H - bh), sidePicture_, sidePicture_.rect());
    QPainter p(&canvas);
    const QColor color = skin::toQColor(color_);
    // A 1-pixel background line separates the side pictures and the bottom band from the panel;
    // beside the menu bar, it takes the menu bar colour.
    p.fillRect(skin::rectLTRB(w, th, w + 1, H - bh), color);
    p.fillRect(skin::rectLTRB(w + 1, H - bh - 1, W - w - 1, H - bh), color);
    p.fillRect(skin::rectLTRB(W - w - 1, th, W - w, H - bh), color);
    if (menuBar_) {
        const int m = menuBar_->height();
        const QColor bar = skin::toQColor(menuBarColor_);
        p.fillRect(skin::rectLTRB(w, th, w + 1, th + 3 + m), bar);
        p.fillRect(skin::rectLTRB(W - w - 1, th + 3, W - w, th + 3 + m), bar);
    }
    p.end();
    if (TitleBarVisible() && titleBar_->HasThreeSections()) {
        const QImage lp = skin::toSkinBitmap(titleBar_->GetLeftPicture());
        const QImage rp = skin::toSkinBitmap(titleBar_->GetRightPicture());
        const QImage cp = skin::toSkinBitmap(titleBar_->GetClientPicture());
        // The title bar pictures continue over w + 2 columns on each side and into the 3-row band
        // above, as in paintPlainFrame.
        QImage ls = skin::newBitmap(w + 2, lp.height());
        skin::DrawBitmap(ls, 0, 0, lp);
        skin::DrawBitmap(canvas, 0, 0, ls);
        QImage rs = skin::newBitmap(w + 2, lp.height());
        if (rp.width() < rs.width())
            skin::StretchBitmap(rs, rs.rect(), rp, rp.rect());
        else
            skin::DrawBitmap(rs, rs.width() - rp.width(), 0, rp);
        skin::DrawBitmap(canvas, W - w - 2, 0, rs);
        if (W - 2 * w > 0) {
            QImage top = skin::newBitmap(W - 2 * w, 3);
            const int rx = (W - 2 * w) + w - rp.width();
            skin::DrawBitmap(top, 1 - w, 0, lp);
            skin::DrawBitmap(top, rx, 0, rp);
            skin::StretchBitmap(top, skin::rectLTRB(lp.width() - w, 0, rx, cp.height()), cp, cp.rect());
            skin::DrawBitmap(canvas, w, 0, top);
        }
    } else {
        // Without three title bar sections, the top 3 rows between the side pictures take the menu
        // bar colour or the background colour.
        QPainter q(&canvas);
        q.fillRect(skin::rectLTRB(w, 0, W - w, 3), menuBar_ ? skin::toQColor(menuBarColor_) : color);
    }
}

// --- Menu bar -------------------------------------------------------------------

void TglzForm::setMenu(TglzMainMenu* menu)
{
    // A previous menu is detached only if it still points here; a null menu removes the menu bar.
    if (menu_ && menu_->Frame() == this)
        menu_->setFrame(nullptr);
    menu_ = menu;
    if (menu) {
        menu->setFrame(this);
        // The menu bar is created on demand and then filled from the menu's actions.
        if (!menuBar_)
            CreateMenuBar();
        RebuildMenuBar();
    } else {
        RemoveMenuBar();
    }
}

void TglzForm::CreateMenuBar()
{
    if (menuBar_ || !host_)
        return;
    menuBar_ = new TglzMenuBar(this);
    menuBar_->setColor(skin::toQColor(menuBarColor_));
    menuBar_->show();
    UpdateMenuBarFont();
    layoutChildren();
}

void TglzForm::RemoveMenuBar()
{
    delete menuBar_;
    menuBar_ = nullptr;
    if (menu_ && menu_->Frame() == this)
        menu_->setFrame(nullptr);
    // Removing the bar also drops the menu, so HandleMenuShortCut stops answering.
    menu_ = nullptr;
    layoutChildren();
    PaintFrame();
}

void TglzForm::RebuildMenuBar()
{
    if (!menuBar_)
        return;
    if (!menu_) {
        RemoveMenuBar();
        return;
    }
    menuBar_->setItems(menu_->Items()->actions());
    layoutChildren();
}

void TglzForm::RefreshMenuBarItems()
{
    if (menuBar_)
        menuBar_->refreshItems();
}

void TglzForm::UpdateMenuBarFont()
{
    if (!menuBar_ || !menu_)
        return;
    menuBar_->setFont(skin::menuItemFont(menu_->menuLook()));
    menuBar_->refreshItems();
}

void TglzForm::RepaintMenuBar()
{
    if (menuBar_)
        menuBar_->update();
}

void TglzForm::DrawMenuBarBackground(QPainter& p, const QRect& rect) const
{
    // The menu's style wins over the form's. Only Pearl paints a picture; other styles leave the
    // background as it is.
    const TglzUIStyle style = menu_ ? menu_->UIStyle() : UIStyle();
    if (style == TglzUIStyle::Pearl)
        p.drawImage(rect, skin::builtinPicture(QStringLiteral("PEARL_MENU_BAR")));
}

void TglzForm::DrawMenuBarButton(QPainter& p, const TglzMenuBar::Button& button,
                                 TglzMenuBar::ButtonState state) const
{
    const TglzUIStyle style = menu_ ? menu_->UIStyle() : UIStyle();
    const TglzFileTheme* ft = menu_ ? menu_->FileTheme() : FileTheme();
    TglzUIStyle resolved;
    // UsingFileTheme chooses between file-theme colours and built-in ones, and sets resolved to
    // the style used for the built-in colours.
    const bool fromFile = skin::UsingFileTheme(ft, style, resolved);
    const auto item = [&](int index) {
        return fromFile ? ft->GetColor(index) : skin::GetBuiltinColor(resolved, index);
    };
    if (menu_)
        p.setFont(skin::menuItemFont(menu_->menuLook()));
    QRect r = button.rect;
    const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    const bool lit = state != TglzMenuBar::ButtonState::Normal;
    p.save();
    // Pearl draws a lit button as a picture with its text 2 pixels lower. Other styles fill and
    // frame it, making a Selected button 2 pixels narrower.
    if (lit && style == TglzUIStyle::Pearl) {
        p.drawImage(r, skin::builtinPicture(QStringLiteral("PEARL_MENU_SELECT")));
        p.setPen(skin::toQColor(item(skin::item::MenuSelectedFontColor)));
        p.drawText(r.translated(0, 2), flags, button.caption);
    } else if (lit) {
        const bool selected = state == TglzMenuBar::ButtonState::Selected;
        if (selected)
            r.setWidth(r.width() - 2);
        p.fillRect(r, skin::toQColor(item(skin::item::MenuSelectedBackgroundColor)));
        skin::FrameRectColor(p, r, skin::toQColor(item(skin::item::MenuSelectedBorderColor)));
        if (selected)
            r.setLeft(r.left() + 2);
        r.setTop(r.top() + 2);
        p.setPen(skin::toQColor(item(skin::item::MenuSelectedFontColor)));
        p.drawText(r, flags, button.caption);
    } else {
        r.setTop(r.top() + 2);
        skin::TColor font = item(skin::item::MenuFontColor);
        // A file theme whose control font colour is 0x00030000 shows normal captions in white;
        // disabled captions are always grey.
        if (fromFile && ft->GetColor(skin::item::ControlFontColor) == 0x00030000)
            font = skin::clWhite;
        p.setPen(button.enabled ? skin::toQColor(font) : QColor(0x80, 0x80, 0x80));
        p.drawText(r, flags, button.caption);
    }
    p.restore();
}
