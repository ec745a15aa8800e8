/*
 * Builds a fontconfig configuration from an embedded XML text and installs it as the process's
 * current one. The XML names two font folders and reuses their caches. It maps short generic names
 * to the standard ones and appends hinting, antialiasing and LCD-filter settings. It appends
 * sans-serif to any request that names no generic family, orders the preferred faces of each
 * generic family, and prepends the Chinese face for zh requests. Finally it shears upright faces
 * chosen for slanted requests and emboldens medium-or-lighter faces chosen for bold ones.
 * buildFontConfiguration parses the text, builds the font set and checks the required families;
 * useFontConfiguration then hands the result to fontconfig.
 */
#include "skin/FontConfiguration.h"

#include "skin/SkinLog.h"

#include <fontconfig/fontconfig.h>

namespace skin {

namespace {

// The rules are those of the system's configuration (Debian's fontconfig-config
// and fonts-wqy-microhei) that apply to the fonts below, in the system's order.
// The font folders have caches in the system's cache folder, so building the
// font set reads no font file.
constexpr char kXml[] = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>/usr/share/fonts/truetype/wqy</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
  <!-- A rescan that found changed fonts would replace this configuration with the system's. -->
  <config><rescan><int>0</int></rescan></config>

  <match target="pattern">
    <test qual="any" name="family"><string>mono</string></test>
    <edit name="family" mode="assign" binding="same"><string>monospace</string></edit>
  </match>
  <match target="pattern">
    <test qual="any" name="family"><string>sans serif</string></test>
    <edit name="family" mode="assign" binding="same"><string>sans-serif</string></edit>
  </match>
  <match target="pattern">
    <test qual="any" name="family"><string>sans</string></test>
    <edit name="family" mode="assign" binding="same"><string>sans-serif</string></edit>
  </match>

  <match target="pattern"><edit name="hintstyle" mode="append"><const>hintslight</const></edit></match>
  <match target="pattern"><edit name="antialias" mode="append"><bool>true</bool></edit></match>
  <match target="pattern"><edit name="lcdfilter" mode="append"><const>lcddefault</const></edit></match>

  <match target="font">
    <test name="family"><string>DejaVu Sans Mono</string></test>
    <test compare="less" name="pixelsize"><double>7.5</double></test>
    <edit name="hinting"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="family"><string>DejaVu Sans</string></test>
    <test compare="less" name="pixelsize"><double>7.5</double></test>
    <edit name="hinting"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="family"><string>DejaVu Serif</string></test>
    <test compare="less" name="pixelsize"><double>7.5</double></test>
    <edit name="hinting"><bool>false</bool></edit>
  </match>

  <alias><family>DejaVu Serif</family><default><family>serif</family></default></alias>
  <alias><family>DejaVu Sans</family><default><family>sans-serif</family></default></alias>
  <alias><family>Tahoma</family><default><family>sans-serif</family></default></alias>
  <alias><family>DejaVu Sans Mono</family><default><family>monospace</family></default></alias>
  <match target="pattern">
    <test qual="all" name="family" compare="not_eq"><string>sans-serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>monospace</string></test>
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>

  <include ignore_missing="yes" prefix="xdg">fontconfig/conf.d</include>
  <include ignore_missing="yes" prefix="xdg">fontconfig/fonts.conf</include>
  <include ignore_missing="yes">~/.fonts.conf.d</include>
  <include ignore_missing="yes">~/.fonts.conf</include>
  <include ignore_missing="yes">/etc/fonts/local.conf</include>

  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family><family>Tahoma</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>

  <match target="font">
    <test name="family"><string>WenQuanYi Micro Hei</string></test>
    <edit name="hinting" mode="assign"><bool>false</bool></edit>
  </match>
  <match>
    <test name="lang"><string>zh</string></test>
    <test name="family"><string>monospace</string></test>
    <edit name="family" mode="prepend"><string>WenQuanYi Micro Hei Mono</string></edit>
  </match>
  <alias><family>WenQuanYi Micro Hei Mono</family><default><family>monospace</family></default></alias>
  <alias><family>monospace</family><prefer><family>WenQuanYi Micro Hei Mono</family></prefer></alias>
  <match>
    <test name="lang"><string>zh</string></test>
    <test name="family"><string>sans-serif</string></test>
    <edit name="family" mode="prepend"><string>WenQuanYi Micro Hei</string></edit>
  </match>
  <alias><family>WenQuanYi Micro Hei</family><default><family>sans-serif</family></default></alias>
  <alias><family>sans-serif</family><prefer><family>WenQuanYi Micro Hei</family></prefer></alias>

  <match target="font">
    <test name="slant"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name><matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix></times>
    </edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>
)";

// True when the configuration's font set holds at least one font of the family, found by listing
// with a pattern that names only that family.
bool hasFamily(FcConfig* config, const char* family)
{
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    // If either object fails to build, no list is made, and the family counts as not found.
    FcFontSet* fonts = pattern && objects ? FcFontList(config, pattern, objects) : nullptr;
    const bool found = fonts && fonts->nfont > 0;
    // The result is taken before the list is freed, and each object is destroyed only if it was
    // created.
    if (fonts)
        FcFontSetDestroy(fonts);
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    return found;
}

} // namespace

const char* ownFontConfigurationXml() { return kXml; }

FcConfig* buildFontConfiguration(const char* xml)
{
    // A fresh configuration rather than the current one, so nothing already loaded is touched
    // until it is made current.
    FcConfig* config = FcConfigCreate();
    if (!config) {
        qCWarning(lcSkin) << "no memory for a font configuration";
        return nullptr;
    }
    const char* fault = nullptr;
    // FcTrue asks fontconfig to complain about parse errors.
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml), FcTrue))
        fault = "it does not parse";
    else if (!FcConfigBuildFonts(config))
        fault = "its fonts could not be listed";
    // Families are checked only while no fault has been found. After a parse failure the
    // configuration is never queried, and only the first missing family is named in the log.
    for (const char* family : kOwnConfigurationFamilies) {
        if (!fault && !hasFamily(config, family)) {
            qCWarning(lcSkin) << "font" << family << "not found";
            fault = "a font the windows need is missing";
        }
    }
    // On any fault the half-built configuration is destroyed here, so a caller only ever owns a
    // checked one.
    if (fault) {
        qCWarning(lcSkin) << "the font configuration cannot be built:" << fault;
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

bool useFontConfiguration(const char* xml)
{
    FcConfig* config = buildFontConfiguration(xml);
    if (!config) {
        qCWarning(lcSkin) << "the system's font configuration is used";
        return false;
    }
    // Later fontconfig calls in this process use the configuration from here on.
    const bool taken = FcConfigSetCurrent(config);
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
    // The caller's reference is gone whether or not the configuration was taken, so nothing is
    // held on either path.
    if (!taken)
        qCWarning(lcSkin) << "fontconfig did not take the font configuration; the system's is used";
    return taken;
}

// Loads the embedded text; other XML can go through useFontConfiguration directly.
bool useOwnFontConfiguration() { return useFontConfiguration(kXml); }

} // namespace skin
