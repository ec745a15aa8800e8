#include "skin/TglzPageControlTopPanel.h"

TglzPageControlTopPanel::TglzPageControlTopPanel(TglzTab* owner) : TglzTabControlTopPanel(owner)
{
    // The page control adds a tab for each page it receives.
    setTabs({});
}
