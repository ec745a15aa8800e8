/*
 * Maps each extension kind to its GIF label and header length, and builds zero-filled headers of
 * that length.
 */
#include "imaging/TExtension.h"

namespace imaging {

namespace {
struct KindInfo {
    std::uint8_t label;
    int headerSize;
};
// Indexed by TExtension::Kind.
constexpr KindInfo kKinds[] = {{0xF9, 6}, {0x01, 13}, {0xFF, 12}, {0xFE, 0}};
} // namespace

TExtension::TExtension(Kind k) : kind(k)
{
    // A graphic control header begins with its block size, 4.
    header = QByteArray(HeaderSizeOf(k), '\0');
    if (k == ekGraphicControl)
        header[0] = 4;
}

std::uint8_t TExtension::LabelOf(Kind k) { return kKinds[k].label; }
int TExtension::HeaderSizeOf(Kind k) { return kKinds[k].headerSize; }

} // namespace imaging
