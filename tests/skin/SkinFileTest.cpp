/*
 * Tests the skin file format and the objects built on it. SkinFileWriter assembles files in memory
 * from named integer, Boolean, text and image entries whose fields can be set by hand to make
 * broken files. parseSkinFile must reject those by returning false and TglzThemeFileReader by
 * throwing SkinFileError. TglzFileThemeMgr and TglzFileTheme load files from disk through the
 * reader and keep the last good file when a load fails, and TglzFileTheme reapplies the look to
 * the library's own controls after a successful load.
 */
#include "SkinFileWriter.h"

#include "skin/SkinnedControl.h"
#include "skin/TglzFileTheme.h"
#include "skin/TglzFileThemeMgr.h"
#include "skin/TglzThemeFileReader.h"
#include "skin/ThemeItems.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace skin;
using namespace skintest;

namespace {

// Solid-colour RGB32 picture used as image entry data.
QImage smallPicture(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

SkinFileWriter sampleSkin()
{
    SkinFileWriter w;
    // Entries keep this order, which the malformed cases rely on when they patch entries[0], [1],
    // [2], [3] or [6]; the names repeated in another case test that the first wins, and Boolean
    // byte 2 tests that a non-zero byte reads true.
    w.integer("FormBackgroundColor", 15198183)
        .integer("formminwidthint", 200)
        .integer("FormMinWidthInt", 999)
        .boolean("ButtonTransparentBool", 2)
        .boolean("TitleBarButtonTransparentBool", 0)
        .text("Author", "Pairline")
        .image("ButtonImage", smallPicture(30, 10, qRgb(10, 20, 30)))
        .image("buttonimage", smallPicture(6, 6, qRgb(1, 1, 1)));
    w.entries.push_back({"Ignored", 9, QByteArray("xyz")}); // unknown kind: skipped
    return w;
}

// True when the bytes parse; the contents are discarded.
bool parses(const QByteArray& bytes)
{
    SkinFileContents contents;
    return parseSkinFile(spanOf(bytes), contents);
}

// Writes the bytes to name inside dir and returns the full path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

TEST(SkinFileReader, ReadsTheFourListsWithCaseInsensitiveFirstWins)
{
    const TglzThemeFileReader reader(spanOf(sampleSkin().bytes()));
    // 15198183 is 0x00E7E7E7, and 200 wins over 999 because the lower-case entry comes first.
    EXPECT_EQ(reader.GetInt("FormBackgroundColor"), 0x00E7E7E7);
    EXPECT_EQ(reader.GetInt("FORMMINWIDTHINT"), 200);
    EXPECT_EQ(reader.GetInt("Missing"), -1);
    EXPECT_TRUE(reader.GetBool("ButtonTransparentBool")); // byte 2 reads true
    EXPECT_FALSE(reader.GetBool("TitleBarButtonTransparentBool"));
    EXPECT_FALSE(reader.GetBool("Missing"));
    EXPECT_EQ(reader.GetString("author"), "Pairline");
    ASSERT_NE(reader.GetImage("BUTTONIMAGE"), nullptr);
    EXPECT_EQ(reader.GetImage("ButtonImage")->size(), QSize(30, 10));
    EXPECT_EQ(reader.GetImage("ButtonImage")->pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_FALSE(reader.GetStream("ButtonImage").isEmpty());
    EXPECT_EQ(reader.GetImage("Ignored"), nullptr);
    // Both image entries stay in the contents even though lookup returns only the first, the 30 by
    // 10 one.
    EXPECT_EQ(reader.contents().images.size(), 2);
}

TEST(SkinFileReader, SingleClosingEntryLoadsNoItem)
{
    SkinFileWriter w;
    SkinFileContents contents;
    // A writer with no entries still produces a file that parses, ending in a closing entry and
    // yielding no items.
    ASSERT_TRUE(parseSkinFile(spanOf(w.bytes()), contents));
    EXPECT_TRUE(contents.images.isEmpty());
    EXPECT_TRUE(contents.ints.isEmpty());
}

TEST(SkinFileReader, NameWithEqualsSignIsUnusable)
{
    SkinFileWriter w;
    w.integer("FormMinWidthInt=3", 7).integer("FormMinWidthInt", 8);
    const TglzThemeFileReader reader(spanOf(w.bytes()));
    // Lookup by the plain name reads -1 even though the second entry carries exactly that name.
    EXPECT_EQ(reader.GetInt("FormMinWidthInt"), -1);
}

TEST(SkinFileReader, MalformedFilesFail)
{
    struct Case { const char* what; std::function<QByteArray()> make; };
    // Each case breaks one thing in an otherwise valid file; entries follow a 24-byte header 77
    // bytes apart, so offset 24 is the first entry and 24 + 77 the second, which lets the chain
    // cases build loops.
    const Case cases[] = {
        {"empty file", [] { return QByteArray(); }},
        {"shorter than the tag block", [] { return QByteArray("Glazkit_TB"); }},
        {"wrong tag", [] { auto w = sampleSkin(); w.tag = "Glazkit_TX"; return w.bytes(); }},
        {"tag with a longer name", [] { auto w = sampleSkin(); w.tag = "Glazkit_TBX"; return w.bytes(); }},
        {"header length 16", [] { auto w = sampleSkin(); w.headerLength = 16; return w.bytes(); }},
        {"header length 28", [] { auto w = sampleSkin(); w.headerLength = 28; return w.bytes(); }},
        {"header length huge", [] { auto w = sampleSkin(); w.headerLength = 0xFFFFFFFF; return w.bytes(); }},
        {"header cut short", [] { return sampleSkin().bytes().left(20); }},
        {"first entry past the end", [] { auto w = sampleSkin(); w.firstEntry = 1 << 30; return w.bytes(); }},
        {"first entry overlapping the end", [] { auto b = SkinFileWriter().bytes(); return b.left(b.size() - 1); }},
        {"next entry past the end", [] { auto w = sampleSkin(); w.entries[1].next = 0xFFFFFFF0; return w.bytes(); }},
        {"data offset past the end", [] { auto w = sampleSkin(); w.entries[0].dataOffset = 0xFFFFFFFF; return w.bytes(); }},
        {"data size past the end", [] { auto w = sampleSkin(); w.entries[6].dataSize = 0x7FFFFFFF; return w.bytes(); }},
        {"offset plus size wraps", [] { auto w = sampleSkin(); w.entries[0].dataOffset = 0xFFFFFFFE; w.entries[0].dataSize = 4; return w.bytes(); }},
        {"chain loops onto itself", [] { auto w = sampleSkin(); w.entries[0].next = 24; return w.bytes(); }},
        {"chain loops back", [] { auto w = sampleSkin(); w.entries[3].next = 24 + 77; return w.bytes(); }},
        {"integer of 2 bytes", [] { auto w = sampleSkin(); w.entries[0].data = "ab"; return w.bytes(); }},
        {"integer of 8 bytes", [] { auto w = sampleSkin(); w.entries[0].data = "abcdefgh"; return w.bytes(); }},
        {"integer of 0 bytes", [] { auto w = sampleSkin(); w.entries[0].data.clear(); return w.bytes(); }},
        {"Boolean of 4 bytes", [] { auto w = sampleSkin(); w.entries[3].data = i32(1); return w.bytes(); }},
        {"Boolean of 0 bytes", [] { auto w = sampleSkin(); w.entries[3].data.clear(); return w.bytes(); }},
        {"empty picture", [] { auto w = sampleSkin(); w.entries[6].data.clear(); return w.bytes(); }},
        {"picture that is no bitmap", [] { auto w = sampleSkin(); w.entries[6].data = "not a bitmap at all"; return w.bytes(); }},
        {"truncated bitmap", [] { auto w = sampleSkin(); w.entries[6].data.truncate(30); return w.bytes(); }},
        {"PNG instead of a bitmap", [] {
             auto w = sampleSkin();
             QByteArray png;
             QBuffer b(&png);
             b.open(QIODevice::WriteOnly);
             smallPicture(4, 4, 0).save(&b, "PNG");
             w.entries[6].data = png;
             return w.bytes();
         }},
    };
    // The unmodified sample must parse, so each failure below comes from its one change.
    ASSERT_TRUE(parses(sampleSkin().bytes()));
    for (const auto& c : cases) {
        SkinFileContents contents;
        QString error;
        // Both entry points are checked for every case: the parse function returns false and the
        // reader constructor throws; make() builds fresh bytes for each.
        EXPECT_FALSE(parseSkinFile(spanOf(c.make()), contents, &error)) << c.what;
        EXPECT_THROW(TglzThemeFileReader(spanOf(c.make())), SkinFileError) << c.what;
    }
}

// A small file can name one block of bytes from many entries, each a little longer:
// what the reader copies and decodes from it must stay bounded all the same.
TEST(SkinFileReader, EntriesNamingOneBlockOverAndOverCannotExhaustMemory)
{
    struct Case {
        const char* what;
        std::uint8_t kind;
        QByteArray block;
        int repeats;
        bool growing; // each repeat one byte longer than the one before
        bool accepted;
    };
    // A 512 by 512 bitmap used as the shared block.
    const QByteArray bitmap = bmpOf(smallPicture(512, 512, qRgb(1, 2, 3)));
    const Case cases[] = {
        {"one picture, many lengths", 0, bitmap, 60, true, false},
        {"one text, many lengths", 3, QByteArray(256 * 1024, 'x'), 200, true, false},
        {"one picture named again and again", 0, bitmap, 200, false, true},
    };
    for (const auto& c : cases) {
        SkinFileWriter w;
        w.entries.push_back({"Block", c.kind, c.block});
        // Header, the block's entry, the repeats, the padding entry and the closing one.
        const auto dataAt = 24 + 77 * (c.repeats + 3);
        for (int i = 1; i <= c.repeats; ++i) {
            Entry e{QByteArray("Block") + QByteArray::number(i), c.kind, {}};
            e.dataOffset = dataAt;
            // Every repeat points at the block's data; growing repeats reach i bytes past it, into
            // the padding.
            e.dataSize = c.block.size() + (c.growing ? i : 0);
            w.entries.push_back(e);
        }
        // Its repeats zero bytes follow the block, so even the longest growing repeat ends inside
        // the file.
        w.entries.push_back({"Padding", 9, QByteArray(c.repeats, 0)});
        const QByteArray bytes = w.bytes();
        // The file stays under 2 MiB, so a rejection comes from the repeated entries and not from
        // the file's size; growing repeats are rejected while equal repeats of one picture are
        // accepted.
        ASSERT_LT(bytes.size(), 2 * 1024 * 1024) << c.what;
        EXPECT_EQ(parses(bytes), c.accepted) << c.what;
    }
}

TEST(SkinFileReader, ErrorMessageIsTheLibrarysOwn)
{
    try {
        TglzThemeFileReader reader(spanOf(QByteArray("junk")));
        FAIL();
    } catch (const SkinFileError& e) {
        // Malformed input throws with this exact text.
        EXPECT_STREQ(e.what(), "Invalid skin file for Glazkit!");
    }
}

TEST(SkinFileReader, IsValidSkinFileLooksAtTheTagOnly)
{
    QTemporaryDir dir;
    EXPECT_TRUE(IsValidSkinFile(writeFile(dir, "a.skn", sampleSkin().bytes())));
    auto broken = sampleSkin();
    // A wrong header length still passes, since only the tag is checked; a file holding just the
    // 10 tag characters does not, and neither does a missing file.
    broken.headerLength = 99;
    EXPECT_TRUE(IsValidSkinFile(writeFile(dir, "b.skn", broken.bytes())));
    EXPECT_FALSE(IsValidSkinFile(writeFile(dir, "c.skn", QByteArray("Glazkit_TB"))));
    EXPECT_FALSE(IsValidSkinFile(dir.filePath("none.skn")));
}

TEST(FileThemeMgr, ItemsByKeyNameAndMissingValues)
{
    QTemporaryDir dir;
    TglzFileThemeMgr mgr;
    // Before any file is loaded the getters read 0, while after a load missing items read -1.
    EXPECT_EQ(mgr.GetInt(item::FormMinWidthInt), 0); // no reader yet
    EXPECT_FALSE(mgr.LoadFromFile(dir.filePath("none.skn")));
    ASSERT_TRUE(mgr.LoadFromFile(writeFile(dir, "a.skn", sampleSkin().bytes())));
    EXPECT_EQ(mgr.GetColor(item::FormBackgroundColor), 0x00E7E7E7);
    EXPECT_EQ(mgr.GetInt(item::FormMinWidthInt), 200);
    EXPECT_EQ(mgr.GetInt(item::FormRoundCornerInt), -1);
    EXPECT_EQ(mgr.GetColor(item::MenuFontColor), -1);
    EXPECT_TRUE(mgr.GetBool(item::ButtonTransparentBool));
    EXPECT_FALSE(mgr.GetBool(item::TitleBarButtonTransparentBool));
    QImage kept = smallPicture(2, 2, qRgb(5, 5, 5));
    // GetBitmap replaces the image only when the item exists; CheckBoxImage is absent, so kept
    // stays 2 by 2.
    mgr.GetBitmap(item::CheckBoxImage, &kept);
    EXPECT_EQ(kept.size(), QSize(2, 2)); // missing image: untouched
    mgr.GetBitmap(item::ButtonImage, &kept);
    EXPECT_EQ(kept.size(), QSize(30, 10));
    // A broken file leaves the reader in force.
    auto broken = sampleSkin();
    broken.entries[0].next = 24;
    // Entry 0 pointing at itself makes the load throw, and the earlier reader keeps answering with
    // 200.
    EXPECT_THROW(mgr.LoadFromFile(writeFile(dir, "b.skn", broken.bytes())), SkinFileError);
    EXPECT_EQ(mgr.GetInt(item::FormMinWidthInt), 200);
}

namespace {

class Probe : public QWidget, public SkinnedControl {
    Q_OBJECT
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)
public:
    explicit Probe(QWidget* owner) : QWidget(owner), SkinnedControl(this) { initLook(owner); }
    // -2 marks that UIStyleChanged has not run yet.
    TColor background = -2;
    int reads = 0;

protected:
    // Rereads FormBackgroundColor each time it runs, so tests see which colour the control holds;
    // reads counts the runs.
    void UIStyleChanged() override
    {
        ++reads;
        background = readColor(item::FormBackgroundColor);
    }
};

} // namespace

// Same protocol under a name that marks it as one of the library's controls.
class TglzSkinProbe : public Probe {
    Q_OBJECT
public:
    using Probe::Probe;
};

TEST(FileTheme, LoadingReappliesToControlsAndBadFilesKeepTheLook)
{
    QTemporaryDir dir;
    QWidget window;
    auto* theme = new TglzFileTheme(&window);
    auto* control = new TglzSkinProbe(&window);
    auto* foreign = new Probe(&window);
    for (Probe* p : {static_cast<Probe*>(control), foreign}) {
        p->setUIStyle(TglzUIStyle::FromSkinFile);
        p->setFileTheme(theme);
        // Setting the style and theme before any file is loaded already makes the control read the
        // built-in colour 0x00E8E8E8.
        EXPECT_EQ(p->background, 0x00E8E8E8); // not loaded yet: Marine
    }

    const QString good = writeFile(dir, "good.skn", sampleSkin().bytes());
    // A good file makes the theme usable and reapplies the look, so the library control rereads
    // 0x00E7E7E7 at once.
    theme->setThemeFile(good);
    EXPECT_TRUE(theme->CanUse());
    EXPECT_EQ(theme->ThemeFile(), good);
    EXPECT_EQ(control->background, 0x00E7E7E7);
    // Only the library's own controls are told; others read again on their next change.
    EXPECT_EQ(foreign->background, 0x00E8E8E8);

    auto broken = sampleSkin();
    broken.entries[2].dataSize = 3;
    const QString bad = writeFile(dir, "bad.skn", broken.bytes());
    // Entry 2 is an integer entry and 3 bytes is not a valid integer size, so the load throws; the
    // file name, usability and values all stay those of the good file.
    EXPECT_THROW(theme->setThemeFile(bad), SkinFileError);
    EXPECT_EQ(theme->ThemeFile(), good);
    EXPECT_TRUE(theme->CanUse());
    EXPECT_EQ(theme->GetInt(item::FormMinWidthInt), 200);

    // A file of 64 'x' bytes lacks the tag and also throws.
    EXPECT_THROW(theme->setThemeFile(writeFile(dir, "notag.skn", QByteArray(64, 'x'))), SkinFileError);
    theme->setThemeFile("");                          // empty: nothing changes
    theme->setThemeFile(dir.filePath("absent.skn"));  // found nowhere: nothing changes
    EXPECT_EQ(theme->ThemeFile(), good);
}

TEST(FileTheme, BareNameResolvesToTheProgramsFolder)
{
    const QString name = QStringLiteral("pairline_test_skin_%1.skn").arg(QCoreApplication::applicationPid());
    const QString inAppDir = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    {
        QFile f(inAppDir);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sampleSkin().bytes());
    }
    TglzFileTheme theme;
    // The folder does not exist, so the theme falls back to the same file name in the program's
    // folder and records that full path.
    theme.setThemeFile(QStringLiteral("/nowhere/") + name);
    EXPECT_EQ(theme.ThemeFile(), inAppDir);
    EXPECT_TRUE(theme.CanUse());
    QFile::remove(inAppDir);
}

TEST(FileTheme, GettersByItemAndFrames)
{
    SkinFileWriter w;
    QImage strip(30, 4, QImage::Format_RGB32);
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 4; ++y)
            strip.setPixel(x, y, qRgb(x, y, 7));
    w.image("TitleBarButtonImage", strip).integer("TitleBarFontColor", 0x00123456);
    QTemporaryDir dir;
    TglzFileTheme theme;
    theme.setThemeFile(writeFile(dir, "t.skn", w.bytes()));
    QImage frame;
    // Frame 2 of 3 in a 30-wide strip starts at column 10, whose pixels hold red 10, so pixel (0,
    // 0) is qRgb(10, 0, 7).
    theme.GetBitmapFrame(item::TitleBarButtonImage, &frame, 3, 2);
    ASSERT_EQ(frame.size(), QSize(10, 4));
    EXPECT_EQ(frame.pixel(0, 0), qRgb(10, 0, 7));
    EXPECT_EQ(theme.GetColor(item::TitleBarFontColor), 0x00123456);
    EXPECT_EQ(theme.GetColor(item::ControlFontColor), -1);
    // The file holds no Boolean entries, and a missing Boolean reads false.
    EXPECT_FALSE(theme.GetBool(item::ButtonTransparentBool));
    // A null destination must be accepted without crashing.
    theme.GetBitmapFrame(item::TitleBarButtonImage, nullptr, 3, 2);
}

#include "SkinFileTest.moc"
