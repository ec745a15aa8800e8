#pragma once
// What the shared menu style asks of the component that owns a menu: the look
// of that component's own items.

#include "skin/MenuDrawing.h"

namespace skin {

class MenuLookSource {
public:
    virtual ~MenuLookSource() = default;
    virtual MenuLook menuLook() const = 0;
};

} // namespace skin
