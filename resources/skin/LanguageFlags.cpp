// The language pictures, drawn from glyph masks of our own (made once from a
// rendering at 12 to 13 pixels and kept here, so that the pictures never depend on
// the fonts of the machine): ink rows of '#', centred on a white field. Drawn at
// build time (bake_pictures); the program keeps the result.
#include "Pictures.h"

#include "skin/LanguageFlags.h"

#include <string_view>

namespace skin::pictures {
namespace {

// In each row, '#' is an ink pixel and every other character leaves the field showing. The mask
// width is taken from the first row.
const char* const kEnglish[] = {
    "..........................##..##..........##.....",
    "######....................##..##..........##.....",
    "##........................##..............##.....",
    "##......######....######..##..##...####...######.",
    "##......###..##..###.###..##..##..##...#..###..##",
    "######..##...##..##...##..##..##..##......##...##",
    "##......##...##..##...##..##..##...####...##...##",
    "##......##...##..##...##..##..##......##..##...##",
    "##......##...##..##..###..##..##..#...##..##...##",
    "######..##...##...######..##..##...####...##...##",
    "......................##.........................",
    "..................#...##.........................",
    "...................####..........................",
};

const char* const kTraditional[] = {
    ".......#............#..........#..................",
    "######.#.....####.######.......#...........##.....",
    "#####.#####..####.#.##.#..###########.......#.....",
    ".#.##.##.#...#.##.######..#....#....#..###########",
    "######..#....###########..#....#....#....#.....#..",
    "######.#.##......#........#....#....#....##...##..",
    "...##.....#...###.######..#....#....#.....#...#...",
    ".##..###.....#..#.######..###########......#.##...",
    "...##...##...####.#....#..#....#....#......###....",
    "########..#...###.######.......#..........##.##...",
    "..##.#.##....#..#..#..#........#........###...###.",
    "##..##...#...#.##.######.......#.......##.......##",
};

const char* const kSimplified[] = {
    "...................#...........#..................",
    ".#####.####....#...#...........#...........##.....",
    ".#.#..#.#.....##...#......###########.......#.....",
    "#..####..#....#.########..#....#....#..###########",
    "..#.#######..##...###.....#....#....#....#.....#..",
    "..#.......#..##...##.#....#....#....#....##...##..",
    ".#.#####..#...#...##.#....#....#....#.....#...#...",
    ".#.#...#..#...#..#.#..#...###########......#.##...",
    ".#.#####..#...#.##.#..##..#....#....#......###....",
    ".#.#...#..#...#.#.####.#.......#..........##.##...",
    ".#.#####..#...#....#...........#........###...###.",
    ".#......###...#....#...........#.......##.......##",
};

// A mask is the rows of one picture together with their count.
struct Mask {
    const char* const* rows;
    int count;
};

// The row count is taken from the array's own size, so a mask can never name more rows than it
// has.
template <std::size_t N>
constexpr Mask mask(const char* const (&rows)[N])
{
    return {rows, static_cast<int>(N)};
}

// Holds one mask per picture index. This order is the one that languageFlag's index selects.
const Mask kMasks[kLanguagePictureCount] = {mask(kEnglish), mask(kTraditional), mask(kSimplified)};

// Both colours are fully opaque ARGB values.
constexpr QRgb kField = 0xFFFFFFFF;
constexpr QRgb kInk = 0xFF1F3F8F;

} // namespace

QImage languageFlag(int index)
{
    // An index out of range returns a null image.
    if (index < 0 || index >= kLanguagePictureCount)
        return {};
    QImage picture(kLanguagePictureWidth, kLanguagePictureHeight, QImage::Format_RGB32);
    picture.fill(kField);
    const Mask& m = kMasks[index];
    const int width = static_cast<int>(std::string_view(m.rows[0]).size());
    // The mask is centred by integer division, which puts any odd pixel left over below or to the
    // right. For example, a 13-row mask on a 16-row field gives top = 1 and leaves 2 rows below. A
    // mask larger than the picture gives a negative offset.
    const int left = (kLanguagePictureWidth - width) / 2;
    const int top = (kLanguagePictureHeight - m.count) / 2;
    for (int y = 0; y < m.count; ++y) {
        const std::string_view row(m.rows[y]);
        for (int x = 0; x < static_cast<int>(row.size()); ++x)
            if (row[static_cast<std::size_t>(x)] == '#' && picture.rect().contains(left + x, top + y))
                picture.setPixel(left + x, top + y, kInk);
    }
    return picture;
}

} // namespace skin::pictures
