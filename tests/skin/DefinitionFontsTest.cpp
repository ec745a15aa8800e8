// The fonts the window definitions were drawn for, as the programs register them.
#include "skin/DefinitionFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

QFont tahoma(bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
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

} // namespace
