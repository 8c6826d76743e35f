// The recorder initialised for a test, with a picture source of its own: pictures of a fixed size
// at 30 pictures per second of presentation time, red above blue with a green column at the left,
// as the channels' composition would hand them over (rows top first).
#pragma once

#include "FcapState.h"
#include "fcapAudioBuffer.h"
#include "fcaprec.h"

#include "ProgramResources.h"
#include "testing/PlatformTest.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace morvel::testing {

// The vector starts out zeroed, so setting one byte per pixel gives a pure colour. The green
// column is tested first and therefore runs the full height; at a width of 320 it covers x = 0 to
// 79.
inline ComposedPicture TestPicture(int width, int height)
{
    ComposedPicture picture { std::vector<uint8_t>(size_t(width) * size_t(height) * 3), width, height };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows follow each other without padding: at a width of 320, the pixel x = 100, y = 2
            // starts at byte (2 * 320 + 100) * 3 = 2220.
            uint8_t* p = &picture.pixels[(size_t(y) * width + x) * 3];
            if (x < width / 4)
                p[1] = 200;
            else if (y < height / 2)
                p[2] = 220;
            else
                p[0] = 220;
        }
    return picture;
}

class RecorderTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        RegisterProgramResources();
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/morvel-recorder-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        m_folder = folder;
        ASSERT_EQ(fcap_init(), 0);
    }
    void TearDown() override
    {
        fcap_request_stop();
        // Repeated until both threads are joined. They may still call a picture source that uses
        // this fixture, and fcap_uninit would refuse while one runs. Each attempt waits on the
        // threads, so the loop is not a busy one.
        while (fcap_stop() != 0) {
        }
        EXPECT_EQ(fcap_uninit(), 0);
        std::filesystem::remove_all(m_folder);
        PlatformTest::TearDown();
    }

    std::filesystem::path File(const std::string& name) const { return m_folder / name; }

    static fcap_settings Settings(DWORD codec, int width, int height, const std::filesystem::path& path)
    {
        fcap_settings settings {};
        // Starts from the recorder's current settings, so fields not set here, such as the
        // sample-format key, keep values it accepts.
        fcap_get_settings(&settings);
        settings.codec = codec;
        settings.width = width;
        settings.height = height;
        settings.frame_rate = 30;
        settings.quality = 1;
        const std::wstring wide = path.wstring();
        wide.copy(settings.path, FCAP_MAX_PATH - 1);
        // The copy adds no terminator. The index is capped at 259, so a longer path is cut instead
        // of written past the array.
        settings.path[std::min<size_t>(wide.size(), FCAP_MAX_PATH - 1)] = 0;
        return settings;
    }

    // `count` pictures at k / 30 s, then none.
    void FeedPictures(int width, int height, int count)
    {
        // Reset before the new source is installed, so its first picture has k = 0.
        m_served = 0;
        // The picture is held by value and copied out on each call, while the counter is reached
        // through the fixture. With a count of 3 the times are 0, 1/30 and 2/30 s, then nothing.
        fcap_set_picture_source([this, picture = TestPicture(width, height), count](double* time) -> std::optional<ComposedPicture> {
            const int k = m_served;
            if (k >= count)
                return std::nullopt;
            ++m_served;
            *time = k / 30.0;
            return picture;
        });
    }

    static bool WaitUntil(const std::function<bool()>& done, double seconds = 60)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            // The condition is tested once more after the time limit, so one that came true during
            // the last sleep still counts.
            if (std::chrono::steady_clock::now() > end)
                return done();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    static int Written() { return g_fcap->frames_written; }

    std::filesystem::path m_folder;
    // Atomic because the recorder calls the source on its own thread while the test may read the
    // count.
    std::atomic<int> m_served { 0 };
};

} // namespace morvel::testing
