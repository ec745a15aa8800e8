#include "skin/HexText.h"

namespace skin {
namespace {

int hexDigit(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    return -1;
}

} // namespace

HexValue ParseHexValue(const QString& text)
{
    std::uint32_t acc = 0;
    int significant = 0;
    for (const QChar c : text) {
        const int d = hexDigit(c.unicode());
        if (d > 0 || significant > 0)
            ++significant;
        if (d < 0 || significant > 8) {
            // The field's value is read as the number "$0" + text; the message
            // names that form, as the conversion of the class library does.
            return {0, QStringLiteral("'$0%1' is not a valid integer value").arg(text)};
        }
        acc = acc * 16 + static_cast<std::uint32_t>(d);
    }
    return {static_cast<std::int32_t>(acc), {}};
}

QString FormatHexValue(std::int32_t value)
{
    if (value <= 0)
        return {};
    return QString::number(value, 16).toUpper();
}

bool HexFilterAccepts(char16_t ch)
{
    return ch == 8 || hexDigit(ch) >= 0;
}

} // namespace skin
