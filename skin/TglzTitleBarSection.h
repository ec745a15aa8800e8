#pragma once
// One background picture of the title bar. Its role (left, right, client) is
// its place in the collection; Width, Align, Stretch and AutoSize are kept for
// the window definitions.

#include "skin/TglzTitleBarTypes.h"

#include <QImage>

class TglzTitleBarSections;


class TglzTitleBarSection {
public:
    using Collection = TglzTitleBarSections;

    explicit TglzTitleBarSection(TglzTitleBarSections* collection);

    int Width() const { return width_; }
    void setWidth(int w);
    TglzTitleBarAlign Align() const { return align_; }
    // A second client section is refused with an error box.
    void setAlign(TglzTitleBarAlign align);
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);
    bool Stretch() const { return stretch_; }
    void setStretch(bool on);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    void assign(const TglzTitleBarSection& other);

private:
    void changed();

    TglzTitleBarSections* collection_;
    int width_ = 10;
    TglzTitleBarAlign align_ = TglzTitleBarAlign::glzLeft;
    QImage picture_;
    bool stretch_ = false;
    bool autoSize_ = false;
};
