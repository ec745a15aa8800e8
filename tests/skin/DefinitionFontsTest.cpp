// The fonts the window definitions were drawn for, as the programs register them.
#include "skin/DefinitionFonts.h"

#include "TextInk.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

QFont tahoma(bool bold, int pixelSize = 11)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// "Tahoma" names the registered font, plain and bold, not a wider substitute.
TEST(DefinitionFonts, TahomaIsTheRegisteredFont)
{
    ASSERT_TRUE(skin::registerDefinitionFonts()) << "install the fonts-wine package";
    for (bool bold : {false, true}) {
        const QFontInfo info(tahoma(bold));
        EXPECT_EQ(info.family(), "Tahoma") << bold;
        EXPECT_EQ(info.bold(), bold);
    }
    // Registering again changes nothing.
    EXPECT_TRUE(skin::registerDefinitionFonts());
    EXPECT_EQ(QFontDatabase::families().count(QStringLiteral("Tahoma")), 1);
}

// Chinese captions in the window's font come from a system font that has the
// characters: the registered Tahoma does not stand in the way of the fallback.
TEST(DefinitionFonts, ChineseTextFallsBackToAFontThatHasIt)
{
    ASSERT_TRUE(skin::registerDefinitionFonts());
    if (QFontDatabase::families(QFontDatabase::TraditionalChinese).isEmpty())
        GTEST_SKIP() << "no Chinese font on this machine";
    const QString texts[] = {QString::fromUtf8("自定CPI"), QString::fromUtf8("滑鼠設定"), QString::fromUtf8("连接失败")};
    for (bool bold : {false, true}) {
        for (const QString& text : texts) {
            QTextLayout layout(text, tahoma(bold));
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            int glyphs = 0;
            for (const QGlyphRun& run : layout.glyphRuns()) {
                // Latin in Tahoma; the rest in the fallback the system's configuration chooses too.
                const QString family = run.rawFont().familyName();
                EXPECT_TRUE(family == QStringLiteral("Tahoma") || family == QStringLiteral("WenQuanYi Micro Hei"))
                    << family.toStdString();
                for (quint32 index : run.glyphIndexes()) {
                    EXPECT_NE(index, 0u) << text.toStdString() << " in " << run.rawFont().familyName().toStdString();
                    ++glyphs;
                }
            }
            EXPECT_EQ(glyphs, text.size()) << text.toStdString();
        }
    }
}

// Bold strokes are thicker: the same text in bold leaves clearly more ink than in
// regular, in Latin letters and in Chinese characters alike, at the sizes the
// windows use (8 pt captions and title, 16 pt result labels). A bold face that
// draws regular leaves the same ink.
TEST(DefinitionFonts, BoldTextDrawsWithThickerStrokes)
{
    ASSERT_TRUE(skin::registerDefinitionFonts());
    const char* const texts[] = {"Mouse PASS", "FAIL", "Virelon 2.4GHz RF SoC Manufacture Tool", "滑鼠設定", "鼠标对码成功"};
    for (int px : {11, 13, 21}) {
        for (const char* utf8 : texts) {
            const QString text = QString::fromUtf8(utf8);
            EXPECT_GT(testsupport::boldInkRatio(tahoma(true, px), text), 1.3) << utf8 << " at " << px << " px";
        }
    }
}

// Why the bold face is marked for a synthesized weight: its outlines are the
// regular face's. Should the package ever carry bold outlines, this fails, and
// the marking (which would then thicken them twice) must go.
TEST(DefinitionFonts, TheBoldFaceCarriesTheRegularOutlines)
{
    const QStringList files = skin::definitionFontFiles();
    const QRawFont regular(files.first(), 64);
    const QRawFont bold(files.last(), 64);
    ASSERT_TRUE(regular.isValid() && bold.isValid()) << "install the fonts-wine package";
    EXPECT_EQ(bold.weight(), QFont::Bold);
    const QString letters = QStringLiteral("PASFILMouseb");
    const QList<quint32> r = regular.glyphIndexesForString(letters);
    const QList<quint32> b = bold.glyphIndexesForString(letters);
    ASSERT_EQ(r.size(), b.size());
    for (qsizetype i = 0; i < r.size(); ++i)
        EXPECT_EQ(regular.pathForGlyph(r[i]), bold.pathForGlyph(b[i])) << letters.at(i).toLatin1();
}

// Data without the style tables is refused, never read beyond its end.
TEST(DefinitionFonts, MarkingRefusesWhatIsNoTrueTypeFont)
{
    QFile file(skin::definitionFontFiles().last());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray font = file.readAll();
    QByteArray noTables = font.left(12);
    noTables[4] = noTables[5] = 0; // no table
    QByteArray tablesBeyondTheEnd = font.left(12 + 16 * 4);
    const QByteArray cases[] = {QByteArray(), QByteArray("not a font"), font.left(11), noTables, tablesBeyondTheEnd};
    for (const QByteArray& data : cases)
        EXPECT_TRUE(skin::withSynthesizedBold(data).isEmpty()) << data.size();

    const QByteArray marked = skin::withSynthesizedBold(font);
    ASSERT_EQ(marked.size(), font.size());
    const QRawFont raw(marked, 64);
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName(), QStringLiteral("Tahoma"));
    EXPECT_LT(raw.weight(), QFont::Bold);
}

} // namespace
