#pragma once
// A tab control whose tabs are its pages (TglzTabSheet). Pages join by being
// created with the page control as parent (uic's code for sheets inside the page
// control in a .ui file) and are then in creation order; the "Pages" property
// (page object names) puts them into a stored order once as many pages exist.

#include "skin/TglzTab.h"
#include "skin/TglzTabSheet.h"

#include <QStringList>
#include <vector>

class TglzPageControl : public TglzTab {
    Q_OBJECT
    Q_PROPERTY(TglzTabSheet* ActivePage READ ActivePage WRITE setActivePage)
    Q_PROPERTY(int PageCount READ PageCount)
    Q_PROPERTY(QStringList Pages READ Pages WRITE setPages)

public:
    explicit TglzPageControl(QWidget* parent = nullptr);
    ~TglzPageControl() override;

    TglzTabSheet* ActivePage() const { return activePage_; }
    // The previous page is disabled and gets OnHide; the sheet becomes the tab
    // index, visible, enabled and topmost, and gets OnShow. nullptr leaves no
    // active page; a sheet of another page control is ignored.
    void setActivePage(TglzTabSheet* sheet);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TglzTabSheet* Page(int index) const;

    // The page object names in page order.
    QStringList Pages() const;
    void setPages(const QStringList& names);

    // A change from code: an index outside the pages (-1 among them) leaves no
    // active page.
    void setTabIndex(int index) override;
    // The strip's tab became index (by code or a click): the page of that index
    // becomes active; after a click its first child takes the focus.
    void TabChanged(int index) override;

protected:
    void ColorChanged() override;
    void ApplyStyleToChildren(TglzUIStyle uiStyle, TglzFileTheme* fileTheme) override;
    void AlignChildren() override;

private:
    friend class TglzTabSheet;

    void insertPage(TglzTabSheet* sheet);
    void removePage(TglzTabSheet* sheet);
    void movePage(TglzTabSheet* sheet, int index);
    void pageCaptionChanged();
    void pageTabVisibleChanged(TglzTabSheet* sheet);
    void applyStoredOrder();
    void renumber();
    void rebuildTabs();
    void deactivate(TglzTabSheet* sheet);
    void bringUp(TglzTabSheet* sheet);
    int indexOf(const TglzTabSheet* sheet) const;

    std::vector<TglzTabSheet*> pages_;
    TglzTabSheet* activePage_ = nullptr;
    QStringList storedOrder_;
    unsigned activations_ = 0;
};
