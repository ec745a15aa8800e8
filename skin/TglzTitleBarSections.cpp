/*
 * Repaints the owning title bar after any section change, when a bar is set.
 */
#include "skin/TglzTitleBarSections.h"

#include "skin/TglzTitleBar.h"

void TglzTitleBarSections::Update()
{
    if (TitleBar())
        TitleBar()->update();
}
