#pragma once
// The title bar's buttons, owned by the bar.

#include "skin/TglzTitleBarButton.h"
#include "skin/TitleBarCollection.h"

class TglzTitleBarButtons : public skin::TitleBarCollection<TglzTitleBarButton> {
public:
    using TitleBarCollection::TitleBarCollection;
    void Update() override;
};
