// Stored settings are read back from a file anyone can edit: whatever the text, the
// reader returns an object or an error, and what the program writes back reads again
// as the same object, start after start.
//
// The first text written is not yet that fixed point: a hand-made text may give the
// properties in another order than the writer's (IncCurrentSN before IncPrevSN, say),
// and the object then holds a state that the writer's order, read through the
// setters, does not give back. Written and read once, the object holds only what the
// setters make of it in that order; from then on every save and load must give the
// same text.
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
    auto roundTrip = [](const QObject& object) {
        const QString written = console::ComponentToText(object);
        auto again = console::TextToComponent(written);
        if (!again.component)
            std::abort(); // what the program wrote must read back
        return again;
    };
    const auto settled = roundTrip(*read.component);
    const QString stored = console::ComponentToText(*settled.component);
    const auto reloaded = roundTrip(*settled.component);
    if (console::ComponentToText(*reloaded.component) != stored)
        std::abort();
    return 0;
}
