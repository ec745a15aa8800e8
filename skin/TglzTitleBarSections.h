#pragma once
// The title bar's background pictures, owned by the bar.

#include "skin/TglzTitleBarSection.h"
#include "skin/TitleBarCollection.h"

class TglzTitleBarSections : public skin::TitleBarCollection<TglzTitleBarSection> {
public:
    using TitleBarCollection::TitleBarCollection;
    void Update() override;
};
