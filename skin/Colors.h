#pragma once
// Colours of the skinned library are class-library colour values: $00BBGGRR for a
// plain colour, $800000nn for the system colour nn. Every conversion to Qt goes
// through toQColor, so the byte order is handled in this one place.

#include <QColor>
#include <cstdint>

namespace skin {

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clGray = 0x00808080;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clLime = 0x0000FF00;
inline constexpr TColor clBlue = 0x00FF0000;
// The key colour of skin pictures: pixels of exactly this colour are see-through.
inline constexpr TColor clFuchsia = 0x00FF00FF;

// System colours (resolved through the application palette).
inline constexpr TColor clScrollBar = static_cast<TColor>(0x80000000);
inline constexpr TColor clActiveCaption = static_cast<TColor>(0x80000002);
inline constexpr TColor clInactiveCaption = static_cast<TColor>(0x80000003);
inline constexpr TColor clMenu = static_cast<TColor>(0x80000004);
inline constexpr TColor clWindow = static_cast<TColor>(0x80000005);
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008);
inline constexpr TColor clCaptionText = static_cast<TColor>(0x80000009);
inline constexpr TColor clHighlight = static_cast<TColor>(0x8000000D);
inline constexpr TColor clHighlightText = static_cast<TColor>(0x8000000E);
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
inline constexpr TColor clBtnShadow = static_cast<TColor>(0x80000010);
inline constexpr TColor clGrayText = static_cast<TColor>(0x80000011);
inline constexpr TColor clBtnText = static_cast<TColor>(0x80000012);
inline constexpr TColor clInactiveCaptionText = static_cast<TColor>(0x80000013);
inline constexpr TColor clBtnHighlight = static_cast<TColor>(0x80000014);
inline constexpr TColor clMenuText = static_cast<TColor>(0x80000007);

// The colour as RGB ($00RRGGBB in a QRgb without alpha). System colours are looked
// up in the application palette; any other value with a non-zero top byte (such
// as -1, "no colour" from a skin file) resolves to black, as the platform's
// system-colour lookup does for an unknown index.
std::uint32_t colorToRgb(TColor color);

// The colour for QPainter.
QColor toQColor(TColor color);

// The class-library value of an opaque Qt colour.
TColor fromQColor(const QColor& color);

// The 24-bit RGB value of a pixel, for exact key comparisons.
inline constexpr std::uint32_t rgbOf(std::uint32_t pixel) { return pixel & 0x00FFFFFFu; }

// The key colour as it appears in a QImage pixel (0xRRGGBB).
inline constexpr std::uint32_t kFuchsiaRgb = 0x00FF00FFu;

} // namespace skin
