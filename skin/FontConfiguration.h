#pragma once
// The programs' own fontconfig configuration. Loading the system's configuration
// parses every file of /etc/fonts/conf.d (most of the cost of the first text a
// program draws); the windows need only a few of those rules, for the few fonts
// they draw with: Tahoma (registered by the programs), WenQuanYi Micro Hei for
// the Chinese characters, DejaVu as the generic families. The configuration
// keeps the rules that decide how those fonts are chosen and rendered (hinting,
// antialiasing, LCD filter, synthetic bold, the generic and Chinese fallbacks),
// plus the station's own settings (the user's fontconfig files, local.conf).
// Only this process uses it: programs it starts keep the system's configuration.

typedef struct _FcConfig FcConfig;

namespace skin {

// The configuration, as fontconfig's XML (null-terminated).
const char* ownFontConfigurationXml();

// The families the configuration must find for the windows to draw as with the
// system's configuration.
inline constexpr const char* kOwnConfigurationFamilies[] = {"DejaVu Sans", "WenQuanYi Micro Hei"};

// A configuration from the XML with its font set built, owned by the caller
// (FcConfigDestroy); null, with a warning logged, when it cannot be built or
// lacks one of the families above.
FcConfig* buildFontConfiguration(const char* xml);

// Makes the configuration of the XML fontconfig's current one. False, with a
// warning logged, when it cannot be built or lacks one of the families above:
// the current configuration stays as it was (fontconfig loads the system's when
// first used).
bool useFontConfiguration(const char* xml);

// Makes the programs' configuration the current one. Call before the
// application object is created (before anything initialises fontconfig).
bool useOwnFontConfiguration();

} // namespace skin
