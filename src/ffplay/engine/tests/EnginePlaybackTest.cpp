// The engine playing generated recordings on headless channel windows, in real time. Every wait is
// on a condition with a generous limit; nothing asserts on elapsed time.
#include "EngineTest.h"

#include "SdlLock.h"
#include "d3d9/DeviceLoss.h"

extern "C" {
#include <libavutil/time.h>
}

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

namespace morvel::testing {
namespace {

using Playback = EngineTest;

struct ClipCase {
    const char* name;
    std::string EngineFixtures::*file;
    double frameRate;
    double duration;
};

const ClipCase kClips[] = {
    { "H.264 at 10 fps", &EngineFixtures::h264Pcm, 10, 3 },
    { "HEVC at 25 fps", &EngineFixtures::hevcPcm, 25, 2 },
};

TEST_F(Playback, AClipWithSoundPlaysToItsEndAndAsksOnceForTheNext)
{
    for (const ClipCase& clip : kClips) {
        SCOPED_TRACE(clip.name);
        m_posted.clear();
        VideoState* is = Open(Fixtures().*clip.file, 0);
        ASSERT_NE(is, nullptr);
        EXPECT_EQ(FFMPIsChannelEnded(0), 0);
        ASSERT_TRUE(WaitFor([&] { return Shown(is) > 0.5; }));
        EXPECT_EQ(is->has_audio.load(), 1);
        ASSERT_TRUE(WaitFor([&] { return PostedCount(WM_USER_PLAY_NEXT) > 0; }));
        EXPECT_EQ(FFMPIsChannelEnded(0), 1);
        EXPECT_GE(Shown(is), clip.duration - 3 / clip.frameRate);
        // Closed, the channel's threads and events are done: all it ever posts has been posted.
        Close(0);
        WaitFor([] { return true; });
        EXPECT_EQ(PostedCount(WM_USER_PLAY_NEXT), 1);
        ASSERT_FALSE(Posted(WM_USER_FPS).empty());
        EXPECT_EQ(Posted(WM_USER_FPS).back().lParam, 0);
    }
}

// A machine too busy to show the pictures in time drops them to keep with the sound; when the last
// pictures of a clip are dropped, the channel still ends at the clip's last picture.
TEST_F(Playback, PicturesDroppedAtTheEndForTheSoundStillEndTheClipAtItsLastPicture)
{
    const ClipCase& clip = kClips[1];
    VideoState* is = Open(Fixtures().*clip.file, 0);
    ASSERT_NE(is, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Shown(is) > 0.5; }));
    {
        // The event loop takes this lock before each event: it shows nothing while the sound plays
        // on past the end of the clip.
        std::lock_guard stall(renderer_lock(0));
        // Polled without WaitFor: serving this thread's messages while holding the lock could
        // dispatch work to the channel windows that takes the same lock.
        const double limit = relative_now() + 30;
        while (audio_clock_time(is) < clip.duration && relative_now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_GE(audio_clock_time(is), clip.duration);
    }
    ASSERT_TRUE(WaitFor([&] { return PostedCount(WM_USER_PLAY_NEXT) > 0; }));
    {
        SdlLock lock(is->pictq_mutex);
        EXPECT_GT(is->frame_drops_early, 0);
    }
    EXPECT_GE(Shown(is), clip.duration - 3 / clip.frameRate);
    EXPECT_LT(Shown(is), clip.duration);
    Close(0);
    WaitFor([] { return true; });
    EXPECT_EQ(PostedCount(WM_USER_PLAY_NEXT), 1);
}

TEST_F(Playback, RefusedSoundClosesTheFileAndTheEngineGoesOnWithTheNext)
{
    VideoState* refused = Open(Fixtures().h264Aac, 0);
    ASSERT_NE(refused, nullptr);
    ASSERT_TRUE(WaitFor([&] { return PostedCount(WM_USER_FILE_CLOSE) > 0; }));
    EXPECT_EQ(FFMPIsChannelEnded(0), 1);
    Close(0);

    VideoState* next = Open(Fixtures().h264Pcm, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(WaitFor([&] { return Shown(next) > 0.5; }));
}

TEST_F(Playback, AMissingFileOpensNothing)
{
    EXPECT_EQ(Open(Fixtures().folder + "/missing.mov", 0), nullptr);
    EXPECT_EQ(FFMPIsChannelEnded(0), 1);
}

TEST_F(Playback, EachChannelPlaysItsOwnVideoStreamOrTheOnlyOne)
{
    VideoState* front = Open(Fixtures().twoVideos, 0);
    VideoState* rear = Open(Fixtures().twoVideos, 1, 1);
    ASSERT_TRUE(front && rear);
    ASSERT_TRUE(WaitFor([&] { return Shown(front) > 0.5 && Shown(rear) > 0.5; }));
    EXPECT_EQ(front->decoder_width.load(), 160);
    EXPECT_EQ(rear->decoder_width.load(), 96);
    Close(1);

    VideoState* single = Open(Fixtures().h264Pcm, 1, 1);
    ASSERT_TRUE(WaitFor([&] { return Shown(single) > 0.5; }));
    EXPECT_EQ(single->decoder_width.load(), 160);
    EXPECT_EQ(single->has_audio.load(), 0);
}

TEST_F(Playback, PauseHoldsThePictureStepShowsTheNextAndResumePlaysOn)
{
    VideoState* is = Open(Fixtures().h264Long, 0);
    ASSERT_TRUE(WaitFor([&] { return Shown(is) > 1.0; }));
    FFMPPause(is);
    // Only the refresh asked for before the pause may still show a picture.
    ASSERT_TRUE(WaitFor([&] { return !is->refresh_pending; }));
    const double paused = Shown(is);
    Serve(0.5); // a negative check: nothing shows meanwhile
    EXPECT_EQ(Shown(is), paused);

    FFMPStep(is);
    ASSERT_TRUE(WaitFor([&] { return Shown(is) > paused && is->paused && !is->refresh_pending; }));
    const double stepped = Shown(is);
    EXPECT_GT(stepped, paused);
    EXPECT_LE(stepped - paused, 0.35); // the pictures queued at the pause, then one more
    Serve(0.5); // a negative check, as above
    EXPECT_EQ(Shown(is), stepped);

    FFMPResume(is);
    EXPECT_TRUE(WaitFor([&] { return Shown(is) > stepped + 1.0; }));
}

// A step asked for right after a seek shows a picture from after the seek, even while the read and
// decode threads have not reached the seek yet (here they wait for the video queue).
TEST_F(Playback, AStepRightAfterASeekWhilePausedShowsAPictureFromAfterTheSeek)
{
    VideoState* is = Open(Fixtures().h264Long, 0);
    ASSERT_TRUE(WaitFor([&] { return Shown(is) > 1.0; }));
    FFMPPause(is);
    ASSERT_TRUE(WaitFor([&] { return !is->refresh_pending; }));
    const double paused = is->video_shown_pts;
    const double target = paused + 5;
    const auto queued = [&] {
        SdlLock lock(is->pictq_mutex);
        return is->pictq_size;
    };
    {
        SdlLock packets(is->videoq.mutex);
        FFMPSeek(is, target);
        FFMPStep(is);
        // The event loop passes over the pictures queued before the seek and shows none of them.
        ASSERT_TRUE(WaitFor([&] { return queued() == 0 || is->video_shown_pts != paused; }));
        EXPECT_EQ(is->video_shown_pts, paused);
    }
    ASSERT_TRUE(WaitFor([&] { return is->video_shown_pts != paused && is->paused && !is->refresh_pending; }));
    EXPECT_NEAR(is->video_shown_pts, target, 1.05); // a key picture (one a second) next to the place
}

// The engine's threads sleep until a picture is due or work arrives: a playing channel with sound
// wakes them 80 to 140 times a second (10 pictures, some 50 sound buffers). A loaded machine shows
// fewer pictures in a second and wakes them less, never more; a fixed poll of a few milliseconds
// costs hundreds a second for each thread that polls.
constexpr double kMostWakeupsPerSecond = 300;

double WakeupsPerSecond(uint64_t firstWakeups, int64_t firstMicroseconds)
{
    const double seconds = double(av_gettime_relative() - firstMicroseconds) / 1e6;
    return double(engine_wakeups() - firstWakeups) / seconds;
}

TEST_F(Playback, APlayingChannelSleepsBetweenPictures)
{
    VideoState* is = Open(Fixtures().h264Long, 0);
    ASSERT_TRUE(WaitFor([&] { return Shown(is) > 1.0; }));
    const double firstShown = Shown(is);
    const uint64_t firstWakeups = engine_wakeups();
    const int64_t firstMicroseconds = av_gettime_relative();
    ASSERT_TRUE(WaitFor([&] { return Shown(is) > firstShown + 2.0; }));
    const double pictures = (Shown(is) - firstShown) * 10; // 10 pictures a second
    RecordProperty("wakeups_per_picture", std::to_string(double(engine_wakeups() - firstWakeups) / pictures));
    const double perSecond = WakeupsPerSecond(firstWakeups, firstMicroseconds);
    RecordProperty("wakeups_per_second", std::to_string(perSecond));
    EXPECT_LT(perSecond, kMostWakeupsPerSecond) << "wake-ups per second of playing";
}

// A 3 s clip is read to its end at once: its read thread spends the playing in the end-of-file pass,
// which sleeps until a decoder takes a packet, a picture is shown or the sound reaches its stop. The
// count starts before the first picture, while the picture queue is empty and nothing is due.
TEST_F(Playback, AClipReadToItsEndSleepsBetweenPictures)
{
    const uint64_t firstWakeups = engine_wakeups();
    const int64_t firstMicroseconds = av_gettime_relative();
    VideoState* is = Open(Fixtures().h264Pcm, 0);
    ASSERT_NE(is, nullptr);
    ASSERT_TRUE(WaitFor([&] { return PostedCount(WM_USER_PLAY_NEXT) > 0; }));
    RecordProperty("wakeups_per_picture", std::to_string(double(engine_wakeups() - firstWakeups) / (3 * 10)));
    const double perSecond = WakeupsPerSecond(firstWakeups, firstMicroseconds);
    RecordProperty("wakeups_per_second", std::to_string(perSecond));
    EXPECT_LT(perSecond, kMostWakeupsPerSecond) << "wake-ups per second of playing";
    Close(0);
}

// Each channel keeps its own frame timer, and a channel that is late (a loaded machine) shows its
// next picture and leaves its timer behind: the channels may slip apart, and the one ahead by more
// than the delay cap holds its picture until the other catches up. Checked on moments where the
// front stood still while the rear was read; the median gap is recorded, not asserted.
TEST_F(Playback, TwoChannelsStayWithinTheDelayCapAtEveryRate)
{
    for (double rate : { 0.5, 1.0, 2.0 }) {
        SCOPED_TRACE(rate);
        VideoState* front = Open(Fixtures().h264Long, 0);
        VideoState* rear = Open(Fixtures().h264Long, 1, 1);
        ASSERT_TRUE(front && rear);
        FFMPSetSpeed(front, rate);
        FFMPSetSpeed(rear, rate);
        EXPECT_EQ(g_playback_delay_cap.load(), 0.9) << "the rear opened last";
        ASSERT_TRUE(WaitFor([&] { return Shown(front) > 1.0 && Shown(rear) > 1.0; }));
        const double firstFront = Shown(front);
        const double firstRear = Shown(rear);
        std::vector<double> gaps;
        while (gaps.size() < 40) {
            const double before = Shown(front);
            const double rearNow = Shown(rear);
            if (Shown(front) == before)
                gaps.push_back(std::fabs(before - rearNow));
            Serve(0.05);
        }
        EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()), g_playback_delay_cap + 0.1 + 1e-6)
            << "the cap and the one picture shown before the hold";
        std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
        RecordProperty("median_gap_at_rate_" + std::to_string(int(rate * 10)), std::to_string(gaps[gaps.size() / 2]));
        EXPECT_TRUE(WaitFor([&] { return Shown(front) > firstFront + 1.0 && Shown(rear) > firstRear + 1.0; }))
            << "both channels play on";
        if (rate == 1.0) {
            EXPECT_GT(front->audio_clock.load(), 1.0) << "the front channel's sound plays";
            EXPECT_TRUE(WaitFor([&] {
                for (const MSG& fps : Posted(WM_USER_FPS))
                    if (fps.wParam > 0 && fps.lParam > 0)
                        return true;
                return false;
            })) << "both channels' rates reach the main window";
        }
        Close(1);
        Close(0);
    }
}

TEST_F(Playback, APictureWiderThanTheSurfaceIsScaledIntoItsSlot)
{
    // A surface narrower than the picture but taller: the slot must hold either size.
    FFMPUninit();
    g_screen_cx = 120;
    g_screen_cy = 160;
    ASSERT_EQ(FFMPInit(m_channels[0], m_channels[1], m_channels[2], m_channels[3]), 1);
    VideoState* is = Open(Fixtures().h264Pcm, 0);
    ASSERT_TRUE(WaitFor([&] { return Shown(is) > 0.5; }));
    SdlLock lock(is->pictq_mutex);
    for (const PictureSlot& slot : is->pictq) {
        EXPECT_EQ(slot.width, 120);
        EXPECT_GE(slot.buffer_width, 160);
        EXPECT_GE(slot.buffer_height, 160);
    }
}

TEST_F(Playback, TheEngineStopsTwiceAndStartsAgain)
{
    VideoState* is = Open(Fixtures().h264Pcm, 0);
    ASSERT_TRUE(WaitFor([&] { return Shown(is) > 0.5; }));
    Close(0);
    FFMPUninit();
    FFMPUninit();
    ASSERT_EQ(FFMPInit(m_channels[0], m_channels[1], m_channels[2], m_channels[3]), 1);
    is = Open(Fixtures().h264Pcm, 0);
    EXPECT_TRUE(WaitFor([&] { return Shown(is) > 0.5; }));
}

TEST_F(Playback, ALostDeviceSuspendsEveryChannelUntilTheRenderersAreReset)
{
    VideoState* is = Open(Fixtures().h264Long, 0);
    ASSERT_TRUE(WaitFor([&] { return Shown(is) > 0.5; }));
    d3d9::LoseAllDevices();
    ASSERT_TRUE(WaitFor([&] { return PostedCount(WM_USER_RESET_RENDERER) > 0; }));
    for (int channel = 0; channel < kChannels; ++channel)
        EXPECT_EQ(g_render_suspended[channel].load(), 1);

    FFMPResetRenderers(); // what the main window does on the message
    for (int channel = 0; channel < kChannels; ++channel) {
        EXPECT_EQ(g_render_suspended[channel].load(), 0);
        ASSERT_NE(g_renderers[channel], nullptr);
    }
    EXPECT_EQ(g_renderers[0]->CheckDevice(), D3D_OK);
    const double resumed = Shown(is);
    EXPECT_TRUE(WaitFor([&] { return Shown(is) > resumed + 0.5; }));
    EXPECT_EQ(PostedCount(WM_USER_RESET_RENDERER), 1);
}

} // namespace
} // namespace morvel::testing
