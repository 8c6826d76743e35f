// The recorder on the engine: two generated clips play in channels 0 and 1, and the recording holds
// their pictures side by side.
#include "RecorderFixture.h"

#include "KFFMpegPlayer.h"

#include "testing/MediaProbe.h"

#include "Afx.h"

namespace morvel::testing {
namespace {

// Makes a clip of 4 s at 10 frames per second, 40 frames of one colour, and gives its path, or an
// empty string when ffmpeg fails.
std::string ColourClip(const std::filesystem::path& folder, const char* colour)
{
    const std::string file = (folder / (std::string(colour) + ".mp4")).string();
    const std::string command = std::string("ffmpeg -nostdin -v error -y -f lavfi -i color=c=") + colour
        + ":size=160x120:rate=10:duration=4 -c:v libx264 -preset ultrafast -pix_fmt yuv420p '" + file + "'";
    return std::system(command.c_str()) == 0 ? file : std::string();
}

TEST_F(RecorderTest, RecordsTwoPlayingChannelsSideBySide)
{
    const std::string red = ColourClip(m_folder, "red"), blue = ColourClip(m_folder, "blue");
    ASSERT_FALSE(red.empty() || blue.empty());
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, { 0, 0, 640, 240 }, nullptr, 0));
    {
        // The inner scope destroys the player before the host window that its own windows were
        // created under.
        KFFMpegPlayer player;
        player.CreateWindows(&host);
        ASSERT_EQ(player.Init(), 1);
        player.m_strPath[0] = CString(red.c_str());
        player.m_strPath[1] = CString(blue.c_str());
        ASSERT_EQ(player.Open(1920, 1080), 1);
        ASSERT_EQ(player.GetOpenCount(), 2);

        fcap_set_composition(2, 1);
        // Two pictures of 160 x 120 side by side make 320 x 120. The recording rate of 10 matches
        // the clips.
        fcap_settings settings = Settings(mmioFOURCC('M', 'J', 'P', 'G'), 320, 120, File("channels.avi"));
        settings.frame_rate = 10;
        settings.quality = 0;
        ASSERT_EQ(fcap_set_settings(&settings), 0);
        // Recording starts before the channels resume, so none of the four seconds is used up
        // while the writer is being opened.
        ASSERT_EQ(fcap_start(), 0);
        player.Resume(0);
        player.Resume(1);
        // Five frames are enough for the check and well below the 40 that each clip holds.
        ASSERT_TRUE(WaitUntil([] { return Written() >= 5; }));
        // Recording ends before the channels close, because the capture thread takes its pictures
        // from them.
        EXPECT_EQ(fcap_stop(), 0);
        player.CloseAll();
        player.Uninit();
    }
    host.DestroyWindow();

    const auto probe = ProbeStream(File("channels.avi"), "v:0");
    ASSERT_FALSE(probe.empty());
    EXPECT_EQ(probe.at("codec_name"), "mjpeg");
    EXPECT_EQ(probe.at("width"), "320");
    EXPECT_EQ(probe.at("height"), "120");
    EXPECT_EQ(probe.at("r_frame_rate"), "10/1");

    PAVIFILE file = nullptr;
    ASSERT_EQ(AVIFileOpenW(&file, File("channels.avi").wstring().c_str(), OF_READ, nullptr), AVIERR_OK);
    PAVISTREAM stream = nullptr;
    ASSERT_EQ(AVIFileGetStream(file, &stream, streamtypeVIDEO, 0), AVIERR_OK);
    std::vector<std::vector<uint8_t>> samples;
    for (LONG n = 0; n < AVIStreamLength(stream); ++n) {
        LONG bytes = 0;
        // The first read has no buffer and only asks for the sample's size; the second fetches the
        // data. A sample of 0 bytes stays in the list as an empty entry.
        AVIStreamRead(stream, n, 1, nullptr, 0, &bytes, nullptr);
        samples.emplace_back(static_cast<size_t>(bytes));
        if (bytes)
            AVIStreamRead(stream, n, 1, samples.back().data(), bytes, nullptr, nullptr);
    }
    AVIStreamRelease(stream);
    AVIFileRelease(file);
    const auto decoded = DecodeLast(AV_CODEC_ID_MJPEG, samples);
    ASSERT_TRUE(decoded);
    // The join lies at x = 160, so x = 80 and x = 240 are the middles of the two halves, far from
    // blurring at the seam. Pixels are in blue, green, red order, so index 2 is red and index 0
    // blue; the wide limits allow for losses in colour conversion and in both compressions.
    const uint8_t* front = decoded->At(80, 60);
    const uint8_t* rear = decoded->At(240, 60);
    EXPECT_GT(front[2], 200) << "red at the left";
    EXPECT_LT(front[0], 60);
    EXPECT_GT(rear[0], 200) << "blue at the right";
    EXPECT_LT(rear[2], 60);
}

} // namespace
} // namespace morvel::testing
