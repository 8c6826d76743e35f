// The magnifier's arithmetic and its worker: zoom steps, the channel marker, the square under
// the pointer, and a worker that is joined when it stops, even in the middle of a round.
#include "MagnifierConverter.h"
#include "MagnifierGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(Magnifier, ZoomCycleAndChannelMarker)
{
    std::vector<int> steps { player::kDefaultZoomStep };
    for (int i = 0; i < 5; ++i)
        steps.push_back(player::NextZoomStep(steps.back()));
    EXPECT_EQ(steps, (std::vector<int> { 3, 2, 1, 0, 3, 2 }));
    EXPECT_EQ(player::NextZoomStep(7), 3) << "an unknown step starts again at 1:1";

    const int expected[] = { 74, 124, 170, 216, 262, 74 };
    for (int channel = -1; channel <= 4; ++channel)
        EXPECT_EQ(player::PicChanelPosX(channel), expected[channel + 1]) << channel;
}

TEST(Magnifier, TheSquareUnderThePointer)
{
    struct Case {
        const char* what;
        POINT pointer;
        SIZE video, window, screen;
        POINT origin;
    } const cases[] = {
        { "window as large as the picture", { 400, 300 }, { 1280, 720 }, { 1280, 720 }, { 1920, 1080 }, { 250, 150 } },
        { "full HD in a half-size window", { 320, 180 }, { 1920, 1080 }, { 960, 540 }, { 1920, 1080 }, { 490, 210 } },
        { "near the top-left corner: the engine shifts it inward", { 10, 10 }, { 1920, 1080 }, { 960, 540 }, { 1920, 1080 }, { -130, -130 } },
        { "4K scaled to the screen", { 480, 270 }, { 3840, 2160 }, { 960, 540 }, { 1920, 1080 }, { 810, 390 } },
        { "taller than the screen only", { 100, 100 }, { 1000, 1200 }, { 480, 540 }, { 1920, 1080 }, { 250, 50 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto origin = player::MagnifierSquareOrigin(c.pointer, c.video, c.window, c.screen);
        ASSERT_TRUE(origin);
        EXPECT_EQ(origin->x, c.origin.x);
        EXPECT_EQ(origin->y, c.origin.y);
    }
    EXPECT_FALSE(player::MagnifierSquareOrigin({ 5, 5 }, { 1920, 1080 }, { 0, 540 }, { 1920, 1080 })) << "a window without width";
    EXPECT_FALSE(player::MagnifierSquareOrigin({ 5, 5 }, { 1920, 1080 }, { 960, 0 }, { 1920, 1080 }));
}

TEST(Magnifier, StatesOfTheWorker)
{
    std::atomic<int> rounds { 0 };
    CMagnifierConverter converter(1ms);
    EXPECT_EQ(converter.GetState(), CMagnifierConverter::ConvertStopped);
    converter.Resume();
    EXPECT_EQ(converter.GetState(), CMagnifierConverter::ConvertStopped) << "nothing to resume";

    converter.Start([&] { ++rounds; }, true);
    EXPECT_EQ(converter.GetState(), CMagnifierConverter::ConvertSuspended);
    // A negative check: nothing marks a round not run, so the suspended worker (waking each
    // millisecond) is watched for a while.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(rounds, 0) << "a suspended worker does nothing";

    converter.Resume();
    while (rounds < 3)
        std::this_thread::yield();
    converter.Suspend();
    converter.Start([] { }, false);
    EXPECT_EQ(converter.GetState(), CMagnifierConverter::ConvertPlay) << "a second start only plays the running worker";
    converter.Stop();
    EXPECT_EQ(converter.GetState(), CMagnifierConverter::ConvertStopped);
    const int after = rounds;
    // A negative check, as above: a worker Stop failed to join would run a round meanwhile.
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(rounds, after) << "no round after Stop";
}

// Stop while a round runs waits for it; a new start after that never runs two rounds at once.
TEST(Magnifier, StoppingInTheMiddleOfARoundJoinsTheWorker)
{
    MagnifierInputs inputs;
    std::atomic<int> running { 0 };
    std::atomic<int> most { 0 };
    std::atomic<bool> inRound { false };
    std::vector<int> seen;
    std::mutex seenMutex;
    auto round = [&] {
        const int now = ++running;
        most = std::max(most.load(), now);
        inRound = true;
        {
            std::lock_guard<std::mutex> lock(seenMutex);
            seen.push_back(inputs.X.load() + inputs.ZoomStep.load());
        }
        std::this_thread::sleep_for(30ms); // a long round, for Stop to come in the middle of
        --running;
    };
    CMagnifierConverter converter(1ms);
    for (int start = 0; start < 3; ++start) {
        inRound = false;
        converter.Start(round, false);
        inputs.X = start * 10;
        inputs.ZoomStep = player::NextZoomStep(inputs.ZoomStep);
        while (!inRound)
            std::this_thread::yield();
        converter.Stop();
        EXPECT_EQ(running, 0) << "Stop returned with a round still running";
    }
    EXPECT_EQ(most, 1);
    std::lock_guard<std::mutex> lock(seenMutex);
    EXPECT_GE(seen.size(), 3u);
}

} // namespace
