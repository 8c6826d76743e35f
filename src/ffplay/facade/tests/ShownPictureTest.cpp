// The picture a paused channel shows, against a reference decode: every frame of the generated
// recordings differs from the others, so a capture tells which picture it holds. The captures,
// the screen and the clock (GetCurrentTime) must all name the same one, after open, Step, seek and
// a rate change.
#include "EngineFixtures.h"
#include "FakeMainWindow.h"
#include "MovieWndDlg.h"

#include "EngineInternal.h"
#include "ProgramResources.h"
#include "testing/PlatformTest.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

namespace morvel::testing {
namespace {

// A picture copied out of the decoder. The planes keep the decoder's row stride, padding included,
// so the rows can only be found with the lineSizes stored beside them.
struct DecodedFrame {
    double time { 0 };
    int width { 0 };
    int height { 0 };
    std::vector<uint8_t> planes[3];
    int lineSizes[3] {};
};

// Every picture of the file's video stream with its time in seconds, as the engine's decoder
// gives them.
std::vector<DecodedFrame> DecodeAll(const std::string& path)
{
    std::vector<DecodedFrame> frames;
    AVFormatContext* format = nullptr;
    // Failure to open the file or set up the decoder gives an empty list rather than an exception;
    // SetUp's check of the frame count then stops the test.
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return frames;
    avformat_find_stream_info(format, nullptr);
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // Without a video stream the codec stays null, and without a codec the context does, so the
    // one test below covers each of these failures.
    const AVCodec* codec = stream >= 0 ? avcodec_find_decoder(format->streams[stream]->codecpar->codec_id) : nullptr;
    AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!context || avcodec_parameters_to_context(context, format->streams[stream]->codecpar) < 0
        || avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        avformat_close_input(&format);
        return frames;
    }
    // Timestamps count in units of the stream's time base: 5120 at 1/10240 is 0.5 s.
    const double timeBase = av_q2d(format->streams[stream]->time_base);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // A packet may give no picture or several, so the decoder is asked until it has none ready.
    // The planes are copied because the frame's buffers are given up before the next one.
    const auto take = [&] {
        while (avcodec_receive_frame(context, frame) == 0) {
            DecodedFrame& out = frames.emplace_back();
            out.time = double(frame->best_effort_timestamp) * timeBase;
            out.width = frame->width;
            out.height = frame->height;
            for (int p = 0; p < 3; ++p) {
                // In 4:2:0 the two chroma planes have half the rows, rounded up: 98 luma rows go
                // with 49. PatternClip asks for yuv420p, which this layout depends on.
                const int rows = p == 0 ? frame->height : (frame->height + 1) / 2;
                out.lineSizes[p] = frame->linesize[p];
                out.planes[p].assign(frame->data[p], frame->data[p] + size_t(frame->linesize[p]) * size_t(rows));
            }
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(context, packet) == 0)
            take();
        av_packet_unref(packet);
    }
    // A null packet tells the decoder that the input is over, so the last take gets the pictures
    // it still holds. Without it the list could end early.
    avcodec_send_packet(context, nullptr);
    take();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
    return frames;
}

// A recording whose pictures all differ: the moving test pattern, at a size of its own.
std::string PatternClip(int width, int height, bool sound)
{
    // Size and sound are part of the name, so different recordings can share the folder; a
    // repeated one is overwritten (-y).
    const std::string file = Fixtures().folder + "/pattern_" + std::to_string(width) + "x" + std::to_string(height)
        + (sound ? "_pcm" : "") + ".mov";
    std::ostringstream command;
    // Ten pictures a second for twelve seconds make 120 frames, 0.1 s apart.
    command << "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=" << width << "x" << height
            << ":rate=10:duration=12";
    if (sound)
        command << " -f lavfi -i sine=frequency=440:sample_rate=48000:duration=12 -ac 2 -c:a pcm_s16le";
    command << " -c:v libx264 -preset ultrafast -g 10 -pix_fmt yuv420p '" << file << "'";
    if (std::system(command.str().c_str()) != 0)
        throw std::runtime_error("fixture failed: " + command.str());
    return file;
}

// The three captures of one renderer state.
struct Captures {
    std::vector<BYTE> frame;  // CaptureFrame: the whole picture, 32 bits a pixel
    std::vector<BYTE> rect;   // CaptureRect: a corner, 24 bits a pixel
    std::vector<BYTE> rgb;    // CaptureRGB: the whole picture, 24 bits a pixel

    // Compares the three buffers byte by byte, so a single differing pixel in one of them makes
    // two states unequal.
    bool operator==(const Captures&) const = default;
};

// The square is taken from (8, 8) on both sides and ends at 40, well inside the smallest picture
// side of 98.
constexpr int kRectSize = 32;

struct Recording {
    const char* name;
    int width;
    int height;
    bool sound;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const Recording& recording, std::ostream* out)
{
    *out << recording.name;
}

// Runs the player and a separate reference renderer on the same recording. An index into m_frames
// links them: FrameAt turns the clock's time into one, CaptureReference draws the frame it stands
// for, and FrameShownBy goes back from a capture to the index.
class ShownPicture : public PlatformTest, public ::testing::WithParamInterface<Recording> {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        RegisterProgramResources();
        const Recording& recording = GetParam();
        m_path = PatternClip(recording.width, recording.height, recording.sound);
        m_frames = DecodeAll(m_path);
        ASSERT_GT(m_frames.size(), 100u);
        ASSERT_TRUE(m_main.Create({ 0, 0, 1280, 720 }));
        g_main_hwnd = m_main.GetSafeHwnd();
        m_player = std::make_unique<KFFMpegPlayer>();
        m_main.player = m_player.get();
        m_player->CreateWindows(&m_main);
        // The same 320 x 240 as the channel window below, which is also the area Screen samples.
        g_screen_cx = g_fullscreen_cx = 320;
        g_screen_cy = g_fullscreen_cy = 240;
        PumpUntilIdle();
        ASSERT_EQ(m_player->Init(), 1);
        m_player->MoveWindow(0, 0, 0, 320, 240, 0);
        m_player->ShowWindow(0, SW_SHOW);
        // Open takes no path, so channel 0's must be in place before the call.
        m_player->m_strPath[0] = CString(m_path.c_str());
        ASSERT_EQ(m_player->Open(1920, 1080), 1);
        // Built last, so that it takes the g_surface_ globals as they stand once Init and Open
        // have run.
        m_reference = std::make_unique<Reference>(m_main.GetSafeHwnd());
    }
    // Also runs when an ASSERT ended SetUp early, so the pointers may be null and the main window
    // may not exist. The reference and the player go first because their windows were made with
    // the main window as parent.
    void TearDown() override
    {
        m_reference.reset();
        m_player.reset();
        if (m_main.GetSafeHwnd())
            m_main.DestroyWindow();
        g_main_hwnd = nullptr;
        PlatformTest::TearDown();
    }

    // A renderer of our own with the engine's surfaces, showing one decoded frame.
    struct Reference {
        explicit Reference(HWND parent)
        {
            WNDCLASSW windowClass {};
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.lpszClassName = L"ReferenceChannel";
            // The result is not checked: for a second Reference in the same process the class is
            // already registered, and the window is made from that registration.
            RegisterClassW(&windowClass);
            // The window is never shown; the tests read its renderer through captures.
            window = CreateWindowExW(0, L"ReferenceChannel", L"", WS_POPUP, 0, 0, 320, 240, parent, nullptr, nullptr,
                nullptr);
            renderer.Initialize(window, 1);
            renderer.CreateVideoSurface(g_surface_width, g_surface_height, g_surface_format);
        }
        ~Reference() { DestroyWindow(window); }
        HWND window { nullptr };
        D3D9RenderImpl renderer;
    };

    // Pumps messages between the polls, so that work posted to this thread can run while it waits.
    // A plain sleep would hold that work up until the time ran out.
    bool WaitFor(const std::function<bool()>& done, double seconds = 30)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            PumpUntilIdle();
            // Asks once more at the deadline, as the last pump may have brought the condition
            // about.
            if (std::chrono::steady_clock::now() > end)
                return done();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    Captures CaptureEngine()
    {
        const Recording& recording = GetParam();
        Captures c;
        int stride = 0;
        // Both capture functions zero their buffers first, so bytes that neither renderer writes
        // compare equal.
        c.frame.assign(size_t(recording.width) * recording.height * 4, 0);
        m_player->CaptureFrame(0, c.frame.data(), recording.width, recording.height, &stride);
        int width = kRectSize, height = kRectSize;
        c.rect.assign(kRectSize * kRectSize * 3, 0);
        m_player->CaptureRect(0, c.rect.data(), 8, 8, &width, &height, &stride);
        c.rgb.assign(size_t(recording.width) * recording.height * 3, 0);
        width = height = 0;
        m_player->CaptureRGB(0, c.rgb.data(), &width, &height, &stride);
        return c;
    }

    Captures CaptureReference(const DecodedFrame& frame)
    {
        D3D9RenderImpl& renderer = m_reference->renderer;
        // The copies give writable pointers and leave the shared decoded frame untouched.
        std::vector<uint8_t> planes[3] = { frame.planes[0], frame.planes[1], frame.planes[2] };
        renderer.UploadYUV(0, planes[0].data(), planes[1].data(), planes[2].data(), frame.width, frame.height,
            frame.lineSizes);
        // The rectangle is the picture at its own size. One renderer serves all the calls, so
        // upload, rectangle and display must come before the captures, or these could hold the
        // frame of an earlier call.
        renderer.SetVideoRect(0, 0, frame.width, frame.height);
        renderer.DisplaySurface(0);
        Captures c;
        int stride = 0;
        int width = frame.width, height = frame.height;
        c.frame.assign(size_t(width) * height * 4, 0);
        renderer.CaptureVideoFrame(c.frame.data(), &width, &height, &stride);
        width = height = kRectSize;
        c.rect.assign(kRectSize * kRectSize * 3, 0);
        renderer.CaptureRect(c.rect.data(), 8, 8, &width, &height, &stride);
        c.rgb.assign(size_t(frame.width) * frame.height * 3, 0);
        renderer.CaptureRGB24(c.rgb.data(), &width, &height, &stride);
        return c;
    }

    // The tolerance absorbs rounding between two ways of computing one timestamp. With frames 0.1
    // s apart at most one can match: 0.3000001 gives frame 3, while 0.35 gives nothing.
    std::optional<size_t> FrameAt(double time) const
    {
        for (size_t i = 0; i < m_frames.size(); ++i)
            if (std::fabs(m_frames[i].time - time) < 1e-6)
                return i;
        return std::nullopt;
    }

    // Which decoded frame a capture of the whole picture shows; nothing when none.
    std::optional<size_t> FrameShownBy(const std::vector<BYTE>& capture)
    {
        // Draws the frames one after another until one matches, up to 120 of them, so it is used
        // just to word a failure. The reference is left on another frame, which does not matter as
        // CaptureReference uploads anew.
        for (size_t i = 0; i < m_frames.size(); ++i)
            if (CaptureReference(m_frames[i]).frame == capture)
                return i;
        return std::nullopt;
    }

    // Every third pixel both ways: 80 rows of 107 points, 8560 in all.
    std::vector<uint32_t> Screen()
    {
        const HWND window = m_player->m_pMovieWnd[0]->GetSafeHwnd();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 240; y += 3)
            for (int x = 0; x < 320; x += 3)
                pixels.push_back(PixelAt(window, x, y));
        return pixels;
    }

    // Paused, once the refresh already on its way has shown its picture: the clock names a
    // picture, and the captures and the screen show exactly that one, before and after repaints.
    void ExpectTheClocksPicture(const char* when)
    {
        SCOPED_TRACE(when);
        VideoState* is = m_player->GetState(0);
        // The three must hold at once. A seek or refresh still under way could change the picture
        // between reading the clock and taking the captures.
        ASSERT_TRUE(WaitFor([&] { return is->paused && !is->seek_req && !is->refresh_pending; }));
        PumpUntilIdle();
        const double time = m_player->GetCurrentTime(0);
        const std::optional<size_t> named = FrameAt(time);
        // An ASSERT leaves this helper but not the test that called it, so later stages still run.
        // It also guards the use of *named below.
        ASSERT_TRUE(named) << "no frame at " << time;

        const Captures captured = CaptureEngine();
        // The comparison covers all three captures, the search just the full frame. When the
        // rectangle or the RGB capture alone is wrong, the message therefore gives the same frame
        // number twice.
        if (captured != CaptureReference(m_frames[*named])) {
            const std::optional<size_t> shown = FrameShownBy(captured.frame);
            ADD_FAILURE() << "the clock names frame " << *named << " (" << time << " s); the capture shows "
                          << (shown ? "frame " + std::to_string(*shown) : std::string("no frame"));
        }

        // This reading is the baseline that both ways of repainting must reproduce: Redisplay
        // directly, then a paint message.
        const std::vector<uint32_t> screen = Screen();
        m_player->Redisplay(0);
        EXPECT_TRUE(Screen() == screen) << "a repaint changed the screen";
        // Invalidating only marks the window as needing a paint; the pump lets that paint happen
        // before the screen is read again.
        m_player->InvalidateWindow(0);
        PumpUntilIdle();
        EXPECT_TRUE(Screen() == screen) << "a paint changed the screen";
        EXPECT_TRUE(CaptureEngine() == captured) << "a repaint changed the captures";
        // Compared without tolerance: a paused clock must not move at all.
        EXPECT_EQ(m_player->GetCurrentTime(0), time);
    }

    // Plays (at `rate`) until the clock has moved on by `seconds`, then pauses.
    void PlayFor(double seconds, double rate = 1.0)
    {
        const double from = m_player->GetCurrentTime(0);
        m_player->Resume(0);
        // At 1.0 no speed is set, so the last PlayFor of the test leaves the rate to what Resume
        // does.
        if (rate != 1.0)
            m_player->SetSpeed(0, rate);
        // Where the pause lands is not fixed. The check that follows starts from the clock's own
        // reading, so running past the mark on a slow machine does no harm.
        ASSERT_TRUE(WaitFor([&] { return m_player->GetCurrentTime(0) > from + seconds; }));
        m_player->Pause(0);
    }

    // Members are destroyed in reverse order, so the main window outlives the player and the
    // reference that were given it.
    FakeMainWindow m_main;
    std::unique_ptr<KFFMpegPlayer> m_player;
    std::unique_ptr<Reference> m_reference;
    std::string m_path;
    std::vector<DecodedFrame> m_frames;
};

TEST_P(ShownPicture, CapturesAndRepaintsShowThePictureTheClockNames)
{
    // Opening starts playing; the first pictures are still arriving when the pause comes.
    ASSERT_TRUE(WaitFor([&] { return m_player->GetCurrentTime(0) > 0; }));
    m_player->Pause(0);
    ExpectTheClocksPicture("paused after open");

    PlayFor(0.5);
    ExpectTheClocksPicture("paused while playing");

    for (int steps : { 1, 3 }) {
        const double before = m_player->GetCurrentTime(0);
        for (int i = 0; i < steps; ++i) {
            VideoState* is = m_player->GetState(0);
            const double from = m_player->GetCurrentTime(0);
            m_player->Step(0);
            // Each step is waited for by itself, until the channel is paused again with a later
            // time; three steps thus mean three separate advances of the clock.
            ASSERT_TRUE(WaitFor([&] { return is->paused && m_player->GetCurrentTime(0) > from; }));
        }
        EXPECT_GT(m_player->GetCurrentTime(0), before);
        ExpectTheClocksPicture(steps == 1 ? "after a step" : "after three steps");
    }

    // Sought while playing, paused once the clock has reached the place, however late the wait
    // sees it: a wait for a moment's window after the place misses it on a loaded machine.
    m_player->Resume(0);
    m_player->Seek(0, 6.0);
    VideoState* is = m_player->GetState(0);
    // While seek_req is set the clock may still tell the old place. Frame 60 lies at 6.0 s, so the
    // pause falls on that frame or a later one.
    ASSERT_TRUE(WaitFor([&] { return !is->seek_req && m_player->GetCurrentTime(0) >= 6.0; }));
    m_player->Pause(0);
    ExpectTheClocksPicture("after a seek");

    // From about 6 s, this and the next run reach about 7.5 s, which leaves room for late pauses
    // before the recording ends at 12 s.
    PlayFor(1.0, 2.0);
    ExpectTheClocksPicture("after playing at twice the rate");
    PlayFor(0.5);
    ExpectTheClocksPicture("after the rate went back");
}

// 160 x 120 has chroma planes of 80 x 60, while 174 x 98 has 87 x 49, odd both ways. The names
// become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Recordings, ShownPicture,
    ::testing::Values(Recording { "Even160x120WithSound", 160, 120, true }, Recording { "Odd174x98", 174, 98, false }),
    [](const ::testing::TestParamInfo<Recording>& info) { return std::string(info.param.name); });

} // namespace
} // namespace morvel::testing
