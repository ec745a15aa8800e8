/*
 * Turns a picture, read as 24-bit RGB, into a 256-entry palette and one 8-bit index per pixel, by
 * one of six methods that ReduceColors picks. Two methods build the palette from the picture.
 * histogram counts distinct colours in a hash table, coarsening channel masks until at most 2049
 * remain, and keeps the most frequent ones. medianCut buckets pixels into 4096 bins and splits
 * boxes of bins. The other four use fixed palettes, two of them through compile-time nearest-level
 * tables. Every method ends in forEachPixel, which fills exactly width * height indices, rows from
 * the top.
 */
#include "imaging/ColorReduction.h"

#include <algorithm>
#include <numeric>

namespace imaging {

namespace {

// Evenly spaced channel levels. The fixed palettes combine them per channel, and each
// NearestLevelN returns an index into one of these sets.
constexpr std::array<std::uint8_t, 4> kLevels4 = {0, 0x55, 0xAA, 0xFF};
constexpr std::array<std::uint8_t, 6> kLevels6 = {0, 51, 102, 153, 204, 255};
constexpr std::array<std::uint8_t, 7> kLevels7 = {0, 43, 85, 128, 170, 213, 255};
constexpr std::array<std::uint8_t, 8> kLevels8 = {0, 36, 73, 109, 146, 182, 219, 255};

// Maps every byte value to the index of its closest level at compile time. best is replaced only
// on a strictly smaller distance, so an equidistant value keeps the lower index: with kLevels8, 18
// is 18 away from both 0 and 36 and maps to 0.
template <std::size_t N>
constexpr std::array<std::uint8_t, 256> nearestTable(const std::array<std::uint8_t, N>& levels)
{
    std::array<std::uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) {
        int best = 0;
        for (int i = 1; i < static_cast<int>(N); ++i) {
            const int d = v > levels[i] ? v - levels[i] : levels[i] - v;
            const int bd = v > levels[best] ? v - levels[best] : levels[best] - v;
            if (d < bd)
                best = i;
        }
        table[v] = static_cast<std::uint8_t>(best);
    }
    return table;
}

constexpr auto kNearest4 = nearestTable(kLevels4);
constexpr auto kNearest6 = nearestTable(kLevels6);
constexpr auto kNearest7 = nearestTable(kLevels7);
constexpr auto kNearest8 = nearestTable(kLevels8);
static_assert(kNearest4[0x2A] == 0 && kNearest4[0x2B] == 1, "a tie goes to the lower level");
static_assert(kNearest8[255] == 7 && kNearest7[128] == 3);

// Fill for palette entries that a method leaves unassigned.
constexpr QRgb kGrey = qRgb(128, 128, 128);

// Pixels as 24-bit rows from the top.
QImage asRgb(const QImage& image)
{
    // A picture already in this format is used as is; every pixel reader here assumes 3 bytes per
    // pixel.
    return image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
}

// Calls perPixel(y, x, r, g, b) for each pixel and stores the result at y * width + x.
template <typename PerPixel>
void forEachPixel(const QImage& rgb, std::vector<std::uint8_t>& out, PerPixel perPixel)
{
    out.resize(static_cast<std::size_t>(rgb.width()) * rgb.height());
    std::size_t n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const std::uint8_t* p = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x, p += 3)
            out[n++] = perPixel(y, x, p[0], p[1], p[2]);
    }
}

// Colours counted in an open-addressing table; masks get coarser until they fit.
class ColorCounter {
public:
    // kMaxColors stays below kSlots, so the table always keeps a free slot and the probe in find
    // ends.
    static constexpr int kSlots = 5191;
    static constexpr int kMaxColors = 2049;

    // order is the position at which the colour was first seen.
    struct Entry {
        QRgb color;
        int count;
        int order;
    };

    // Counts the colours of the image; false when there are more than kMaxColors.
    bool count(const QImage& rgb, std::uint8_t rm, std::uint8_t gm, std::uint8_t bm)
    {
        // Each pass starts over, so a failed pass with finer masks leaves nothing behind.
        slots_.assign(kSlots, -1);
        entries_.clear();
        for (int y = 0; y < rgb.height(); ++y) {
            const std::uint8_t* p = rgb.constScanLine(y);
            for (int x = 0; x < rgb.width(); ++x, p += 3) {
                // Colours are masked before lookup, so colours that differ only in masked-off bits
                // share one entry.
                const int slot = find(p[0] & rm, p[1] & gm, p[2] & bm);
                if (slots_[slot] >= 0) {
                    ++entries_[slots_[slot]].count;
                    continue;
                }
                // Fails on the first new colour beyond kMaxColors.
                if (static_cast<int>(entries_.size()) == kMaxColors)
                    return false;
                slots_[slot] = static_cast<int>(entries_.size());
                entries_.push_back({qRgb(p[0] & rm, p[1] & gm, p[2] & bm), 1, static_cast<int>(entries_.size())});
            }
        }
        return true;
    }

    int find(int r, int g, int b) const
    {
        // The product is at most 510^3 = 132651000, which fits an int. Probing is linear with
        // wrap-around and stops at an empty slot or at the slot already holding the colour.
        int slot = ((r + g) * (g + b) * (r + b)) % kSlots;
        const QRgb c = qRgb(r, g, b);
        while (slots_[slot] >= 0 && entries_[slots_[slot]].color != c)
            slot = slot + 1 == kSlots ? 0 : slot + 1;
        return slot;
    }
    int entryAt(int slot) const { return slots_[slot]; }
    std::vector<Entry>& entries() { return entries_; }

private:
    std::vector<int> slots_;
    std::vector<Entry> entries_;
};

// Takes the most frequent colours as the palette and maps each pixel to the nearest of them by
// squared RGB distance.
ReducedColors histogram(const QImage& rgb, int colorsWanted)
{
    ReducedColors out;
    ColorCounter counter;
    std::uint8_t masks[3] = {0xFF, 0xFF, 0xFF}; // red, green, blue
    // Each failed count drops one more low bit from a channel, blue first, then red, then green.
    // Starting from all 0xFF, the masks (red, green, blue) go to (FF, FF, FE), (FE, FF, FE), (FE,
    // FE, FE), then (FE, FE, FC). With all masks at zero a single colour remains, so the loop
    // ends.
    while (!counter.count(rgb, masks[0], masks[1], masks[2])) {
        if (masks[0] < masks[1])
            masks[1] = static_cast<std::uint8_t>(masks[1] << 1);
        else if (masks[2] < masks[0])
            masks[0] = static_cast<std::uint8_t>(masks[0] << 1);
        else
            masks[2] = static_cast<std::uint8_t>(masks[2] << 1);
    }
    std::vector<ColorCounter::Entry> byCount = counter.entries();
    // Stable, so colours with equal counts keep the order in which the scan first met them.
    std::stable_sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.count > b.count; });
    const int used = std::min<int>(colorsWanted, static_cast<int>(byCount.size()));
    // Entries past used stay grey, and usedColors is left at 0.
    out.palette.fill(kGrey);
    for (int i = 0; i < used; ++i)
        out.palette[i] = byCount[i].color;

    // Each counted colour goes to its nearest palette entry, first of equals.
    std::vector<std::uint8_t> indexOfEntry(counter.entries().size());
    for (std::size_t e = 0; e < counter.entries().size(); ++e) {
        const QRgb c = counter.entries()[e].color;
        int best = 0;
        // Larger than the greatest possible distance, 3 * 255^2 = 195075, so entry 0 is always
        // taken at least. With used at 0 the loop still compares against entry 0, which is grey.
        int bestDistance = 0x30000;
        for (int i = 0; i < std::max(used, 1); ++i) {
            const int dr = qRed(c) - qRed(out.palette[i]);
            const int dg = qGreen(c) - qGreen(out.palette[i]);
            const int db = qBlue(c) - qBlue(out.palette[i]);
            const int d = dr * dr + dg * dg + db * db;
            // A strict comparison keeps the first of equally near entries.
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        indexOfEntry[e] = static_cast<std::uint8_t>(best);
    }
    // Each pixel, masked as in the last successful count, finds the slot of an entry made for it,
    // so entryAt never yields -1 here.
    forEachPixel(rgb, out.indices, [&](int, int, int r, int g, int b) {
        return indexOfEntry[counter.entryAt(counter.find(r & masks[0], g & masks[1], b & masks[2]))];
    });
    return out;
}

// Packs the top four bits of red, green and blue into a 12-bit bin: r 200, g 100, b 30 give (12 <<
// 8) | (6 << 4) | 1 = 3073. channelOf recovers channel 0, 1 or 2 from it.
int binOf(int r, int g, int b) { return ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4); }
int channelOf(int bin, int channel) { return (bin >> (8 - 4 * channel)) & 0xF; }

// Splits the occupied bins into up to min(colorsWanted, 256) boxes and gives each box the mean
// colour of its bins.
ReducedColors medianCut(const QImage& rgb, int colorsWanted)
{
    // lower and extent bound the box per channel on the 0-255 scale; each split narrows only the
    // channel it splits on.
    struct Box {
        std::vector<int> bins;
        std::int64_t pixels = 0;
        int lower[3] = {0, 0, 0};
        int extent[3] = {255, 255, 255};
    };
    std::vector<std::int64_t> histogram(4096, 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const std::uint8_t* p = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x, p += 3)
            ++histogram[binOf(p[0], p[1], p[2])];
    }
    std::vector<Box> boxes(1);
    for (int bin = 0; bin < 4096; ++bin)
        if (histogram[bin] > 0) {
            boxes[0].bins.push_back(bin);
            boxes[0].pixels += histogram[bin];
        }
    // Box indices must fit the uint8_t pixel indices, hence the limit of 256.
    const int wanted = std::min(colorsWanted, 256);
    while (static_cast<int>(boxes.size()) < wanted) {
        int chosen = -1;
        int channel = 0;
        // Takes the splittable box with the largest extent on any channel. The strict comparison
        // keeps the earliest box and channel on ties, so the first split is on red.
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            if (boxes[i].bins.size() < 2)
                continue;
            for (int c = 0; c < 3; ++c)
                if (chosen < 0 || boxes[i].extent[c] > boxes[chosen].extent[channel]) {
                    chosen = i;
                    channel = c;
                }
        }
        // Stops early once every box holds a single bin.
        if (chosen < 0)
            break;
        Box& old = boxes[chosen];
        std::stable_sort(old.bins.begin(), old.bins.end(),
                         [&](int a, int b) { return channelOf(a, channel) < channelOf(b, channel); });
        // Moves whole bins into the lower part while its pixel count stays within half. The clamp
        // keeps at least one bin on each side: when the first bin alone holds more than half, cut
        // becomes 1.
        const std::int64_t half = old.pixels / 2;
        std::size_t cut = 0;
        std::int64_t sum = 0;
        while (cut < old.bins.size() && sum + histogram[old.bins[cut]] <= half)
            sum += histogram[old.bins[cut++]];
        cut = std::clamp<std::size_t>(cut, 1, old.bins.size() - 1);

        Box fresh;
        fresh.bins.assign(old.bins.begin() + static_cast<std::ptrdiff_t>(cut), old.bins.end());
        old.bins.resize(cut);
        std::copy(std::begin(old.lower), std::end(old.lower), fresh.lower);
        std::copy(std::begin(old.extent), std::end(old.extent), fresh.extent);
        // Narrows the split channel: old now ends at its last bin's level, and fresh starts at its
        // first bin's level. From the first box (0 to 255), a last red nibble of 7 and a first of
        // 8 give old an extent of 112, and fresh a lower of 128 with an extent of 127.
        const int oldEnd = old.lower[channel] + old.extent[channel];
        old.extent[channel] = 16 * channelOf(old.bins.back(), channel) - old.lower[channel];
        fresh.lower[channel] = 16 * channelOf(fresh.bins.front(), channel);
        fresh.extent[channel] = oldEnd - fresh.lower[channel];
        // Both halves get their pixel counts summed again from the histogram.
        for (Box* b : {&old, &fresh})
            b->pixels = std::accumulate(b->bins.begin(), b->bins.end(), std::int64_t(0),
                                        [&](std::int64_t s, int bin) { return s + histogram[bin]; });
        boxes.push_back(std::move(fresh));
    }

    ReducedColors out;
    std::vector<std::uint8_t> boxOfBin(4096, 0);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& box = boxes[i];
        if (box.bins.empty())
            continue;
        // Each bin weighs the same here, whatever its pixel count.
        int channelSum[3] = {0, 0, 0};
        for (int bin : box.bins) {
            boxOfBin[bin] = static_cast<std::uint8_t>(i);
            for (int c = 0; c < 3; ++c)
                channelSum[c] += channelOf(bin, c);
        }
        const int n = static_cast<int>(box.bins.size());
        int v[3];
        // Scales the mean nibble to 0-255, adding 15 before the division: one bin at nibble 15
        // gives 255, and one at nibble 0 gives 15.
        for (int c = 0; c < 3; ++c)
            v[c] = (channelSum[c] * 16 + 15) / n;
        // A colour with every channel at 16 or below becomes pure black.
        out.palette[i] = (v[0] <= 16 && v[1] <= 16 && v[2] <= 16) ? qRgb(0, 0, 0) : qRgb(v[0], v[1], v[2]);
    }
    // An image with no pixels leaves one empty box, so usedColors is 1 and the palette stays all
    // zero.
    out.usedColors = static_cast<int>(boxes.size());
    forEachPixel(rgb, out.indices, [&](int, int, int r, int g, int b) { return boxOfBin[binOf(r, g, b)]; });
    return out;
}

} // namespace

// Lookups into the compile-time tables; every byte value has an entry.
int NearestLevel4(std::uint8_t v) { return kNearest4[v]; }
int NearestLevel6(std::uint8_t v) { return kNearest6[v]; }
int NearestLevel7(std::uint8_t v) { return kNearest7[v]; }
int NearestLevel8(std::uint8_t v) { return kNearest8[v]; }

ReducedColors ReduceColors(const QImage& image, MappingMethod method, int colorsWanted)
{
    const QImage rgb = asRgb(image);
    ReducedColors out;
    switch (method) {
    case mapHistogram:
        return histogram(rgb, colorsWanted);
    case mapMedianCut:
        return medianCut(rgb, colorsWanted);
    // 7 red by 8 green by 4 blue levels fill indices 0 to 223, and the rest stay grey. The index
    // is (r * 8 + g) * 4 + b, so the top colour (6, 7, 3) lands at 223.
    case mapTruncate784:
        out.palette.fill(kGrey);
        for (int r = 0; r < 7; ++r)
            for (int g = 0; g < 8; ++g)
                for (int b = 0; b < 4; ++b)
                    out.palette[(r * 8 + g) * 4 + b] = qRgb(kLevels7[r], kLevels8[g], kLevels4[b]);
        forEachPixel(rgb, out.indices, [](int, int, int r, int g, int b) {
            return static_cast<std::uint8_t>((kNearest7[r] * 8 + kNearest8[g]) * 4 + kNearest4[b]);
        });
        return out;
    // 6 levels per channel fill indices 0 to 215; entries 216 to 255 stay grey.
    case mapCube666:
        out.palette.fill(kGrey);
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    out.palette[(r * 6 + g) * 6 + b] = qRgb(kLevels6[r], kLevels6[g], kLevels6[b]);
        forEachPixel(rgb, out.indices, [](int, int, int r, int g, int b) {
            return static_cast<std::uint8_t>((kNearest6[r] * 6 + kNearest6[g]) * 6 + kNearest6[b]);
        });
        return out;
    // Three 64-step ramps: red at 0-63, green at 64-127 and blue at 128-191, with the rest black.
    // Each pixel keeps only one channel, chosen by (y + x) % 3, so the choice shifts along rows
    // and columns. A red of 200 maps to index 50, which shows as red 200.
    case mapChannelTriple:
        out.palette.fill(qRgb(0, 0, 0));
        for (int i = 0; i < 64; ++i) {
            out.palette[i] = qRgb(i * 4, 0, 0);
            out.palette[64 + i] = qRgb(0, i * 4, 0);
            out.palette[128 + i] = qRgb(0, 0, i * 4);
        }
        forEachPixel(rgb, out.indices, [](int y, int x, int r, int g, int b) {
            switch ((y + x) % 3) {
            case 0: return static_cast<std::uint8_t>(r / 4);
            case 1: return static_cast<std::uint8_t>(64 + g / 4);
            default: return static_cast<std::uint8_t>(128 + b / 4);
            }
        });
        return out;
    // The weights sum to 256, so white gives 255 * 256 / 256 = 255, and the index is the grey
    // level itself.
    case mapGrayscale:
        for (int i = 0; i < 256; ++i)
            out.palette[i] = qRgb(i, i, i);
        forEachPixel(rgb, out.indices, [](int, int, int r, int g, int b) {
            return static_cast<std::uint8_t>((77 * r + 150 * g + 29 * b) / 256);
        });
        return out;
    }
    // A method value outside the cases gives an empty index vector and an all-zero palette.
    return out;
}

} // namespace imaging
