/*
 * Section setters store a value, apply the rules that tie client align, stretch, autosize and
 * picture width together, then call changed, which asks the owning collection to repaint the bar.
 * With no collection, nothing repaints.
 */
#include "skin/TglzTitleBarSection.h"

#include "skin/SorryBox.h"
#include "skin/TglzTitleBar.h"
#include "skin/TglzTitleBarSections.h"

TglzTitleBarSection::TglzTitleBarSection(TglzTitleBarSections* collection)
    : collection_(collection)
{
}

void TglzTitleBarSection::changed()
{
    if (collection_)
        collection_->Update();
}

void TglzTitleBarSection::setWidth(int w)
{
    width_ = w;
    changed();
}

void TglzTitleBarSection::setAlign(TglzTitleBarAlign align)
{
    // If any section is already glzClient, this one included, the call shows the error box and
    // leaves the align as it was.
    if (align == TglzTitleBarAlign::glzClient && collection_) {
        for (int i = 0; i < collection_->Count(); ++i)
            if (collection_->Items(i)->Align() == TglzTitleBarAlign::glzClient) {
                skin::showSorryBox(collection_->TitleBar(),
                                   QStringLiteral("Sorry, only one section's Align property can be \"glzClient\""));
                return;
            }
    }
    if (align == TglzTitleBarAlign::glzClient)
        stretch_ = true;
    align_ = align;
    changed();
}

void TglzTitleBarSection::setPicture(const QImage& picture)
{
    picture_ = picture;
    if (!picture.isNull() && autoSize_)
        width_ = picture.width();
    changed();
}

void TglzTitleBarSection::setStretch(bool on)
{
    stretch_ = on || align_ == TglzTitleBarAlign::glzClient;
    changed();
}

void TglzTitleBarSection::setAutoSize(bool on)
{
    autoSize_ = on;
    if (on && !picture_.isNull())
        width_ = picture_.width();
    changed();
}

void TglzTitleBarSection::assign(const TglzTitleBarSection& other)
{
    // Align is set before stretch so that a client section keeps stretch true. The picture is
    // copied without setPicture, so its width is applied only by setAutoSize, which runs last.
    // Each setter repaints once.
    setWidth(other.width_);
    setAlign(other.align_);
    picture_ = other.picture_;
    setStretch(other.stretch_);
    setAutoSize(other.autoSize_);
}
