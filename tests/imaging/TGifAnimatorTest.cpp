/*
 * Tests the GIF animator control: its defaults, stepping through frames on their delays, looping
 * and stopping, bad frame indices, hiding, single-frame images, layout, frame composition and
 * destruction. The fixture switches the control's timer out of threaded mode, so ticks come from
 * the platform timer, and `vc.runFor` then drives frames in exact virtual milliseconds. The
 * installed handlers record every start, stop, change and frame event as a string, so tests can
 * compare whole sequences in order. The threaded test instead uses a manual sleeper that releases
 * each timer sleep by hand. The second group checks the committed bind picture's layout and that
 * it matches the scripts that make it.
 */
#include "imaging/BindAnimation.h"
#include "imaging/TGifAnimator.h"
#include "imaging/TThreadedTimer.h"
#include "imaging/TTimerThread.h"

#include "GifTestImages.h"
#include "ManualTimerSleeper.h"
#include "PumpUntil.h"

#include "platform/VirtualClock.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The control on a parent, its timer on the platform timer so that frames step
// on virtual time.
struct GifAnimatorTest : ::testing::Test {
    platform::VirtualClock vc;
    // Declared after `vc`, so it is destroyed before the clock it installs, because members are
    // destroyed in reverse order.
    platform::ScopedClock scope{vc};
    QWidget parent;
    // The parent owns the control and deletes it on teardown; `events` is destroyed before
    // `parent`, so no handler may fire while the control is destroyed.
    TGifAnimator* gif = new TGifAnimator(&parent);
    std::vector<std::string> events;

    void SetUp() override
    {
        // Without this the timer would sleep on its own thread in real time, and virtual time
        // would never move the frames.
        gif->timer().setThreaded(false);
        gif->setOnStart([this](QObject*) { events.push_back("start"); });
        gif->setOnStop([this](QObject*) { events.push_back("stop"); });
        gif->setOnChange([this](QObject*) { events.push_back("change"); });
        gif->setOnFrameChanged([this](QObject*) {
            // Reads the index when the event fires, so each entry records the frame just reached.
            events.push_back("frame " + std::to_string(gif->FrameIndex()));
        });
    }
    void loadBind()
    {
        // Clearing afterwards drops the change event from loading, so tests see only what follows.
        gif->setImage(*loadGif(gifBindPath()));
        events.clear();
    }
};

TEST_F(GifAnimatorTest, StartsStillWithItsDefaults)
{
    EXPECT_FALSE(gif->Animate());
    EXPECT_FALSE(gif->AsyncDrawing());
    EXPECT_TRUE(gif->AutoSize());
    EXPECT_FALSE(gif->Center());
    EXPECT_EQ(gif->FrameIndex(), 0);
    EXPECT_TRUE(gif->Loop());
    EXPECT_FALSE(gif->Stretch());
    EXPECT_TRUE(gif->Transparent());
    EXPECT_EQ(gif->size(), QSize(105, 105));
    // The control starts at 105 by 105 with no image; its timer thread stays parked while no tick
    // handler exists.
    EXPECT_FALSE(gif->timer().hasOnTimer()) << "no tick handler until animated";
    EXPECT_TRUE(gif->timer().thread().Suspended());
    gif->setAsyncDrawing(true);
    EXPECT_FALSE(gif->timer().SyncEvent()) << "asynchronous drawing ticks on the timer's thread";
}

TEST_F(GifAnimatorTest, AnimatingBeforeTheImageTakesTheFirstFramesDelayOnceLoaded)
{
    // With no image, the interval keeps the timer's default of 1000 ms until a picture supplies
    // the first frame's delay.
    gif->setAnimate(true);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_EQ(gif->timer().Interval(), 1000u);
    gif->setImage(*loadGif(gifBindPath()));
    EXPECT_EQ(gif->FrameIndex(), 0);
    EXPECT_EQ(gif->timer().Interval(), 250u);
    // AutoSize is on by default, so the control takes the picture's 50 by 50 logical screen.
    EXPECT_EQ(gif->size(), QSize(50, 50)) << "sized to the logical screen";
    EXPECT_EQ(events.back(), "change");
}

TEST_F(GifAnimatorTest, StepsThroughTheFramesAtTheirDelaysAndLoops)
{
    loadBind();
    gif->setAnimate(true);
    // Every frame lasts 250 ms. At 249 ms nothing has moved; the step lands at 250. The next 750
    // ms bring frames 2, 3 and then 0 at 500, 750 and 1000 ms, and a further 250 ms gives frame 1.
    vc.runFor(249);
    EXPECT_EQ(gif->FrameIndex(), 0);
    vc.runFor(1);
    EXPECT_EQ(gif->FrameIndex(), 1);
    vc.runFor(750);
    EXPECT_EQ(gif->FrameIndex(), 0) << "wraps after the last frame";
    vc.runFor(250);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "frame 1", "frame 2", "frame 3",
                                                "frame 0", "frame 1"}));
    EXPECT_TRUE(gif->Animate());
}

TEST_F(GifAnimatorTest, WithoutLoopStopsOnTheFirstFrameAfterTheLastWithOneStop)
{
    loadBind();
    gif->setLoop(false);
    gif->setAnimate(true);
    // Without Loop, the step after frame 3 shows frame 0 and then fires a single stop. The
    // remaining time brings no more events, and the platform timer is switched off.
    vc.runFor(5000);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "frame 1", "frame 2", "frame 3",
                                                "frame 0", "stop"}));
    EXPECT_FALSE(gif->Animate());
    EXPECT_FALSE(gif->timer().windowTimerRunning());
    gif->setAnimate(true); // only switching it on again restarts it
    vc.runFor(250);
    EXPECT_EQ(gif->FrameIndex(), 1);
}

TEST_F(GifAnimatorTest, FrameIndexOutsideTheFramesChangesNothing)
{
    loadBind();
    // `4` equals the frame count, and `0` is already the current index, so it fires no frame event
    // either.
    for (int bad : {-1, 4, 100, 0}) {
        gif->setFrameIndex(bad);
        EXPECT_EQ(gif->FrameIndex(), 0) << bad;
    }
    EXPECT_TRUE(events.empty());
    gif->setFrameIndex(3);
    EXPECT_EQ(gif->FrameIndex(), 3);
    EXPECT_EQ(events, std::vector<std::string>{"frame 3"});
}

TEST_F(GifAnimatorTest, ImageWithoutCurrentFrameNeverIndexesBelowTheFirst)
{
    auto image = loadGif(gifBindPath());
    // A current index of -1 is passed in as it stands. The control reports it, but draws the first
    // frame, and its delay reads as 0.
    image->SetCurrentFrameIndex(-1);
    gif->setImage(*image);
    EXPECT_EQ(gif->FrameIndex(), -1) << "taken from the image as it stands";
    EXPECT_EQ(gif->CurrentFrameDelay(), 0u);
    const QImage shot = gif->renderBuffered().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shot.pixel(34, 40), qRgb(236, 240, 246)) << "shows the first frame";
    gif->setAnimate(true);
    // After a forced 100 ms interval, the first tick steps from -1 to 0 and restores frame 0's 250
    // ms delay.
    gif->timer().setInterval(100);
    vc.runFor(100);
    EXPECT_EQ(gif->FrameIndex(), 0);
    EXPECT_EQ(gif->timer().Interval(), 250u);
}

TEST_F(GifAnimatorTest, HiddenControlTicksWithoutSteppingAndResumesWhereItWas)
{
    loadBind();
    gif->setAnimate(true);
    vc.runFor(250);
    // While hidden, the timer keeps running but the frame does not advance. After `show`, the next
    // 250 ms moves on from frame 1 to frame 2.
    gif->hide();
    vc.runFor(2000);
    EXPECT_EQ(gif->FrameIndex(), 1);
    EXPECT_TRUE(gif->timer().windowTimerRunning());
    gif->show();
    vc.runFor(250);
    EXPECT_EQ(gif->FrameIndex(), 2);
}

TEST_F(GifAnimatorTest, SingleFrameImageNeverTicks)
{
    gif->setImage(*singleFrameGif());
    gif->setAnimate(true);
    // With one frame, the interval is 0, so no platform timer is started even with Animate on.
    EXPECT_EQ(gif->timer().Interval(), 0u);
    EXPECT_FALSE(gif->timer().windowTimerRunning());
    vc.runFor(5000);
    EXPECT_EQ(gif->FrameIndex(), 0);
}

TEST_F(GifAnimatorTest, StretchWinsOverCenterAndTheKeyColourStaysSeeThrough)
{
    loadBind();
    gif->setAutoSize(false);
    // AutoSize is off, so the 50 by 50 picture sits in a 100 by 80 client area.
    gif->resize(100, 80);
    gif->setFrameIndex(3);

    // Placed at the top left: the mouse's pixel at (34, 40) is opaque, the corner
    // of the logical screen's ground see-through, beyond it too.
    QImage shot = gif->renderBuffered().convertToFormat(QImage::Format_ARGB32);
    const QRgb mouse = shot.pixel(34, 40);
    EXPECT_EQ(mouse, qRgb(236, 240, 246));
    // (49, 0) is the top-right corner of the logical screen, and (70, 70) lies outside it; both
    // must be fully transparent.
    EXPECT_EQ(qAlpha(shot.pixel(49, 0)), 0);
    EXPECT_EQ(qAlpha(shot.pixel(70, 70)), 0);

    gif->setCenter(true);
    shot = gif->renderBuffered().convertToFormat(QImage::Format_ARGB32);
    // Centred, the offsets are (100 - 50) / 2 = 25 and (80 - 50) / 2 = 15, so the mouse pixel
    // moves to (59, 55).
    EXPECT_EQ(shot.pixel(25 + 34, 15 + 40), mouse);
    EXPECT_EQ(qAlpha(shot.pixel(10, 40)), 0);

    gif->setStretch(true); // fills the client area, Center or not
    shot = gif->renderBuffered().convertToFormat(QImage::Format_ARGB32);
    // Stretching scales x by 100 / 50 = 2 and y by 80 / 50 = 8 / 5, so (34, 40) lands at (68, 64).
    EXPECT_EQ(shot.pixel(34 * 2, 40 * 8 / 5), mouse);

    gif->setTransparent(false);
    shot = gif->renderBuffered().convertToFormat(QImage::Format_ARGB32);
    // With Transparent off, the key colour at the client's top right is painted opaque.
    EXPECT_EQ(qAlpha(shot.pixel(99, 0)), 255) << "the key colour is drawn as it is";
}

TEST_F(GifAnimatorTest, ComposedFramesMatchImageMagicksCoalesce)
{
    struct Case {
        QString path;
        // Consecutive indices compose onto the cached picture, while jumps backwards or over
        // frames rebuild it from scratch.
        std::vector<int> order; // steps draw over the kept picture, jumps rebuild it
    };
    const Case cases[] = {
        {gifBindPath(), {0, 1, 2, 3, 0, 2, 3}},
        // Disposal 0 to 3 over one another, where both compositors agree on them.
        {QStringLiteral(PAIRLINE_TEST_DATA "/animation/disposals.gif"), {0, 1, 2, 3, 4, 5, 0, 3, 5, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const std::vector<QImage> reference = composeWithImageMagick(c.path);
        // A skip inside the loop ends the whole test, including the cases not yet run.
        if (reference.empty())
            GTEST_SKIP() << "ImageMagick's convert is not installed";
        gif->setImage(*loadGif(c.path));
        // Equal counts keep every index in `order` within `reference`.
        ASSERT_EQ(static_cast<int>(reference.size()), gif->Image().FrameCount());
        for (int i : c.order) {
            SCOPED_TRACE(i);
            gif->setFrameIndex(i);
            const QImage shot = gif->renderBuffered().convertToFormat(QImage::Format_ARGB32);
            const QImage& theirs = reference[static_cast<std::size_t>(i)];
            ASSERT_EQ(shot.size(), theirs.size());
            int differences = 0;
            for (int y = 0; y < theirs.height(); ++y)
                for (int x = 0; x < theirs.width(); ++x) {
                    const QRgb a = shot.pixel(x, y);
                    const QRgb b = theirs.pixel(x, y);
                    // Where the reference pixel is fully transparent, only our alpha must be 0,
                    // and its colour is ignored; every other pixel must match exactly in ARGB.
                    differences += (qAlpha(b) == 0 ? qAlpha(a) == 0 : a == b) ? 0 : 1;
                }
            EXPECT_EQ(differences, 0);
        }
    }
}

TEST_F(GifAnimatorTest, ChangingTheImageResetsTheCacheAndFiresChangeAfterTheRepaintRequest)
{
    loadBind();
    gif->setFrameIndex(2);
    gif->renderBuffered();
    // Rendering frame 2 leaves it as the composer's cached frame.
    EXPECT_EQ(gif->composer().cacheIndex(), 2);
    events.clear();
    gif->setImage(*loadGif(gifBindPath()));
    // The new image empties the cache, which reads -1. Only a change event fires, and no frame
    // event, even though the index returns to 0.
    EXPECT_EQ(gif->composer().cacheIndex(), -1);
    EXPECT_EQ(gif->FrameIndex(), 0) << "the image's own current frame";
    EXPECT_EQ(events, std::vector<std::string>{"change"});
}

TEST_F(GifAnimatorTest, DestructionStopsTheAnimationWithoutEvents)
{
    loadBind();
    gif->setAnimate(true);
    events.clear();
    // Qt removes a deleted child from its parent, so the parent does not delete it again. The
    // later `runFor` checks that no tick reaches the freed control.
    delete gif;
    EXPECT_TRUE(events.empty()) << "events are cleared before the animation stops";
    vc.runFor(1000);
}

// The program's own set-up: the timer on its thread, the tick on the UI thread.
TEST(GifAnimatorThreaded, TickQueuedWhenTheControlIsDestroyedDoesNothing)
{
    QWidget parent;
    auto sleeper = std::make_shared<ManualTimerSleeper>();
    // The default threaded timer is used, with sleeps the test releases one by one; no virtual
    // clock is installed here.
    auto* gif = new TGifAnimator(&parent, sleeper);
    gif->setImage(*loadGif(gifBindPath()));
    int frames = 0;
    gif->setOnFrameChanged([&](QObject*) { ++frames; });
    gif->setAnimate(true);
    // The first sleep asks for frame 0's 250 ms delay.
    ASSERT_EQ(sleeper->waitForSleep(1), 250u);
    sleeper->pass(1);
    ASSERT_TRUE(pumpUntil([&] { return frames == 1; }));
    ASSERT_EQ(sleeper->waitForSleep(2), 250u);
    sleeper->pass(2);
    // The worker has finished the second sleep and waits in Synchronizing with a tick queued for
    // the UI thread.
    ASSERT_TRUE(gif->timer().thread().waitForState(TTimerThread::State::Synchronizing));
    delete gif;
    // Delivers the tick queued before deletion; it must not step the destroyed control, so
    // `frames` stays 1.
    QCoreApplication::processEvents();
    EXPECT_EQ(frames, 1);
}

} // namespace

namespace {

TEST(GifBindPicture, HasTheLayoutTheWindowExpects)
{
    const auto gif = loadGif(gifBindPath());
    // The bind picture is GIF89a with a 50 by 50 screen and a 256-colour global table. It loops
    // forever, since a repeat count of 0 means no limit.
    EXPECT_EQ(gif->GetVersion(), imaging::TGIFImage::gv89a);
    EXPECT_EQ(QSize(gif->ScreenWidth(), gif->ScreenHeight()), QSize(50, 50));
    EXPECT_EQ(gif->Data().globalColors.count, 256);
    EXPECT_TRUE(gif->Looping());
    EXPECT_EQ(gif->RepeatCount(), 0);
    const QRect rects[] = {{0, 0, 50, 50}, {9, 9, 13, 13}, {3, 4, 19, 18}, {0, 0, 21, 21}};
    ASSERT_EQ(gif->FrameCount(), 4);
    const QRgb key = gif->Data().globalColors.colors[255];
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        imaging::TGIFFrame& f = gif->Frames(i);
        EXPECT_EQ(QRect(f.Origin(), f.ItemSize()), rects[i]);
        EXPECT_EQ(f.Delay(), 250);
        EXPECT_EQ(f.Disposal(), 1);
        // ORing in 0xFF000000 sets the palette entry's alpha to opaque, to match what `colorToRgb`
        // returns for the frame's transparent colour.
        EXPECT_EQ(imaging::colorToRgb(f.TransparentColor()), key | 0xFF000000u);
        EXPECT_EQ(f.RawData().at(0), 8) << "LZW code size";
        EXPECT_FALSE(f.Interlaced());
        EXPECT_FALSE(f.OwnColorTable());
        EXPECT_FALSE(f.Corrupted());
    }
}

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs each generator script with python3 into a temporary directory and compares its output byte
// for byte with the committed picture, waiting at most 60 s per script.
TEST(GifBindPicture, CommittedPicturesAreWhatTheirScriptsMake)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const QString pairs[][2] = {
        {QStringLiteral(PAIRLINE_SOURCE_DIR "/resources/animation/make_gifbind.py"), gifBindPath()},
        {QStringLiteral(PAIRLINE_TEST_DATA "/animation/make_disposals.py"),
         QStringLiteral(PAIRLINE_TEST_DATA "/animation/disposals.gif")},
    };
    for (const auto& [script, kept] : pairs) {
        SCOPED_TRACE(script.toStdString());
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("made.gif"));
        QProcess p;
        p.start(python, {script, out});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QByteArray bytes = readAll(kept);
        // Two unreadable files would compare equal as empty arrays, so the committed file must be
        // non-empty.
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(readAll(out) == bytes);
    }
    EXPECT_TRUE(readAll(imaging::gifBindPicturePath()) == readAll(gifBindPath()))
        << "the program carries the same picture";
}

} // namespace
