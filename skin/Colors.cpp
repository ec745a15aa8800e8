#include "skin/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace skin {

namespace {

std::uint32_t systemColor(int index)
{
    const QPalette pal = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    QColor c;
    switch (index) {
    case 0x00: c = pal.color(QPalette::Mid); break;                              // scroll bar
    case 0x01: c = pal.color(QPalette::Dark); break;                             // desktop
    case 0x02: c = pal.color(QPalette::Active, QPalette::Highlight); break;      // active caption
    // Inactive caption: the classic mid grey, which title bars of every look
    // were drawn to carry; a palette's light roles vanish on the light bars.
    case 0x03: c = QColor(0x80, 0x80, 0x80); break;
    case 0x04: c = pal.color(QPalette::Window); break;                           // menu
    case 0x05: c = pal.color(QPalette::Base); break;                             // window
    case 0x06: c = pal.color(QPalette::Shadow); break;                           // window frame
    case 0x07: c = pal.color(QPalette::WindowText); break;                       // menu text
    case 0x08: c = pal.color(QPalette::Text); break;                             // window text
    case 0x09: c = pal.color(QPalette::HighlightedText); break;                  // caption text
    case 0x0D: c = pal.color(QPalette::Active, QPalette::Highlight); break;      // highlight
    case 0x0E: c = pal.color(QPalette::Active, QPalette::HighlightedText); break; // highlight text
    case 0x0F: c = pal.color(QPalette::Button); break;                           // button face
    case 0x10: c = pal.color(QPalette::Dark); break;                             // button shadow
    case 0x11: c = pal.color(QPalette::Disabled, QPalette::Text); break;         // grey text
    case 0x12: c = pal.color(QPalette::ButtonText); break;                       // button text
    case 0x13: c = pal.color(QPalette::Inactive, QPalette::WindowText); break;   // inactive caption text
    case 0x14: c = pal.color(QPalette::Light); break;                            // button highlight
    case 0x15: c = pal.color(QPalette::Shadow); break;                           // 3D dark shadow
    case 0x16: c = pal.color(QPalette::Midlight); break;                         // 3D light
    case 0x17: c = pal.color(QPalette::ToolTipText); break;                      // info text
    case 0x18: c = pal.color(QPalette::ToolTipBase); break;                      // info background
    default: return 0;
    }
    return c.rgb() & 0x00FFFFFFu;
}

} // namespace

std::uint32_t colorToRgb(TColor color)
{
    const auto v = static_cast<std::uint32_t>(color);
    if ((v & 0xFF000000u) == 0x80000000u)
        return systemColor(static_cast<int>(v & 0xFFu));
    if ((v & 0xFF000000u) != 0)
        return 0;
    const std::uint32_t r = v & 0xFFu;
    const std::uint32_t g = (v >> 8) & 0xFFu;
    const std::uint32_t b = (v >> 16) & 0xFFu;
    return (r << 16) | (g << 8) | b;
}

QColor toQColor(TColor color)
{
    return QColor::fromRgb(colorToRgb(color) | 0xFF000000u);
}

TColor fromQColor(const QColor& color)
{
    const QRgb rgb = color.rgb();
    return static_cast<TColor>((qBlue(rgb) << 16) | (qGreen(rgb) << 8) | qRed(rgb));
}

} // namespace skin
