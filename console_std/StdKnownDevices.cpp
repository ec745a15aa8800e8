#include "console_std/StdKnownDevices.h"

namespace console_std {

console::VidPid deviceSlotFromText(const QString& value)
{
    bool vendorOk = false, productOk = false;
    const int vendor = value.left(4).toInt(&vendorOk, 16);
    const int product = value.right(4).toInt(&productOk, 16);
    if (!vendorOk || !productOk)
        return {};
    return {vendor, product};
}

} // namespace console_std
