// Feeds arbitrary bytes to the skin-file parser and reads back what it accepted.
#include "skin/TglzThemeFileReader.h"
#include "skin/ThemeItems.h"

#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Logging is switched off once per process, so the parser's messages about refused bytes do
    // not flood the fuzzer's output.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        return true;
    }();
    (void)quiet;
    skin::SkinFileContents contents;
    // Bytes the parser refuses end the run; only accepted contents are checked.
    if (!skin::parseSkinFile({data, size}, contents))
        return 0;
    // What was accepted must be readable in full.
    std::uint64_t sum = 0;
    for (const auto& img : contents.images) {
        if (img.picture.isNull() || img.data.isEmpty())
            __builtin_trap();
        // Reading the bottom-right pixel reaches the last pixel each image claims to hold.
        sum += static_cast<std::uint64_t>(img.picture.pixel(img.picture.width() - 1, img.picture.height() - 1));
    }
    for (const auto& line : contents.ints)
        sum += static_cast<std::uint32_t>(line.number);
    for (const auto& line : contents.bools)
        sum += static_cast<std::uint32_t>(line.number) + static_cast<std::uint64_t>(line.name.size());
    for (const auto& line : contents.strings)
        sum += static_cast<std::uint64_t>(line.text.size());
    // The volatile store keeps the sum, and with it every read above, from being optimised away.
    volatile std::uint64_t sink = sum;
    (void)sink;
    return 0;
}
