#include "resources/console_std/LedPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace ledpictures {
namespace {

// The class library's sixteen standard colours; the pictures use five of them.
constexpr std::array<QRgb, 16> kPalette{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};
constexpr int kBlack = 0, kSilver = 7, kGrey = 8, kLime = 10, kWhite = 15;

enum class Body { Round, Box };

struct Shape {
    std::string_view name; // without the B/N prefix
    int width;
    int height;
    Body body;
};

constexpr std::array<Shape, 6> kShapes{{
    {"SM", 16, 16, Body::Round},
    {"LG", 22, 22, Body::Round},
    {"SQSM", 16, 16, Body::Box},
    {"SQLG", 22, 22, Body::Box},
    {"VT", 16, 22, Body::Box},
    {"HZ", 22, 16, Body::Box},
}};

// How deep a pixel centre lies inside the lamp's body, in pixels (negative outside).
// The body keeps one pixel of background all round, so the corner (0, 0) is
// always background.
double depth(const Shape& s, double x, double y)
{
    const double cx = s.width / 2.0, cy = s.height / 2.0;
    const double dx = x - cx, dy = y - cy;
    if (s.body == Body::Round)
        return (std::min(s.width, s.height) / 2.0 - 1.0) - std::hypot(dx, dy);
    return std::min(s.width / 2.0 - 1.0 - std::abs(dx), s.height / 2.0 - 1.0 - std::abs(dy));
}

QImage draw(const Shape& s, bool bevelled)
{
    QImage img(s.width, s.height, QImage::Format_Indexed8);
    img.setColorTable(QList<QRgb>(kPalette.begin(), kPalette.end()));
    const double bevel = bevelled ? 2.0 : 0.0;
    const double faceDepth = bevel + 1.0;
    // A small glint up and to the left of the centre; the centre itself stays face.
    const double glintX = s.width / 2.0 - (s.width / 2.0 - faceDepth) * 0.45;
    const double glintY = s.height / 2.0 - (s.height / 2.0 - faceDepth) * 0.45;
    const bool glint = std::min(s.width, s.height) / 2.0 - faceDepth >= 4.0;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double d = depth(s, px, py);
            int colour = kSilver;
            if (d < 0)
                colour = kSilver;
            else if (d < bevel)
                colour = (px - s.width / 2.0) + (py - s.height / 2.0) < 0 ? kWhite : kGrey;
            else if (d < faceDepth)
                colour = kBlack;
            else if (glint && std::hypot(px - glintX, py - glintY) < 1.0)
                colour = kWhite;
            else
                colour = kLime;
            img.setPixel(x, y, static_cast<uint>(colour));
        }
    }
    return img;
}

} // namespace

QStringList ledPictureNames()
{
    QStringList names;
    for (const char* prefix : {"B", "N"})
        for (const Shape& s : kShapes)
            names.append(QLatin1String(prefix) + QLatin1String(s.name.data(), qsizetype(s.name.size())));
    return names;
}

QImage drawLedPicture(const QString& name)
{
    if (name.size() < 2 || (name[0] != QLatin1Char('B') && name[0] != QLatin1Char('N')))
        return {};
    const QByteArray rest = name.mid(1).toLatin1();
    for (const Shape& s : kShapes)
        if (std::string_view(rest.constData(), static_cast<std::size_t>(rest.size())) == s.name)
            return draw(s, name[0] == QLatin1Char('B'));
    return {};
}

} // namespace ledpictures
