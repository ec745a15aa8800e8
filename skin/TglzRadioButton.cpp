/*
 * Makes the check box behave as a radio button: once checked, it clears its siblings that share
 * its GroupIndex and then fires OnClick, and toggling only ever checks.
 */
#include "skin/TglzRadioButton.h"

#include <QMouseEvent>

TglzRadioButton::TglzRadioButton(QWidget* parent) : TglzCheckBox(parent) {}

int TglzRadioButton::ImageItem() const
{
    return skin::item::RadioButtonImage;
}

void TglzRadioButton::DoClickEvent()
{
    if (!Checked())
        return;
    if (QWidget* p = parentWidget()) {
        // Only direct children of the same parent form a group, so nested containers never affect
        // each other.
        for (auto* other : p->findChildren<TglzRadioButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other != this && other->GroupIndex() == groupIndex_)
                other->SetChecked(false);
        }
    }
    fireOnClick();
}

void TglzRadioButton::Toggle()
{
    if (!Checked())
        SetChecked(true);
}

void TglzRadioButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click is its own event here, not a second click.
    e->accept();
}
