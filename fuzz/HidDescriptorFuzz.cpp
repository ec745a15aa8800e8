// Any byte string a device may hand over as its report descriptor is parsed or
// refused without reading past its end.
#include "platform/HidDescriptor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)platform::featureReportByteLength({data, size});
    return 0;
}
