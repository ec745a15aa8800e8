/*
 * Checks how frames of an animation are timed and composed into one picture. clampedFrameDelay
 * gives the tick interval for a frame index. FrameComposer keeps the last composed picture and its
 * index between calls: moving one frame ahead draws only that frame over the kept picture. Going
 * back, or following a frame whose disposal restores, makes it rebuild from an earlier frame;
 * framesDrawn and cacheIndex report which path was taken. reset drops the kept picture, so the
 * next compose starts over.
 */
#include "imaging/FrameComposer.h"

#include "SyntheticFrames.h"

#include <gtest/gtest.h>

using imaging::FrameComposer;

namespace {

constexpr QRgb kKey = 0xFFFF00FF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kWindow = 0xFFFFFFFF;

// Reads one pixel of a composed result's bitmap.
QRgb at(const imaging::ComposedFrame& c, int x, int y) { return c.bitmap->pixel(x, y); }

TEST(FrameDelay, ClampedToFiftyMillisecondsAndTenSeconds)
{
    struct Case {
        int delay;
        std::uint32_t interval;
    };
    // Delays under 50 rise to 50 and delays over 10000 fall to 10000; values between pass
    // unchanged.
    const Case cases[] = {{0, 50}, {10, 50}, {40, 50}, {50, 50}, {250, 250}, {10000, 10000},
                          {20000, 10000}};
    for (const Case& c : cases) {
        SyntheticFrames s;
        s.add({0, 0, 8, 8}, kRed, 1, std::nullopt, c.delay);
        s.add({0, 0, 8, 8}, kRed, 1, std::nullopt, c.delay);
        EXPECT_EQ(imaging::clampedFrameDelay(s, 1), c.interval) << c.delay;
    }
}

TEST(FrameDelay, ZeroOutsideTheFramesAndForASingleFrame)
{
    SyntheticFrames s;
    s.add({0, 0, 8, 8}, kRed, 1, std::nullopt, 250);
    // Outside the frame range, or with only one frame, the interval is 0, so nothing ticks.
    EXPECT_EQ(imaging::clampedFrameDelay(s, 0), 0u) << "one frame never ticks";
    s.add({0, 0, 8, 8}, kRed, 1, std::nullopt, 250);
    EXPECT_EQ(imaging::clampedFrameDelay(s, -1), 0u);
    EXPECT_EQ(imaging::clampedFrameDelay(s, 2), 0u);
    EXPECT_EQ(imaging::clampedFrameDelay(s, 1), 250u);
}

TEST(FrameComposer, FillTakesTheCurrentFramesKeyElseTheBackgroundElseTheWindowColour)
{
    FrameComposer c;
    SyntheticFrames s;
    s.add({2, 2, 2, 2}, kRed, 1);
    s.add({2, 2, 2, 2}, kRed, 1, kKey);
    s.current = 1;
    // The current frame, frame 1, has a transparent key, so the whole picture starts filled with
    // that key and reports it as transparent.
    auto r = c.compose(s, 0, kWindow);
    EXPECT_EQ(r.transparent, kKey);
    EXPECT_EQ(at(r, 0, 0), kKey);

    s.current = 0;
    s.bg = kBlue;
    // reset is needed here because the kept picture would otherwise be reused instead of refilled.
    c.reset();
    r = c.compose(s, 0, kWindow);
    EXPECT_FALSE(r.transparent);
    EXPECT_EQ(at(r, 0, 0), kBlue) << "background when the image is transparent";

    s.frames[1].transparent.reset();
    c.reset();
    r = c.compose(s, 0, kWindow);
    EXPECT_EQ(at(r, 0, 0), kWindow) << "an opaque image ignores its background colour";
}

TEST(FrameComposer, DisposalMethodsDecideWhatEarlierFramesLeave)
{
    // Frame 0 fills the screen with the key (see-through); each later frame paints
    // a square; the last frame is drawn on a spot of its own.
    struct Case {
        int disposal;
        bool squareRemains;
    };
    // Disposals 2 and 3 clear the square before the next frame and all others keep it. Values 4 to
    // 7 are not defined methods and behave like keeping.
    const Case cases[] = {{0, true}, {1, true}, {2, false}, {3, false},
                          {4, true}, {5, true}, {6, true},  {7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disposal);
        SyntheticFrames s;
        s.add({0, 0, 8, 8}, kKey, 1, kKey);
        s.add({1, 1, 3, 3}, kRed, c.disposal, kKey);
        s.add({5, 5, 3, 3}, kGreen, 1, kKey);
        FrameComposer full;
        const auto r = full.compose(s, 2, kWindow);
        EXPECT_EQ(at(r, 2, 2), c.squareRemains ? kRed : kKey);
        EXPECT_EQ(at(r, 6, 6), kGreen);

        // Composing the frames in steps must give the same pixels as composing frame 2 directly,
        // whatever the disposal.
        FrameComposer stepped; // the same picture reached frame by frame
        stepped.compose(s, 0, kWindow);
        stepped.compose(s, 1, kWindow);
        const auto step = stepped.compose(s, 2, kWindow);
        EXPECT_TRUE(step.bitmap->convertToFormat(QImage::Format_RGB32) ==
                    r.bitmap->convertToFormat(QImage::Format_RGB32));
    }
}

TEST(FrameComposer, StepsDrawOneFrameOverTheCacheUnlessThePreviousRestores)
{
    SyntheticFrames s;
    s.add({0, 0, 8, 8}, kKey, 1, kKey);
    s.add({0, 0, 3, 3}, kRed, 1, kKey);
    s.add({2, 2, 3, 3}, kGreen, 3, kKey);
    s.add({4, 4, 3, 3}, kBlue, 1, kKey);
    FrameComposer c;
    c.compose(s, 0, kWindow);
    c.compose(s, 1, kWindow);
    // Frame 1 directly follows the kept frame 0, so exactly one frame is drawn.
    EXPECT_EQ(c.framesDrawn(), 1);
    c.compose(s, 2, kWindow);
    EXPECT_EQ(c.framesDrawn(), 1);
    // Frame 2 has disposal 3, so frame 3 cannot be drawn over the kept picture. It is rebuilt from
    // frame 0 instead: frames 0, 1 and 3, three in all.
    const auto r = c.compose(s, 3, kWindow);
    EXPECT_EQ(c.framesDrawn(), 3) << "rebuilt: frames 0, 1 and 3, the restoring frame skipped";
    EXPECT_EQ(at(r, 3, 3), kKey);
    EXPECT_EQ(at(r, 1, 1), kRed);
    EXPECT_EQ(at(r, 5, 5), kBlue);

    c.compose(s, 1, kWindow); // a jump back rebuilds
    // Going back from 3 to 1 rebuilds from frame 0, drawing frames 0 and 1.
    EXPECT_EQ(c.framesDrawn(), 2);
    c.reset();
    c.compose(s, 2, kWindow);
    EXPECT_EQ(c.framesDrawn(), 3);
}

TEST(FrameComposer, StartsAtTheLastFullOpaqueFrame)
{
    SyntheticFrames s;
    s.add({0, 0, 8, 8}, kRed, 1);
    s.add({0, 0, 8, 8}, kGreen, 1); // opaque and full: hides frame 0
    s.add({2, 2, 3, 3}, kBlue, 1, kKey);
    FrameComposer c;
    // Frame 1 covers the whole screen and has no key, so composing frame 2 starts there: two
    // frames are drawn, and frame 0's red never shows.
    const auto r = c.compose(s, 2, kWindow);
    EXPECT_EQ(at(r, 3, 3), kBlue);
    EXPECT_EQ(c.framesDrawn(), 2);
    EXPECT_EQ(at(r, 0, 0), kGreen);
}

TEST(FrameComposer, IndexOutsideTheFramesNeverReadsBeyondThem)
{
    SyntheticFrames s;
    s.add({0, 0, 8, 8}, kRed, 1);
    s.add({0, 0, 8, 8}, kGreen, 1);
    FrameComposer c;
    // Index -1 is taken as frame 0 and index 7 as the last frame, 1. With no frames there is no
    // bitmap at all.
    EXPECT_EQ(at(c.compose(s, -1, kWindow), 0, 0), kRed);
    EXPECT_EQ(c.cacheIndex(), 0);
    EXPECT_EQ(at(c.compose(s, 7, kWindow), 0, 0), kGreen);
    EXPECT_EQ(c.cacheIndex(), 1);
    SyntheticFrames empty;
    EXPECT_EQ(c.compose(empty, 0, kWindow).bitmap, nullptr);
}

} // namespace
