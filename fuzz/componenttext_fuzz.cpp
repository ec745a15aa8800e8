// Stored settings are read back from a file anyone can edit: whatever the text, the
// reader returns an object or an error, and an object it returns writes back to text
// that reads again as the same object: written once more, it gives the same text.
#include "console/ComponentText.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        console::RegisterClass<TProdSN>();
        console::RegisterClass<TProdRFID>();
        return true;
    }();
    (void)registered;

    const QString text = console::IniValueToComponentText(
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const auto read = console::TextToComponent(text);
    if (!read.component) {
        if (read.error.isEmpty())
            std::abort();
        return 0;
    }
    const QString written = console::ComponentToText(*read.component);
    const auto again = console::TextToComponent(written);
    if (!again.component || console::ComponentToText(*again.component) != written)
        std::abort();
    return 0;
}
