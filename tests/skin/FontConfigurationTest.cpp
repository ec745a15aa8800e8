// The programs' own font configuration against the system's: for every font
// request the windows make, the same font file, the same rendering settings and
// the same order of fallback fonts.
#include "skin/DefinitionFonts.h"
#include "skin/FontConfiguration.h"

#include "SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// The configuration with the fonts the programs register, as the programs have it.
Config withDefinitionFonts(FcConfig* config)
{
    // A null configuration would stand for the current one.
    if (!config)
        return Config();
    testsupport::addDefinitionFonts(config);
    return Config(config);
}

struct Request {
    const char* family;
    int weight;
    double pixelSize;
    const char* lang;
    std::string file; // as the engine of a chosen font asks: empty for a family request
};

std::string describe(const Request& r)
{
    std::ostringstream s;
    s << r.family << " weight " << r.weight << ' ' << r.pixelSize << "px lang " << r.lang << ' ' << r.file;
    return s.str();
}

FcPattern* substituted(FcConfig* config, const Request& r)
{
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(r.family));
    if (!r.file.empty())
        FcPatternAddString(p, FC_FILE, reinterpret_cast<const FcChar8*>(r.file.c_str()));
    FcPatternAddInteger(p, FC_WEIGHT, r.weight);
    FcPatternAddDouble(p, FC_PIXEL_SIZE, r.pixelSize);
    FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>(r.lang));
    FcConfigSubstitute(config, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    return p;
}

std::string fontName(FcPattern* font)
{
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetString(font, FC_FILE, 0, &file);
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return std::string(file ? reinterpret_cast<const char*>(file) : "?") + '#' + std::to_string(index);
}

std::string valueText(const FcValue& v)
{
    std::ostringstream s;
    switch (v.type) {
    case FcTypeInteger: s << v.u.i; break;
    case FcTypeDouble: s << v.u.d; break;
    case FcTypeBool: s << (v.u.b ? "true" : "false"); break;
    case FcTypeString: s << reinterpret_cast<const char*>(v.u.s); break;
    case FcTypeMatrix: s << v.u.m->xx << ',' << v.u.m->xy << ',' << v.u.m->yx << ',' << v.u.m->yy; break;
    default: s << "type " << v.type; break;
    }
    return s.str();
}

// The chosen font and the settings it is drawn with.
std::string matched(FcConfig* config, const Request& r)
{
    FcPattern* p = substituted(config, r);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config, p, &result);
    FcPatternDestroy(p);
    if (!font)
        return "no match";
    std::string s = fontName(font);
    for (const char* object : {FC_HINTING, FC_HINT_STYLE, FC_ANTIALIAS, FC_AUTOHINT, FC_RGBA, FC_LCD_FILTER,
                               FC_EMBOLDEN, FC_EMBEDDED_BITMAP, FC_MATRIX, FC_WEIGHT, FC_SLANT, FC_PIXEL_SIZE}) {
        FcValue v;
        s += std::string(" ") + object + '=';
        if (FcPatternGet(font, object, 0, &v) == FcResultMatch)
            s += valueText(v);
    }
    FcPatternDestroy(font);
    return s;
}

// The fonts in the order fallbacks are tried, limited to the given ones.
std::vector<std::string> fallbacks(FcConfig* config, const Request& r, const std::set<std::string>& among)
{
    FcPattern* p = substituted(config, r);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, p, FcFalse, nullptr, &result);
    FcPatternDestroy(p);
    std::vector<std::string> order;
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        const std::string name = fontName(sorted->fonts[i]);
        if (among.count(name))
            order.push_back(name);
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    return order;
}

std::set<std::string> allFonts(FcConfig* config)
{
    std::set<std::string> names;
    for (FcSetName set : {FcSetSystem, FcSetApplication}) {
        FcFontSet* fonts = FcConfigGetFonts(config, set);
        for (int i = 0; fonts && i < fonts->nfont; ++i)
            names.insert(fontName(fonts->fonts[i]));
    }
    return names;
}

// The requests of the windows' text: Tahoma plain and bold in the sizes the
// definitions use, as a family and as the file the engine was made from; the
// Chinese fallback; the generic family of the application's default font. (No
// window asks for a serif or monospaced font.)
std::vector<Request> requests()
{
    const QStringList files = skin::definitionFontFiles();
    std::vector<Request> all;
    for (const char* lang : {"en", "zh-cn", "zh-tw"}) {
        for (double px : {6.0, 8.0, 11.0, 12.0, 13.0, 16.0}) {
            for (int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD}) {
                for (const char* family : {"Tahoma", "WenQuanYi Micro Hei", "Sans Serif", "sans-serif", "DejaVu Sans"})
                    all.push_back({family, weight, px, lang, {}});
                for (const QString& file : files)
                    all.push_back({"Tahoma", weight, px, lang, file.toStdString()});
                all.push_back({"WenQuanYi Micro Hei", weight, px, lang, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"});
            }
        }
    }
    return all;
}

TEST(FontConfiguration, ChoosesAndDrawsAsTheSystemConfiguration)
{
    if (const auto beyond = testsupport::systemFontsBeyondOwn(); !beyond.empty())
        GTEST_SKIP() << "the system draws with fonts the programs do not carry, first " << beyond.front();
    const Config own = withDefinitionFonts(skin::buildFontConfiguration(skin::ownFontConfigurationXml()));
    ASSERT_TRUE(own) << "install fonts-dejavu-core and fonts-wqy-microhei";
    const Config system = withDefinitionFonts(FcInitLoadConfigAndFonts());
    ASSERT_TRUE(system);

    const std::set<std::string> ownFonts = allFonts(own.get());
    for (const std::string& name : ownFonts)
        EXPECT_TRUE(allFonts(system.get()).count(name)) << name << " is not one of the system's fonts";
    for (const Request& r : requests()) {
        EXPECT_EQ(matched(own.get(), r), matched(system.get(), r)) << describe(r);
        EXPECT_EQ(fallbacks(own.get(), r, ownFonts), fallbacks(system.get(), r, ownFonts)) << describe(r);
    }
}

// A configuration that cannot be built, or lacks a font the windows need, is not
// taken: the current one stays, fonts and all.
TEST(FontConfiguration, OneThatCannotServeTheWindowsIsNotTaken)
{
    const char* const faulty[] = {
        "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>", // not well-formed
        "<fontconfig><dir>/nonexistent-font-folder</dir></fontconfig>", // no fonts
        "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir></fontconfig>", // no Chinese font
    };
    FcConfig* before = FcConfigReference(nullptr);
    ASSERT_NE(before, nullptr);
    for (const char* xml : faulty) {
        EXPECT_EQ(skin::buildFontConfiguration(xml), nullptr) << xml;
        EXPECT_FALSE(skin::useFontConfiguration(xml)) << xml;
        EXPECT_EQ(FcConfigGetCurrent(), before) << xml;
    }
    EXPECT_GT(allFonts(FcConfigGetCurrent()).size(), 0u);
    FcConfigDestroy(before);
}

} // namespace
