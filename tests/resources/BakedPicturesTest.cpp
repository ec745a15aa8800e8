#include "skin/BakedPicture.h"
#include "resources/console/ConsolePictures.h"
#include "resources/console_std/LedPictures.h"
#include "resources/skin/Pictures.h"
#include "skin/BuiltinPictures.h"
#include "skin/LanguageFlags.h"
#include "skin/SkinDraw.h"
#include "skin/Themes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <cstring>
#include <functional>
#include <map>

namespace {

using Drawn = std::map<QString, QImage>;

// Same size, format and pixels (a decoded PNG file also carries the colour space it
// names, which the kept picture does not: the skin draws pixel values as they are).
bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.width()) * 4) != 0)
            return false;
    return true;
}

struct Table {
    const char* what;
    std::function<std::span<const baked::Picture>()> table;
    std::function<Drawn()> drawNow;
};

const Table kTables[] = {
    {"skin", baked::skinPictures,
     [] {
         Drawn d;
         for (const auto& def : skin::pictures::registry())
             d[def.name] = skin::pictures::draw(def);
         return d;
     }},
    {"languages", baked::languagePictures,
     [] {
         Drawn d;
         for (int i = 0; i < skin::kLanguagePictureCount; ++i)
             d[QStringLiteral("LANGUAGE_%1").arg(i)] = skin::pictures::languageFlag(i);
         return d;
     }},
    {"leds", baked::ledPictures,
     [] {
         Drawn d;
         for (const QString& name : ledpictures::ledPictureNames())
             d[name] = ledpictures::drawLedPicture(name).convertToFormat(QImage::Format_RGB32);
         return d;
     }},
    {"console", baked::consolePictures,
     [] {
         Drawn d;
         const QDir dir(QStringLiteral(PAIRLINE_SOURCE_DIR "/resources/console"));
         for (const QString& file : dir.entryList({QStringLiteral("*.png")}))
             d[QFileInfo(file).completeBaseName()] = QImage(dir.filePath(file));
         for (const QString& name : consolepictures::consolePictureNames())
             d[name] = consolepictures::drawConsolePicture(name);
         return d;
     }},
};

} // namespace

// A stale bake (a generator or PNG file changed without the data being rewritten)
// shows as a picture that differs in a pixel, its size or its format.
TEST(BakedPictures, EveryTableHoldsExactlyWhatTheGeneratorsDrawAndTheFilesHoldNow)
{
    for (const Table& t : kTables) {
        const Drawn now = t.drawNow();
        const auto table = t.table();
        ASSERT_EQ(table.size(), now.size()) << t.what;
        for (const baked::Picture& p : table) {
            const QString name = QLatin1String(p.name);
            const auto drawn = now.find(name);
            ASSERT_NE(drawn, now.end()) << t.what << " " << p.name;
            const QImage kept = baked::find(table, name);
            EXPECT_EQ(kept.format(), drawn->second.format()) << p.name;
            EXPECT_TRUE(samePixels(kept, drawn->second)) << p.name;
        }
    }
}

TEST(BakedPictures, LookupsHandOutTheConstantDataWithoutCopyingAndWritesDetach)
{
    const QImage a = skin::builtinPicture(QStringLiteral("MARINE_TITLEBTN"));
    const QImage b = skin::builtinPicture(QStringLiteral("MARINE_TITLEBTN"));
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a.constBits(), b.constBits());
    QImage written = a;
    written.setPixel(0, 0, 0xFF123456u);
    EXPECT_NE(written.constBits(), a.constBits());
    EXPECT_NE(skin::builtinPicture(QStringLiteral("MARINE_TITLEBTN")).pixel(0, 0), 0xFF123456u);

    // Names are found in every position of the sorted tables, and only exact names.
    for (const auto& table : {baked::skinPictures(), baked::consolePictures(), baked::ledPictures()})
        for (const baked::Picture& p : table)
            EXPECT_EQ(baked::find(table, QString::fromLatin1(p.name)).constBits(), p.bits) << p.name;
    for (const char* missing : {"", "A", "ZZZ", "marine_titlebtn", "MARINE_TITLEBT", "MARINE_TITLEBTNX"})
        EXPECT_TRUE(skin::builtinPicture(QLatin1String(missing)).isNull()) << missing;
}

// Frames of built-in strips are views of the constant data; they must hold exactly
// what a copy cut by CopyBitmapFrame holds, frames outside the strip included.
TEST(BakedPictures, SharedFramesEqualTheFramesCopyBitmapFrameCuts)
{
    struct Strip {
        int item;
        int frames;
    };
    const Strip strips[] = {{skin::item::ButtonImage, 3},         {skin::item::CheckBoxImage, 4},
                            {skin::item::RadioButtonImage, 4},    {skin::item::TitleBarButtonImage, 18},
                            {skin::item::ScrollButtonImage, 4},   {skin::item::TabControlTabImage, 2},
                            {skin::item::TitleBarLeftImage, 1000}};
    for (const TglzUIStyle look : {TglzUIStyle::Pearl, TglzUIStyle::Meadow, TglzUIStyle::Marine,
                                   TglzUIStyle::Amber, TglzUIStyle::Glacier})
        for (const Strip& s : strips)
            for (int f = 0; f <= s.frames + 1; ++f) {
                QImage whole, copied, shared;
                skin::LoadBuiltinBitmap(look, s.item, &whole);
                skin::CopyBitmapFrame(whole, copied, s.frames, f);
                skin::GetBuiltinBitmap(look, s.item, &shared, s.frames, f);
                EXPECT_EQ(shared, copied) << int(look) << " item " << s.item << " frame " << f;
                EXPECT_EQ(shared.format(), copied.format());
            }
}

// A picture drawn antialiased onto the key colour keeps a fringe of key-tinted
// pixels round its shapes, which a see-through panel shows as a purple rim: no
// shown pixel of a console picture leans towards the key (red and blue both well
// above green), and the see-through ones are keyed at the bottom-left pixel, where
// their panels take the key from.
TEST(BakedPictures, ConsolePicturesHaveNoFringeOfTheKeyColour)
{
    const auto leansToKey = [](QRgb c) { return std::min(qRed(c), qBlue(c)) - qGreen(c) > 40; };
    ASSERT_TRUE(leansToKey(0xFFA236AAu)); // the fringe once seen round the receiver pictures
    for (const baked::Picture& p : baked::consolePictures()) {
        const QImage image = baked::image(p);
        int tinted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                if ((c & 0xFFFFFFu) != (consolepictures::kKey & 0xFFFFFFu) && leansToKey(c))
                    ++tinted;
            }
        EXPECT_EQ(tinted, 0) << p.name;
    }
    for (const QString& name : consolepictures::consolePictureNames()) {
        const QImage image = baked::find(baked::consolePictures(), name);
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.pixel(0, image.height() - 1), consolepictures::kKey) << name.toStdString();
    }
}
