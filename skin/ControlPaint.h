#pragma once
// Small drawing steps shared by the skinned controls, on 32-bit canvases.

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <optional>

namespace skin {

// Grey of captions on disabled controls.
inline const QColor DisabledTextColor{0x80, 0x80, 0x80};

// The dotted focus frame: every other pixel along the rectangle's edge inverted
// (inclusive edges), so drawing it twice takes it away.
void DrawFocusRect(QImage& canvas, const QRect& r);

// A greyed rendering for disabled pictures. Pixels of the key colour stay as
// they are, so the result is still drawn see-through with the same key.
QImage GreyedImage(const QImage& image, std::optional<std::uint32_t> keyRgb = std::nullopt);

} // namespace skin
