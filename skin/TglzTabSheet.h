#pragma once
// One page of a TglzPageControl. Created with a page control as parent (as uic
// does for a sheet inside the page control in a .ui file) it joins that control
// as its last page; moved to another parent it leaves; destroyed it leaves first.

#include "skin/Colors.h"
#include "skin/NotifyEvent.h"

#include <QString>
#include <QWidget>

class TglzPageControl;

class TglzTabSheet : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int PageIndex READ PageIndex WRITE setPageIndex)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool TabVisible READ TabVisible WRITE setTabVisible)
    Q_PROPERTY(skin::TColor Color READ Color WRITE setColor)
    // The name of the page control the page belongs to, as window definitions store it.
    Q_PROPERTY(QString PageControl READ PageControlName WRITE setPageControl)

public:
    explicit TglzTabSheet(QWidget* parent = nullptr);
    ~TglzTabSheet() override;

    TglzPageControl* pageControl() const { return pageControl_; }

    int PageIndex() const { return pageIndex_; }
    // Moves the page to that position of its page control and activates it; a
    // value outside the pages leaves it where it is.
    void setPageIndex(int index);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);

    // The strip's flag for this page (the stored value outside a page control).
    bool TabVisible() const;
    // Hiding the active page's tab activates the nearest visible page, first the
    // ones before it.
    void setTabVisible(bool visible);

    skin::TColor Color() const { return color_; }
    void setColor(skin::TColor colour);

    QString PageControlName() const;
    // Looks the name up among the page control of the page's window; once as many
    // pages have joined it as its "Pages" list names, they are put in that order.
    void setPageControl(const QString& name);

    skin::NotifyEvent OnShow;
    skin::NotifyEvent OnHide;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TglzPageControl;

    TglzPageControl* pageControl_ = nullptr;
    int pageIndex_ = -1;
    QString caption_;
    bool tabVisible_ = true;
    skin::TColor color_ = skin::clBtnFace;
};
