/*
 * Maps a POSIX locale name to a Windows code page number. The modifier is cut off, and the rest is
 * split at the dot into name and encoding, both upper-cased. The encoding is checked before the
 * territory name.
 */
#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

std::string upper(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

} // namespace

unsigned codePageOfLocale(std::string_view locale)
{
    // language[_territory][.encoding][@modifier]
    locale = locale.substr(0, locale.find('@'));
    const std::size_t dot = locale.find('.');
    const std::string name = upper(locale.substr(0, dot));
    // For "zh_CN.GB18030@x", locale becomes "zh_CN.GB18030", name "ZH_CN" and encoding "GB18030",
    // which already returns 936 by its encoding.
    const std::string encoding = dot == std::string_view::npos ? std::string() : upper(locale.substr(dot + 1));

    if (encoding.starts_with("BIG5"))
        return kCodePageTraditionalChinese;
    if (encoding.starts_with("GB") || encoding.starts_with("EUC-CN") || encoding.starts_with("EUCCN"))
        return kCodePageSimplifiedChinese;
    static constexpr std::array<std::string_view, 3> traditional{"ZH_TW", "ZH_HK", "ZH_MO"};
    static constexpr std::array<std::string_view, 2> simplified{"ZH_CN", "ZH_SG"};
    if (std::find(traditional.begin(), traditional.end(), name) != traditional.end())
        return kCodePageTraditionalChinese;
    if (std::find(simplified.begin(), simplified.end(), name) != simplified.end())
        return kCodePageSimplifiedChinese;
    return kCodePageWestern;
}

unsigned GetACP()
{
    // The first non-empty variable decides, even when its locale maps to 1252; later variables are
    // then not consulted.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return codePageOfLocale(value);
    }
    return kCodePageWestern;
}

} // namespace platform
