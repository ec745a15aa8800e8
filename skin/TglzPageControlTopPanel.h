#pragma once
// The tab strip of a page control: one tab per page, in page order.

#include "skin/TglzTabControlTopPanel.h"

class TglzPageControlTopPanel : public TglzTabControlTopPanel {
    Q_OBJECT

public:
    explicit TglzPageControlTopPanel(TglzTab* owner);
};
