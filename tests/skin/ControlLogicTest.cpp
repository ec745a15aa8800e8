// Headless rules of the skinned controls: the press state machine, frame
// choice, hex text, spin limits, progress arithmetic and geometry.
#include "skin/ButtonPressState.h"
#include "skin/ControlFrames.h"
#include "skin/ControlGeometry.h"
#include "skin/HexText.h"
#include "skin/ProgressMath.h"
#include "skin/SpinMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using skin::ButtonPressState;
using In = ButtonPressState::Input;

// One row of the press table: the inputs are fed in order with the same enabled flag on every
// call, the three counts are the totals of the click, startRepeat and stopRepeat effects summed
// over the whole sequence, and hot, pressed and repeating are the flags expected after the last
// input.
struct PressScenario {
    const char* name;
    std::vector<In> inputs;
    bool enabled;
    int clicks;
    int repeatStarts;
    int repeatStops;
    bool hot, pressed, repeating;
};

TEST(ButtonPressState, ScenarioTable)
{
    // The rows keep the visual press apart from the repeat: dragging outside clears pressed but
    // leaves the repeat running, and only a release outside, a mouse leave or a Click from code
    // stops it. Coming back inside makes the button hot but not pressed, yet a release there still
    // clicks.
    const std::vector<PressScenario> table = {
        {"hover only", {In::MouseEnter}, true, 0, 0, 0, true, false, false},
        {"press and release inside", {In::MouseEnter, In::LeftDown, In::LeftUpInside}, true, 1, 1, 1,
         true, false, false},
        {"pressed holds the repeat", {In::MouseEnter, In::LeftDown}, true, 0, 1, 0, true, true, true},
        {"drag out shows normal, repeat runs on",
         {In::MouseEnter, In::LeftDown, In::MoveOutside}, true, 0, 1, 0, false, false, true},
        {"release outside: no click and the repeat ends",
         {In::MouseEnter, In::LeftDown, In::MoveOutside, In::LeftUpOutside}, true, 0, 1, 1, false,
         false, false},
        {"leaving frees the repeat", {In::MouseEnter, In::LeftDown, In::MouseLeave}, true, 0, 1, 1,
         false, false, false},
        {"back inside is hot, not pressed again",
         {In::MouseEnter, In::LeftDown, In::MoveOutside, In::MouseLeave, In::MouseEnter}, true, 0, 1,
         1, true, false, false},
        {"release back inside still clicks",
         {In::MouseEnter, In::LeftDown, In::MouseLeave, In::MouseEnter, In::LeftUpInside}, true, 1,
         1, 1, true, false, false},
        {"release inside without a press here", {In::MouseEnter, In::LeftUpInside}, true, 0, 0, 0,
         true, false, false},
        {"two presses, two clicks",
         {In::MouseEnter, In::LeftDown, In::LeftUpInside, In::LeftDown, In::LeftUpInside}, true, 2,
         2, 2, true, false, false},
        {"key down then up clicks", {In::KeyDown, In::KeyUp}, true, 1, 0, 0, false, false, false},
        {"key up alone does nothing", {In::KeyUp}, true, 0, 0, 0, false, false, false},
        {"key down shows pressed", {In::KeyDown}, true, 0, 0, 0, false, true, false},
        {"disabled ignores press and keys",
         {In::MouseEnter, In::LeftDown, In::LeftUpInside, In::KeyDown, In::KeyUp}, false, 0, 0, 0,
         true, false, false},
        {"click from code while held frees the repeat", {In::LeftDown, In::Click}, true, 1, 1, 1,
         false, false, false},
    };
    for (const auto& s : table) {
        SCOPED_TRACE(s.name);
        // A fresh state machine for each row, so no row inherits flags or a running repeat from
        // the one before.
        ButtonPressState st;
        int clicks = 0, starts = 0, stops = 0;
        for (In in : s.inputs) {
            // The enabled flag is passed with every input rather than stored, so a disabled row
            // must ignore each press and key on its own.
            const auto fx = st.handle(in, s.enabled);
            // The effect fields are added as 0 or 1, so each total counts how many inputs raised
            // that effect; "two presses, two clicks" therefore expects 2 for all three.
            clicks += fx.click;
            starts += fx.startRepeat;
            stops += fx.stopRepeat;
        }
        EXPECT_EQ(clicks, s.clicks);
        EXPECT_EQ(starts, s.repeatStarts);
        EXPECT_EQ(stops, s.repeatStops);
        // The flags are read only after the whole sequence, so intermediate states are covered
        // only by the rows that stop early.
        EXPECT_EQ(st.hot(), s.hot);
        EXPECT_EQ(st.pressed(), s.pressed);
        EXPECT_EQ(st.repeating(), s.repeating);
    }
}

// Leaving raises mouseExit and also asks for a repaint, since the hot frame has to go.
TEST(ButtonPressState, EnterAndLeaveFireTheirEvents)
{
    ButtonPressState st;
    EXPECT_TRUE(st.handle(In::MouseEnter, true).mouseEnter);
    const auto fx = st.handle(In::MouseLeave, true);
    EXPECT_TRUE(fx.mouseExit);
    EXPECT_TRUE(fx.repaint);
}

TEST(ControlFrames, FramePerState)
{
    // enabled, pressed, hot -> frame
    EXPECT_EQ(skin::ButtonFrame(true, false, false), 1);
    // Arguments are enabled, pressed and hot: hot alone gives frame 2, pressed gives 3 whether hot
    // or not, and a disabled button shows frame 1 even when pressed and hot.
    EXPECT_EQ(skin::ButtonFrame(true, false, true), 2);
    EXPECT_EQ(skin::ButtonFrame(true, true, true), 3);
    EXPECT_EQ(skin::ButtonFrame(true, true, false), 3);
    EXPECT_EQ(skin::ButtonFrame(false, true, true), 1);
    // CheckFrame maps its two flags to four frames: (true, true) 1, (false, true) 2, (true, false)
    // 3, (false, false) 4.
    EXPECT_EQ(skin::CheckFrame(true, true), 1);
    EXPECT_EQ(skin::CheckFrame(false, true), 2);
    EXPECT_EQ(skin::CheckFrame(true, false), 3);
    EXPECT_EQ(skin::CheckFrame(false, false), 4);
}

TEST(HexText, ParseTable)
{
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // Parsing is case-insensitive, and empty text is accepted as 0. Only significant digits count,
    // so ten characters with leading zeros pass while "100000000" with nine fails; eight digits
    // are taken as a 32-bit pattern, so 80000000 reads as INT_MIN and FFFFFFFF as -1.
    const Case cases[] = {
        {"", true, 0},
        {"0", true, 0},
        {"F", true, 15},
        {"ff", true, 255},
        {"1a2B", true, 0x1A2B},
        {"00000000FF", true, 255},          // leading zeros do not count
        {"7FFFFFFF", true, INT_MAX},
        {"80000000", true, INT_MIN},         // above 7FFFFFFF reads negative
        {"FFFFFFFF", true, -1},
        {"100000000", false, 0},             // nine significant digits
        {"G1", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"-1", false, 0},
        {"$10", false, 0},
        {"0x10", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = skin::ParseHexValue(QString::fromLatin1(c.text));
        EXPECT_EQ(r.ok(), c.ok);
        // Value is checked on failing rows too, so a rejected text must leave Value at 0.
        EXPECT_EQ(r.Value, c.value);
    }
    // On failure the Error text quotes the input with a prefix in front of it, not the bare text.
    EXPECT_EQ(skin::ParseHexValue("xyz").Error, QStringLiteral("'$0xyz' is not a valid integer value"));
}

TEST(HexText, FormatTable)
{
    // Zero and every negative value format as empty text; positives are uppercase with no leading
    // zeros, e.g. 4096 gives "1000".
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, ""},      {-5, ""},       {INT_MIN, ""},     {1, "1"},
        {15, "F"},    {16, "10"},     {255, "FF"},       {256, "100"},
        {4096, "1000"}, {65535, "FFFF"}, {INT_MAX, "7FFFFFFF"}, {0x10000000, "10000000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(skin::FormatHexValue(value), QString::fromLatin1(text)) << value;
    // What is written reads back.
    for (std::int32_t v : {1, 0xABC, 0x7FFFFFFF})
        EXPECT_EQ(skin::ParseHexValue(skin::FormatHexValue(v)).Value, v);
}

TEST(HexText, FilterTable)
{
    // A u"" literal's array ends in a null char16_t, which the loop also visits; the if skips it
    // so only the listed digits and backspace are tested.
    for (char16_t c : u"0123456789abcdefABCDEF\b") {
        if (c) {
            EXPECT_TRUE(skin::HexFilterAccepts(c)) << int(c);
        }
    }
    for (char16_t c : {u'g', u'G', u' ', u'\r', u'\x1b', u'\x16', u'-', u'$', u'x', u'\x7f', u'\u00e9'}) {
        EXPECT_FALSE(skin::HexFilterAccepts(c)) << int(c);
    }
}

TEST(SpinMath, ParseDecimal)
{
    // Leading spaces and a sign are accepted, but a trailing space, a lone sign or any value
    // outside the 32-bit range gives an empty result instead of a clamped number.
    EXPECT_EQ(skin::ParseDecimalInt32("42"), 42);
    EXPECT_EQ(skin::ParseDecimalInt32("  -7"), -7);
    EXPECT_EQ(skin::ParseDecimalInt32("+3"), 3);
    EXPECT_EQ(skin::ParseDecimalInt32("-2147483648"), INT_MIN);
    EXPECT_EQ(skin::ParseDecimalInt32("2147483647"), INT_MAX);
    for (const char* bad : {"", "-", "abc", "12a", "2147483648", "-2147483649", "1 ", "99999999999999999999"}) {
        EXPECT_FALSE(skin::ParseDecimalInt32(QString::fromLatin1(bad))) << bad;
    }
}

TEST(SpinMath, LimitsAndSteps)
{
    // With min 3 and max 19, 25 clamps to 19 and 1 to 3.
    EXPECT_EQ(skin::ClampSpinValue(25, 3, 19), 19);
    EXPECT_EQ(skin::ClampSpinValue(1, 3, 19), 3);
    EXPECT_EQ(skin::ClampSpinValue(10, 3, 19), 10);
    // Equal limits: none.
    EXPECT_EQ(skin::ClampSpinValue(-1000, 0, 0), -1000);
    EXPECT_EQ(skin::ClampSpinValue(1000, 5, 5), 1000);
    // A step is clamped to the limits after it is applied: 19 + 1 stays 19.
    EXPECT_EQ(skin::StepSpinValue(19, 1, 3, 19), 19);
    EXPECT_EQ(skin::StepSpinValue(3, -1, 3, 19), 3);
    // Steps past the 32-bit range stop at its ends instead of wrapping.
    EXPECT_EQ(skin::StepSpinValue(INT_MAX, 1, 0, 0), INT_MAX);
    EXPECT_EQ(skin::StepSpinValue(INT_MIN, -1, 0, 0), INT_MIN);
    EXPECT_EQ(skin::StepSpinValue(INT_MAX - 5, INT_MAX, INT_MIN, INT_MAX), INT_MAX);
    // -INT_MIN is 2147483648 only because it is built as int64; 0 plus that saturates to INT_MAX.
    EXPECT_EQ(skin::StepSpinValue(0, -std::int64_t{INT_MIN}, 0, 0), INT_MAX);
}

TEST(SpinMath, KeyTable)
{
    struct Case {
        char16_t key;
        bool editor, accepted;
    };
    // In the editor, digits, '-', backspace (8) and code 3 are accepted while letters, space and
    // 13 are not; without the editor only code 3 is accepted.
    const Case cases[] = {
        {u'5', true, true},   {u'-', true, true},   {u'a', true, false}, {u' ', true, false},
        {8, true, true},      {13, true, false},    {3, true, true},     {u'5', false, false},
        {8, false, false},    {3, false, true},     {13, false, false},  {u'-', false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(skin::SpinAcceptsKey(c.key, c.editor), c.accepted) << int(c.key) << c.editor;
}

TEST(ProgressMath, TextAndFillForEdgeValues)
{
    struct Case {
        std::int32_t min, max, pos;
        const char* text;
        int fill; // of a 100-pixel span
    };
    // The text is the exact percentage truncated and never clamped, while the fill is clamped to
    // 0..span. For example 0..3 at 1 gives 33.3, so "33%" and 33 pixels; 0..20 at 30 reads 150%
    // but fills 100. Equal limits give 0% and no fill, and reversed limits 10..0 at 5 read 50% yet
    // fill nothing.
    const Case cases[] = {
        {0, 100, 50, "50%", 50},
        {0, 20, 0, "0%", 0},
        {0, 20, 30, "150%", 100},
        {5, 5, 5, "0%", 0},
        {5, 5, 9, "0%", 0},
        {10, 0, 5, "50%", 0},                // reversed limits: no fill
        {0, 3, 1, "33%", 33},
        {0, 100, -10, "-10%", 0},
        // Spans beyond 32 bits.
        {INT_MIN, INT_MAX, INT_MAX, "100%", 100},
        {INT_MIN, INT_MAX, 0, "50%", 50},
        {0, INT_MAX, INT_MAX / 2, "49%", 49},
        {0, 1, INT_MAX, "214748364700%", 100},
        {INT_MIN, INT_MIN + 1, INT_MAX, "429496729500%", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(skin::ProgressText(c.min, c.max, c.pos), QString::fromLatin1(c.text));
        EXPECT_EQ(skin::ProgressFillLength(100, c.min, c.max, c.pos), c.fill);
    }
}

TEST(ControlGeometry, GlyphLayoutTable)
{
    // An 80 x 27 button, a 16 x 16 glyph, a 30 x 13 caption, spacing 4.
    using L = skin::GlyphLayout;
    // The glyph, spacing and caption are 16 + 4 + 30 = 50 wide, centred at (80 - 50) / 2 = 15, so
    // the caption starts at 15 + 16 + 4 = 35. Vertically each is centred alone: (27 - 16) / 2 = 5
    // and (27 - 13) / 2 = 7.
    EXPECT_EQ(skin::PlaceGlyph(L::Left, 80, 27, 16, 16, 30, 13, 4),
              (skin::GlyphPlacement{{15, 5}, {35, 7}}));
    EXPECT_EQ(skin::PlaceGlyph(L::Right, 80, 27, 16, 16, 30, 13, 4),
              (skin::GlyphPlacement{{49, 5}, {15, 7}}));
    // Stacked, the height is 16 + 4 + 13 = 33, taller than 27, so the block starts at (27 - 33) /
    // 2 = -3 and the caption at -3 + 16 + 4 = 17; negative positions are kept, not clamped.
    EXPECT_EQ(skin::PlaceGlyph(L::Top, 80, 27, 16, 16, 30, 13, 4),
              (skin::GlyphPlacement{{32, -3}, {25, 17}}));
    EXPECT_EQ(skin::PlaceGlyph(L::Bottom, 80, 27, 16, 16, 30, 13, 4),
              (skin::GlyphPlacement{{32, 14}, {25, -3}}));
}

TEST(ControlGeometry, GroupBoxChildAreaAndFrame)
{
    const QRect client(0, 0, 185, 105);
    // For a 185 x 105 client with 11 as the second argument, the child area runs from (3, 16) to
    // (181, 101).
    EXPECT_EQ(skin::GroupBoxChildArea(client, 11), QRect(QPoint(3, 16), QPoint(181, 101)));
    EXPECT_EQ(skin::GroupBoxFrameTop(client, 11), 6);
    // The frame path is open: it starts at x 2, runs round the box and stops at 46, leaving a gap
    // for the caption 40 wide plus 4.
    const QVector<QPoint> withCaption{{2, 6}, {0, 6}, {0, 104}, {184, 104}, {184, 6}, {46, 6}};
    EXPECT_EQ(skin::GroupBoxFramePath(client, 11, 40, true, false), withCaption);
    const auto closed = skin::GroupBoxFramePath(client, 11, 0, false, false);
    // Without a caption the path ends back at the left edge, so the outline is closed.
    EXPECT_EQ(closed.back(), QPoint(0, 6));
    const auto rtl = skin::GroupBoxFramePath(client, 11, 40, true, true);
    // Right to left mirrors the gap: the path starts at 184 - 2 = 182 and ends 44 further left, at
    // 138.
    EXPECT_EQ(rtl.front(), QPoint(182, 6));
    EXPECT_EQ(rtl.back(), QPoint(138, 6));
}

} // namespace
