/*
 * Keeps the pages in a vector whose order is the tab order, with each page holding its own index,
 * and keeps the strip's tabs, the active page and each page's geometry and colour in step with
 * that vector. Sheets join, leave and move through insertPage, removePage and movePage, which
 * TglzTabSheet reaches as a friend; each of these renumbers the pages and rebuilds the tabs. A
 * page becomes active either from code, through setActivePage or setTabIndex, or from the strip,
 * through TabChanged. activations_ counts TabChanged calls, so setActivePage can tell whether the
 * strip's index change already brought the page up and ran OnShow.
 */
#include "skin/TglzPageControl.h"

#include "skin/SkinDraw.h"
#include "skin/TglzPageControlTopPanel.h"

#include <algorithm>

TglzPageControl::TglzPageControl(QWidget* parent)
    : TglzTab(parent, [](TglzTab* owner) { return new TglzPageControlTopPanel(owner); })
{
}

TglzPageControl::~TglzPageControl()
{
    // The pages are destroyed after this part of the control: they must not call back.
    for (TglzTabSheet* page : pages_) {
        page->pageControl_ = nullptr;
        page->pageIndex_ = -1;
    }
    pages_.clear();
    activePage_ = nullptr;
}

TglzTabSheet* TglzPageControl::Page(int index) const
{
    // An index outside the pages gives nullptr, and setTabIndex relies on that to tell a page from
    // any other index.
    return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int TglzPageControl::indexOf(const TglzTabSheet* sheet) const
{
    const auto it = std::find(pages_.begin(), pages_.end(), sheet);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

QStringList TglzPageControl::Pages() const
{
    QStringList names;
    for (const TglzTabSheet* page : pages_)
        names << page->objectName();
    return names;
}

void TglzPageControl::setPages(const QStringList& names)
{
    storedOrder_ = names;
    applyStoredOrder();
}

void TglzPageControl::applyStoredOrder()
{
    // The names are applied only when their count equals the page count; otherwise they stay
    // stored and nothing moves.
    if (storedOrder_.isEmpty() || storedOrder_.size() != PageCount())
        return;
    // A name that is not found gives -1, which sorts first. Example: pages A, B, C with names C,
    // A, B get indices 1, 2, 0 and sort to C, A, B; stable_sort keeps creation order among equal
    // keys.
    for (TglzTabSheet* page : pages_)
        page->pageIndex_ = static_cast<int>(storedOrder_.indexOf(page->objectName()));
    std::stable_sort(pages_.begin(), pages_.end(),
                     [](const TglzTabSheet* a, const TglzTabSheet* b) { return a->pageIndex_ < b->pageIndex_; });
    storedOrder_.clear();
    // Replaces the name positions, which may be -1 or repeated, with 0..n-1.
    renumber();
    // While loading, the base TabChanged runs no OnTabActive or OnChange and no focus moves, so
    // rebuilding the tabs fires no user events.
    setLoading(true);
    rebuildTabs();
    if (activePage_)
        TopPanel()->setTabIndex(activePage_->pageIndex_);
    setLoading(false);
}

void TglzPageControl::renumber()
{
    // Every change to pages_ must be followed by this call, because pageIndex_ is what the strip
    // and TabChanged compare against.
    for (std::size_t i = 0; i < pages_.size(); ++i)
        pages_[i]->pageIndex_ = static_cast<int>(i);
}

void TglzPageControl::rebuildTabs()
{
    QStringList captions;
    for (const TglzTabSheet* page : pages_)
        captions << page->caption_;
    TglzTabControlTopPanel* strip = TopPanel();
    strip->setTabs(captions);
    // The flags follow the pages, whatever moved or left.
    for (std::size_t i = 0; i < pages_.size(); ++i)
        strip->setTabVisible(static_cast<int>(i), pages_[i]->tabVisible_);
}

void TglzPageControl::insertPage(TglzTabSheet* sheet)
{
    // A sheet that is already a page is ignored, so it never gets two tabs.
    if (indexOf(sheet) >= 0)
        return;
    sheet->pageControl_ = this;
    sheet->setColor(Color());
    pages_.push_back(sheet);
    renumber();
    rebuildTabs();
    // The new page fills the child area and then becomes the active page.
    sheet->setGeometry(ChildArea());
    setActivePage(sheet);
}

void TglzPageControl::removePage(TglzTabSheet* sheet)
{
    const int index = indexOf(sheet);
    if (index < 0)
        return;
    pages_.erase(pages_.begin() + index);
    sheet->pageControl_ = nullptr;
    sheet->pageIndex_ = -1;
    // Cleared before the new index is chosen, so the removed sheet is not disabled and gets no
    // OnHide.
    if (activePage_ == sheet)
        activePage_ = nullptr;
    renumber();
    rebuildTabs();
    // The page before the removed one becomes active. Removing page 2 of 4 activates page 1;
    // removing page 0 gives -1, which clears the strip's index and leaves no active page.
    setTabIndex(index - 1);
}

void TglzPageControl::movePage(TglzTabSheet* sheet, int index)
{
    const int from = indexOf(sheet);
    // The target must be an existing position. With 3 pages, index 3 is ignored; moving A from 0
    // to 2 in A, B, C gives B, C, A.
    if (from < 0 || index < 0 || index >= PageCount())
        return;
    pages_.erase(pages_.begin() + from);
    pages_.insert(pages_.begin() + index, sheet);
    renumber();
    rebuildTabs();
    setActivePage(sheet);
}

void TglzPageControl::pageCaptionChanged()
{
    rebuildTabs();
}

void TglzPageControl::pageTabVisibleChanged(TglzTabSheet* sheet)
{
    const int index = indexOf(sheet);
    if (index < 0)
        return;
    TglzTabControlTopPanel* strip = TopPanel();
    strip->setTabVisible(index, sheet->tabVisible_);
    // Only a hidden active page needs a replacement. The nearest visible tab to the left wins,
    // then the nearest to the right; if no tab is visible, the page stays active.
    if (sheet->tabVisible_ || sheet != activePage_)
        return;
    for (int i = index - 1; i >= 0; --i)
        if (strip->TabVisible(i)) {
            setActivePage(Page(i));
            return;
        }
    for (int i = index + 1; i < PageCount(); ++i)
        if (strip->TabVisible(i)) {
            setActivePage(Page(i));
            return;
        }
}

void TglzPageControl::deactivate(TglzTabSheet* sheet)
{
    sheet->setEnabled(false);
    if (sheet->OnHide)
        sheet->OnHide(sheet);
}

void TglzPageControl::bringUp(TglzTabSheet* sheet)
{
    sheet->setVisible(true);
    sheet->setEnabled(true);
    sheet->raise();
    sheet->update();
}

void TglzPageControl::setActivePage(TglzTabSheet* sheet)
{
    if (sheet && sheet->pageControl_ != this)
        return;
    if (activePage_ && activePage_ != sheet)
        deactivate(activePage_);
    activePage_ = sheet;
    if (!sheet)
        return;
    // If the strip's index changes, it calls TabChanged, which raises the count; if the index was
    // already this page's, no call comes and the page is brought up below instead.
    const unsigned before = activations_;
    TopPanel()->setTabIndex(sheet->pageIndex_);
    if (activations_ != before)
        return; // the tab change brought the page up and ran the events
    bringUp(sheet);
    if (sheet->OnShow)
        sheet->OnShow(sheet);
}

void TglzPageControl::setTabIndex(int index)
{
    if (TglzTabSheet* page = Page(index)) {
        setActivePage(page);
        return;
    }
    // Only -1 clears the strip's selection; other indices outside the pages leave the tab
    // highlighted but still leave no active page.
    if (index == -1)
        TopPanel()->setTabIndex(-1);
    if (activePage_) {
        deactivate(activePage_);
        activePage_ = nullptr;
    }
}

void TglzPageControl::TabChanged(int index)
{
    // setActivePage reads this count to learn that the strip's change has already been handled
    // here.
    ++activations_;
    if (activePage_ && activePage_->pageIndex_ != index)
        deactivate(activePage_);
    TglzTabSheet* page = Page(index);
    activePage_ = page;
    if (page) {
        bringUp(page);
        // Focus moves only after a user's click, and not while the stored order is being applied.
        if (TopPanel()->UserChange() && !Loading()) {
            // The first control of the page takes the focus when it can.
            const auto children = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            QWidget* first = children.isEmpty() ? nullptr : children.first();
            if (first && first->isVisible() && first->isEnabled() && first->focusPolicy() != Qt::NoFocus)
                first->setFocus(Qt::MouseFocusReason);
        }
        if (page->OnShow)
            page->OnShow(page);
    }
    // The base class then runs OnTabActive and OnChange, unless loading is set.
    TglzTab::TabChanged(index);
}

void TglzPageControl::ColorChanged()
{
    for (TglzTabSheet* page : pages_)
        page->setColor(Color());
}

void TglzPageControl::ApplyStyleToChildren(TglzUIStyle uiStyle, TglzFileTheme* fileTheme)
{
    for (TglzTabSheet* page : pages_) {
        skin::ApplyThemeToChildren(page, uiStyle, fileTheme);
        page->setColor(Color());
    }
    AlignChildren();
}

void TglzPageControl::AlignChildren()
{
    const QRect area = ChildArea();
    // Every page takes the same rectangle; bringUp's raise decides which page shows on top.
    for (TglzTabSheet* page : pages_)
        page->setGeometry(area);
}
