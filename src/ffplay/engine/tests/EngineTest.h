// The engine started on four headless channel windows, with a window titled "MORVEL Player" that
// records what the engine posts to it. The test's thread is the UI thread.
#pragma once

#include "EngineFixtures.h"
#include "EngineInternal.h"
#include "testing/PlatformTest.h"

#include <functional>
#include <string>
#include <vector>

namespace morvel::testing {

class EngineTest : public PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    VideoState* Open(const std::string& file, int channel, int audioDisable = 0);
    void Close(int channel);

    // Serves the UI thread's queue, recording the main window's messages, until `done` holds or the
    // (generous) time runs out; answers `done` at the end.
    bool WaitFor(const std::function<bool()>& done, double seconds = 30);
    void Serve(double seconds);
    int PostedCount(UINT message) const;
    std::vector<MSG> Posted(UINT message) const;

    static double Shown(VideoState* is) { return is->video_current_pts; }

    HWND m_main { nullptr };
    HWND m_channels[kChannels] {};
    VideoState* m_states[kChannels] {};
    std::vector<MSG> m_posted;
};

} // namespace morvel::testing
