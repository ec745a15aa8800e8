#pragma once
// Go: one station cycle for one product. In "Setting and Bind" mode Set TX
// configures the product first; then the mouse is bound and, where the product
// asks for it, the keyboard; the elapsed time is shown at the end. The bind
// results themselves are the soft bind's.

#include "console/ProductionWindow.h"
#include "console/SetTxRun.h"
#include "console/SoftBind.h"

#include <cstdint>

namespace console {

class ProductionRun {
public:
    ProductionRun(SoftBind& softBind, SetTxRun& setTx, ProductionWindow& window);

    // btnGoClick. A second Go while one runs (key or button) is ignored: it would
    // share the bind's timer and tick count.
    void run();
    bool running() const { return running_; }

private:
    // Starts a bind and waits, pausing and processing messages, until it ends.
    void bindAndWait(ResultLabel label);

    SoftBind& softBind_;
    SetTxRun& setTx_;
    ProductionWindow& window_;
    bool running_ = false;
};

} // namespace console
