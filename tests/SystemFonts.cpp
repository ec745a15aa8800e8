/*
 * Compares two fontconfig configurations: the programs' own, built from their XML, and the
 * system's default, after both are given the window definitions' font files. For each of three
 * languages and four families, it asks the system's configuration which font file it would pick,
 * and reports each pick whose file the own configuration does not hold. fontFiles gathers the file
 * paths in a configuration's system and application sets, and chosenFile runs substitution and
 * matching for one family and language.
 */
#include "SystemFonts.h"

#include "skin/DefinitionFonts.h"
#include "skin/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <set>

namespace testsupport {

namespace {

std::set<std::string> fontFiles(FcConfig* config)
{
    std::set<std::string> files;
    for (FcSetName set : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* fonts = FcConfigGetFonts(config, set);
        // The null check skips a set for which FcConfigGetFonts returns no font set.
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                files.insert(reinterpret_cast<const char*>(file));
        }
    }
    return files;
}

std::string chosenFile(FcConfig* config, const char* family, const char* lang)
{
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    // Fontconfig matching expects both substitution steps first: the configuration's rules, then
    // the defaults.
    FcConfigSubstitute(config, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config, p, &result);
    FcPatternDestroy(p);
    std::string file;
    FcChar8* name = nullptr;
    // Gives an empty string when nothing matched or the match carries no file, so the caller still
    // gets a comparable value.
    if (font && FcPatternGetString(font, FC_FILE, 0, &name) == FcResultMatch)
        file = reinterpret_cast<const char*>(name);
    if (font)
        FcPatternDestroy(font);
    return file;
}

} // namespace

void addDefinitionFonts(FcConfig* config)
{
    for (const QString& file : skin::definitionFontFiles())
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.toUtf8().constData()));
}

std::vector<std::string> systemFontsBeyondOwn()
{
    FcConfig* own = skin::buildFontConfiguration(skin::ownFontConfigurationXml());
    FcConfig* system = FcInitLoadConfigAndFonts();
    std::vector<std::string> beyond;
    if (own && system) {
        addDefinitionFonts(own);
        addDefinitionFonts(system);
        const std::set<std::string> ours = fontFiles(own);
        for (const char* lang : {"en", "zh-cn", "zh-tw"})
            for (const char* family : {"Tahoma", "Sans Serif", "sans-serif", "WenQuanYi Micro Hei"}) {
                const std::string file = chosenFile(system, family, lang);
                if (!ours.count(file))
                    beyond.push_back(std::string(family) + " (" + lang + "): " + file);
            }
    }
    // Each configuration is destroyed on its own, so one that built is freed even when the other
    // failed.
    if (own)
        FcConfigDestroy(own);
    if (system)
        FcConfigDestroy(system);
    return beyond;
}

} // namespace testsupport
