// The front channel's sound through the disk audio driver, which writes the mixed output to a
// file: heard at x1.0, silent at any other rate. A program of its own, so that the driver is
// chosen before anything in the process starts the sound.
#include "PlaybackTestFixture.h"

#include "EngineFixtures.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace playback::testing {
namespace {

class PlaybackSoundTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_output.path().c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "10", 1);
        PlaybackTest::SetUp();
    }
    void TearDown() override
    {
        PlaybackTest::TearDown();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    std::vector<char> Written() const
    {
        std::ifstream file(m_output.path(), std::ios::binary);
        return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    }
    // The bytes written from `from` on, once at least `count` of them are there.
    std::vector<char> WrittenAfter(size_t from, size_t count)
    {
        std::vector<char> bytes;
        WaitFor([&] {
            bytes = Written();
            return bytes.size() >= from + count;
        });
        if (bytes.size() < from + count)
            return {};
        return { bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(from + count) };
    }
    static bool Silent(const std::vector<char>& bytes)
    {
        return std::all_of(bytes.begin(), bytes.end(), [](char b) { return b == 0; });
    }

    // Pictures and a tone long enough that the wall clock, which the pictures follow at the other
    // rates, cannot reach the end while the test waits its longest for the driver's bytes.
    std::string LongRecording() const
    {
        const std::string path = (m_output.path().parent_path() / "long.mov").string();
        const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=160x120:rate=10:duration=90"
                                    " -f lavfi -i sine=frequency=440:sample_rate=48000:duration=90 -ac 2"
                                    " -c:v libx264 -preset ultrafast -g 10 -pix_fmt yuv420p -c:a pcm_s16le '" + path + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return path;
    }

    morvel::testing::TempFile m_output { "sound.raw" };
};

// 0.2 s of 16-bit stereo at 48 kHz.
constexpr size_t kStretch = 48000 * 4 / 5;

TEST_F(PlaybackSoundTest, HeardAtNormalRateOnly)
{
    List({ LongRecording() });
    DoubleClick(0);
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay) << morvel::WideToUtf8(traceText());
    ASSERT_TRUE(WaitFor([&] { return Player().GetCurrentTime(0) > 1.0; }));
    const std::vector<char> normal = WrittenAfter(Written().size(), kStretch);
    ASSERT_EQ(normal.size(), kStretch);
    EXPECT_FALSE(Silent(normal));

    for (int position : { 50, 20 }) {
        SCOPED_TRACE(position);
        MoveSlider(IDC_SLIDER_RATE, position);
        // What was mixed before the change drains first.
        const size_t changed = Written().size() + kStretch;
        const std::vector<char> other = WrittenAfter(changed, kStretch);
        ASSERT_EQ(other.size(), kStretch);
        EXPECT_TRUE(Silent(other));
    }
    Click(IDC_BTN_RATE);
    const std::vector<char> back = WrittenAfter(Written().size() + kStretch, kStretch);
    ASSERT_EQ(back.size(), kStretch);
    EXPECT_FALSE(Silent(back));
    Click(IDC_BTN_MOVIE_STOP);
}

} // namespace
} // namespace playback::testing
