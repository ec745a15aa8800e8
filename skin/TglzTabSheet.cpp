/*
 * Keeps a page's caption, tab flag and colour and passes each change on to its page control.
 * pageControl_ and pageIndex_ are never written by the sheet itself; the friend page control keeps
 * them. Joining and leaving follow the parent: the constructor, changeEvent and the destructor
 * call insertPage and removePage.
 */
#include "skin/TglzTabSheet.h"

#include "skin/TglzPageControl.h"
#include "skin/TglzTabControlTopPanel.h"

#include <QEvent>
#include <QPainter>

TglzTabSheet::TglzTabSheet(QWidget* parent) : QWidget(parent)
{
    if (auto* pageControl = qobject_cast<TglzPageControl*>(parent))
        pageControl->insertPage(this);
}

TglzTabSheet::~TglzTabSheet()
{
    if (pageControl_)
        pageControl_->removePage(this);
}

void TglzTabSheet::setPageIndex(int index)
{
    if (pageControl_)
        pageControl_->movePage(this, index);
}

void TglzTabSheet::setCaption(const QString& caption)
{
    caption_ = caption;
    if (pageControl_)
        pageControl_->pageCaptionChanged();
}

bool TglzTabSheet::TabVisible() const
{
    // Inside a page control the strip's flag decides; tabVisible_ only holds the value until the
    // page has joined one.
    if (pageControl_ && pageIndex_ >= 0)
        return pageControl_->TopPanel()->TabVisible(pageIndex_);
    return tabVisible_;
}

void TglzTabSheet::setTabVisible(bool visible)
{
    tabVisible_ = visible;
    if (pageControl_)
        pageControl_->pageTabVisibleChanged(this);
}

void TglzTabSheet::setColor(skin::TColor colour)
{
    color_ = colour;
    update();
}

QString TglzTabSheet::PageControlName() const
{
    return pageControl_ ? pageControl_->objectName() : QString();
}

void TglzTabSheet::setPageControl(const QString& name)
{
    TglzPageControl* found = nullptr;
    // The parent is tried first by name; only if it does not match is the whole window searched.
    if (auto* parentControl = qobject_cast<TglzPageControl*>(parentWidget());
        parentControl && parentControl->objectName() == name)
        found = parentControl;
    else if (QWidget* owner = window(); owner && owner != this)
        found = owner->findChild<TglzPageControl*>(name);
    if (!found)
        return;
    if (found != pageControl_)
        setParent(found); // joins it through the parent change
    // Called even when the page already belongs to the control, so the stored order can be applied
    // once the last named page has joined.
    found->applyStoredOrder();
}

void TglzTabSheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), skin::toQColor(color_));
}

void TglzTabSheet::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ParentChange) {
        auto* newControl = qobject_cast<TglzPageControl*>(parentWidget());
        // Leaves the old control and joins the new one only when the page control really changed;
        // moving to a parent that is no page control just leaves.
        if (pageControl_ && pageControl_ != newControl)
            pageControl_->removePage(this);
        if (newControl && newControl != pageControl_)
            newControl->insertPage(this);
    }
    QWidget::changeEvent(event);
}
