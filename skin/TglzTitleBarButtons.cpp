/*
 * Repaints the owning bar, when there is one, whenever a button reports a change.
 */
#include "skin/TglzTitleBarButtons.h"

#include "skin/TglzTitleBar.h"

void TglzTitleBarButtons::Update()
{
    if (TitleBar())
        TitleBar()->update();
}
