#pragma once
// Small drawing steps shared by the skinned controls, on 32-bit canvases.

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <optional>

class QWidget;

namespace skin {

// Grey of captions on disabled controls.
inline const QColor DisabledTextColor{0x80, 0x80, 0x80};

// What a control that takes its parent's colour fills with: the parent's own
// Color when it publishes one (or, when that parent takes its colour from its
// own parent too, that one), else the parent's window background.
QColor ParentColour(const QWidget* control);

// The dotted focus frame: every other pixel along the rectangle's edge inverted
// (inclusive edges), so drawing it twice takes it away.
void DrawFocusRect(QImage& canvas, const QRect& r);

// A greyed rendering for disabled pictures. Pixels of the key colour stay as
// they are, so the result is still drawn see-through with the same key.
QImage GreyedImage(const QImage& image, std::optional<std::uint32_t> keyRgb = std::nullopt);

} // namespace skin
