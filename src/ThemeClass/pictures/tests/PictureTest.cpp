// The animated picture: the GIF walk over written fixtures (one frame, no global table,
// extensions, truncations), the delay rule, loading and its failures, and the animation
// stepped frame by frame through an injected wait: disposal methods 0 to 3, frames without a
// control extension, frames off the logical screen, the clear at the end of a round, Stop.
#include "ControlHost.h"
#include "FixtureSkin.h"
#include "ThemePicture.h"
#include "ThemePictureGif.h"
#include "testing/GifBuilder.h"
#include "testing/PlatformTest.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <vector>

namespace {

using morvel::testing::GifBuilder;
using morvel::testing::GifColor;
using morvel::testing::GifFrame;
using skin::testing::ControlHost;

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kBack = RGB(1, 2, 3);
// Frames name their colours by index: 0 red, 1 green, 2 blue, 3 white. Four entries make the
// 12-byte global table the walk test expects.
const std::vector<GifColor> kPalette { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 255 } };

// Five frames on an 8 x 8 screen, one of each kind the animation must handle.
std::vector<uint8_t> AnimationFixture()
{
    // Only its top left 2 x 2 pixels, at 6 and 7 both ways, land on the screen.
    GifFrame checker = GifBuilder::Solid(6, 6, 4, 4, 1, 4, 0); // half off the screen
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checker.indices[size_t(y * 4 + x)] = (x + y) % 2 ? 3 : 1;
    // Index 3 fills the squares where x + y is odd, so (7, 6) lets the picture beneath show
    // through while (6, 6) is green.
    checker.transparent = 3;
    GifFrame bare = GifBuilder::Solid(0, 6, 2, 2, 2);
    // Without a control extension the reader reports a delay of 0xFFFFFFFF and disposal 0.
    bare.control = false;
    return GifBuilder(8, 8, kPalette)
        .Application()
        .Frame(GifBuilder::Solid(0, 0, 8, 8, 0, 0, 1))
        .Comment("between frames")
        .Frame(GifBuilder::Solid(2, 2, 4, 4, 1, 5, 2))
        .Frame(GifBuilder::Solid(0, 0, 2, 2, 2, 20, 3))
        .Frame(checker)
        .Frame(bare)
        .Bytes();
}

// The block is movable, so its bytes are reached through GlobalLock. The caller frees it.
HGLOBAL Block(const std::vector<uint8_t>& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty())
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

BOOL LoadBytes(CThemePicture& picture, const std::vector<uint8_t>& bytes)
{
    // The block is freed as soon as loading returns, yet the tests go on drawing the picture:
    // loading must not leave it dependent on this memory.
    HGLOBAL block = Block(bytes);
    const BOOL loaded = picture.LoadFromMemory(block, static_cast<DWORD>(bytes.size()));
    GlobalFree(block);
    return loaded;
}

std::vector<uint8_t> Jpeg(int width, int height)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    // The fill value is RGBA: red 0x30, green 0x60, blue 0xC0, opaque. The single picture test
    // looks for this red and blue.
    gdk_pixbuf_fill(pixbuf, 0x3060C0FF);
    gchar* data = nullptr;
    gsize size = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &data, &size, "jpeg", nullptr, nullptr);
    std::vector<uint8_t> bytes(data, data + size);
    g_free(data);
    g_object_unref(pixbuf);
    return bytes;
}

TEST(GifWalk, FindsFramesAndCutsEachIntoAGifOfItsOwn)
{
    const std::vector<uint8_t> gif = AnimationFixture();
    ThemeGifReader reader(gif.data(), gif.size());
    ASSERT_TRUE(reader.IsGif());
    EXPECT_EQ(reader.GetScreenSize(), CSize(8, 8));
    EXPECT_EQ(reader.GetGlobalTableSize(), 12);
    int frames = 0;
    while (reader.CountFrames())
        ++frames;
    EXPECT_EQ(frames, 5);
    // Counting stops in front of the trailer without consuming it.
    EXPECT_EQ(reader.GetNextBlock(), ThemeGifReader::Block::Trailer);

    reader.Rewind();
    struct Expected {
        CPoint offset;
        CSize size;
        DWORD delay;
        int disposal;
    };
    // Delays are the raw hundredths from the file. The first frame states 0, while the last has no
    // extension to state one, and the reader keeps the two apart.
    const Expected expected[] = {
        { { 0, 0 }, { 8, 8 }, 0, 1 }, { { 2, 2 }, { 4, 4 }, 5, 2 }, { { 0, 0 }, { 2, 2 }, 20, 3 },
        { { 6, 6 }, { 4, 4 }, 4, 0 }, { { 0, 6 }, { 2, 2 }, 0xFFFFFFFF, 0 },
    };
    for (const Expected& e : expected) {
        ThemeGifReader::Frame frame;
        ASSERT_TRUE(reader.GetNextGraphicBlock(&frame));
        EXPECT_EQ(frame.frameOffset, e.offset);
        EXPECT_EQ(frame.frameSize, e.size);
        EXPECT_EQ(frame.delay, e.delay);
        EXPECT_EQ(frame.disposal, e.disposal);
        const auto* bytes = static_cast<const uint8_t*>(GlobalLock(frame.memory));
        ASSERT_EQ(GlobalSize(frame.memory), static_cast<SIZE_T>(frame.size));
        // Each cut frame repeats the source's 13 header bytes and 12 colour table bytes unchanged.
        EXPECT_EQ(std::memcmp(bytes, gif.data(), 13 + 12), 0);
        EXPECT_EQ(bytes[frame.size - 1], 0x3B);
        GlobalUnlock(frame.memory);
        GlobalFree(frame.memory);
    }
    // At the trailer the call must fail before it allocates, so the handle stays null and there is
    // nothing to free.
    ThemeGifReader::Frame none;
    EXPECT_FALSE(reader.GetNextGraphicBlock(&none));
    EXPECT_EQ(none.memory, nullptr);
}

TEST(GifWalk, WithoutAGlobalTableAFrameIsHeaderFrameAndTrailer)
{
    GifFrame frame = GifBuilder::Solid(1, 2, 3, 3, 0);
    // With no global table the frame brings its own colours, which have to travel with its bytes.
    frame.localTable = kPalette;
    const std::vector<uint8_t> gif = GifBuilder(5, 5).Frame(frame).Frame(frame).Bytes();
    ThemeGifReader reader(gif.data(), gif.size());
    EXPECT_EQ(reader.GetGlobalTableSize(), 0);
    ThemeGifReader::Frame first;
    ASSERT_TRUE(reader.GetNextGraphicBlock(&first));
    // Two identical frames share what is left after the 13-byte header and the trailer byte, so
    // half of it is one frame.
    const size_t frameBytes = (gif.size() - 13 - 1) / 2;
    EXPECT_EQ(static_cast<size_t>(first.size), 13 + frameBytes + 1);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(first.memory));
    EXPECT_EQ(std::memcmp(bytes + 13, gif.data() + 13, frameBytes), 0);
    GlobalUnlock(first.memory);
    GlobalFree(first.memory);
}

TEST(GifWalk, TruncatedOrOddDataGivesTheWholeFramesOnly)
{
    const std::vector<uint8_t> gif = AnimationFixture();
    // Where each frame ends in the data, to know how many are whole at each cut.
    std::vector<size_t> ends;
    ThemeGifReader whole(gif.data(), gif.size());
    while (whole.CountFrames())
        ends.push_back(whole.GetReadOffset());
    // Every prefix is tried, from no bytes to the full file. Each is copied to a vector of exactly
    // that length, so bytes after the cut are not there to be read.
    for (size_t cut = 0; cut <= gif.size(); ++cut) {
        const std::vector<uint8_t> part(gif.begin(), gif.begin() + long(cut));
        ThemeGifReader reader(part.data(), part.size());
        int frames = 0;
        while (reader.CountFrames())
            ++frames;
        const auto wholeFrames = std::count_if(ends.begin(), ends.end(), [&](size_t end) { return end <= cut; });
        ASSERT_EQ(frames, wholeFrames) << "cut at " << cut;
    }
    // An unknown extension label, a stray byte and an empty sub-block chain end the walk.
    const struct {
        const char* what;
        std::vector<uint8_t> tail;
    } odd[] = { { "unknown label", { 0x21, 0x77, 1, 0, 0 } }, { "stray byte", { 0x00 } }, { "comment cut", { 0x21, 0xFE, 200, 1, 2 } } };
    for (const auto& row : odd) {
        // Bytes(false) leaves the trailer off, so the odd tail directly follows a good frame. That
        // frame must still count, and the walk must end at the tail.
        std::vector<uint8_t> bytes = GifBuilder(4, 4, kPalette).Frame(GifBuilder::Solid(0, 0, 4, 4, 0)).Bytes(false);
        bytes.insert(bytes.end(), row.tail.begin(), row.tail.end());
        ThemeGifReader reader(bytes.data(), bytes.size());
        EXPECT_TRUE(reader.CountFrames()) << row.what;
        EXPECT_FALSE(reader.CountFrames()) << row.what;
    }
    // A global table the data does not hold, or no signature: no GIF at all.
    std::vector<uint8_t> shortTable = GifBuilder(4, 4, kPalette).Bytes(false);
    // Twenty bytes hold the header and 7 of the 12 table bytes announced.
    shortTable.resize(20);
    EXPECT_FALSE(ThemeGifReader(shortTable.data(), shortTable.size()).IsGif());
    EXPECT_FALSE(ThemeGifReader(nullptr, 100).IsGif());
}

TEST(PictureDelay, ShortDelaysAndMissingOnesPlayFor100Ms)
{
    // The rule turns at 5: a delay of 4 is raised to 100 ms while 5 plays as 50 ms. 65535 is the
    // largest delay the 16-bit field can hold.
    const struct {
        DWORD delay, ms;
    } rows[] = { { 0, 100 }, { 1, 100 }, { 4, 100 }, { 5, 50 }, { 20, 200 }, { 0xFFFFFFFF, 100 }, { 65535, 655350 } };
    for (const auto& row : rows)
        EXPECT_EQ(CThemePicture::FrameDelayMs(row.delay), row.ms) << row.delay;
}

// Parks the animation in each frame's wait until the test steps it on.
class FrameStepper {
public:
    CThemePicture::FrameWait Wait()
    {
        // This runs on the animation thread and captures the stepper, so the animation must be
        // stopped before the stepper goes out of scope.
        return [this](DWORD milliseconds, HANDLE stop) {
            std::unique_lock lock(m_lock);
            // The delay is recorded on arrival, before any step is consumed, so the length of
            // m_delays is the number of waits entered.
            m_delays.push_back(milliseconds);
            m_changed.notify_all();
            // Steps are counted, not flagged, so one granted before the thread parks is not lost.
            while (m_steps == 0) {
                if (::WaitForSingleObject(stop, 0) == WAIT_OBJECT_0)
                    return;
                // Setting the stop event does not notify the condition variable, so the loop wakes
                // every millisecond to look at it. The wait also releases m_lock, which lets Step
                // and Arrived in.
                m_changed.wait_for(lock, std::chrono::milliseconds(1));
            }
            --m_steps;
        };
    }
    // Waits until the animation has parked `count` times in all.
    bool Arrived(size_t count)
    {
        // The thread renders a frame before it waits, so once the count is reached that frame is
        // drawn and the picture stays still until Step. The 30 seconds only bound a failing run.
        std::unique_lock lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_delays.size() >= count; });
    }
    void Step()
    {
        std::lock_guard lock(m_lock);
        ++m_steps;
        m_changed.notify_all();
    }
    std::vector<DWORD> Delays()
    {
        // A copy is returned, as the animation thread may append to the list once the lock is
        // gone.
        std::lock_guard lock(m_lock);
        return m_delays;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<DWORD> m_delays;
    // Steps granted and not yet used, guarded by m_lock like the delays.
    int m_steps { 0 };
};

class PictureTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(m_host.CreateAt({ 100, 100, 400, 400 }, RGB(236, 236, 236)));
        PumpUntilIdle();
    }
    void TearDown() override
    {
        // A test may have destroyed the picture already. Otherwise it goes before its parent, the
        // host.
        if (m_picture.GetSafeHwnd())
            m_picture.DestroyWindow();
        m_host.DestroyWindow();
        PlatformTest::TearDown();
    }
    void Make(CRect rect = { 10, 10, 30, 30 })
    {
        ASSERT_TRUE(m_picture.Create(WS_CHILD | WS_VISIBLE, rect, &m_host, 1500));
        PumpUntilIdle();
    }
    COLORREF Pixel(int x, int y)
    {
        // The animation thread only invalidates the window; the paint that brings the new frame to
        // the screen happens while messages are pumped here.
        PumpUntilIdle();
        const uint32_t argb = PixelAt(m_picture.GetSafeHwnd(), x, y);
        // The pixel has red in bits 16 to 23, a COLORREF has it in the lowest byte, so the
        // channels are repacked: 0xFFFF0000 becomes RGB(255, 0, 0).
        return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }

    ControlHost m_host;
    CThemePicture m_picture;
};

TEST_F(PictureTest, AnimationStepsThroughDisposalsAndStartsEachRoundClear)
{
    Make();
    FrameStepper stepper;
    // The wait is put in place before Draw starts the thread, so even the first frame parks in the
    // stepper.
    m_picture.SetFrameWait(stepper.Wait());
    ASSERT_TRUE(LoadBytes(m_picture, AnimationFixture()));
    EXPECT_TRUE(m_picture.IsAnimatedGIF());
    EXPECT_EQ(m_picture.GetFrameCount(), 5);
    EXPECT_EQ(m_picture.GetSize(), CSize(8, 8));
    // The colour has to follow the load, since an empty control ignores it, and precede Draw,
    // since disposal 2 and the clear between rounds paint with it.
    m_picture.SetBackColor(kBack);
    EXPECT_FALSE(m_picture.Draw()); // the thread draws
    EXPECT_FALSE(m_picture.Draw()); // and only one
    EXPECT_TRUE(m_picture.IsPlaying());

    struct Check {
        int x, y;
        COLORREF color;
    };
    // Each row is the picture while that frame waits, with the previous frame's disposal already
    // applied. In the third row frame 1 has left its 4 x 4 area in the back colour; in the fourth,
    // frame 2's corner is red again from the saved pixels.
    const std::vector<std::vector<Check>> rounds = {
        { { 0, 0, kRed }, { 3, 3, kRed } },                                       // frame 0
        { { 3, 3, kGreen }, { 0, 0, kRed } },                                     // 1 over 0
        { { 0, 0, kBlue }, { 3, 3, kBack }, { 2, 2, kBack }, { 6, 6, kRed } },    // 1 disposed to the back colour
        { { 0, 0, kRed }, { 6, 6, kGreen }, { 7, 6, kRed }, { 7, 7, kGreen } },   // 2 restored; 3 keyed and cut
        { { 0, 6, kBlue }, { 1, 7, kBlue }, { 6, 6, kGreen } },                   // 4 has no control extension
        { { 0, 0, kRed }, { 7, 7, kRed } },                                       // a new round, frame 0 again
    };
    for (size_t frame = 0; frame < rounds.size(); ++frame) {
        // Pixels are compared only once the thread has parked, or a check could see the frame
        // before.
        ASSERT_TRUE(stepper.Arrived(frame + 1)) << frame;
        for (const Check& check : rounds[frame])
            EXPECT_EQ(Pixel(check.x, check.y), check.color) << "frame " << frame << " at " << check.x << "," << check.y;
        // No step follows the last row, so the thread is still waiting when Stop is called below.
        if (frame + 1 < rounds.size())
            stepper.Step();
    }
    // The fixture's delays 0, 5, 20, 4 and none, then frame 0 again, become these waits.
    EXPECT_EQ(stepper.Delays(), (std::vector<DWORD> { 100, 50, 200, 100, 100, 100 }));

    // Stop ends the thread at once from its wait and freezes the picture.
    m_picture.Stop();
    EXPECT_FALSE(m_picture.IsPlaying());
    EXPECT_EQ(m_picture.GetCurrentFrame(), 0);
    EXPECT_EQ(Pixel(3, 3), kRed);
    // The interrupted wait was already recorded as the sixth; a seventh would mean another frame
    // was drawn after the stop.
    EXPECT_EQ(stepper.Delays().size(), 6u);
    // Played again, it starts where it stopped.
    m_picture.Draw();
    // The seventh wait belongs to frame 0 drawn again. Its disposal is 1, so the disposal at
    // thread start changes nothing.
    ASSERT_TRUE(stepper.Arrived(7));
    EXPECT_EQ(Pixel(3, 3), kRed);
    m_picture.UnLoad(); // stops first
    EXPECT_FALSE(m_picture.IsPlaying());
    EXPECT_EQ(m_picture.GetFrameCount(), 0);
    // With the frames gone there is nothing to draw, and no thread may start.
    EXPECT_FALSE(m_picture.Draw());
}

TEST_F(PictureTest, StopOfARealWaitIsPromptAndDestroyStops)
{
    Make();
    GifBuilder slow(4, 4, kPalette);
    slow.Frame(GifBuilder::Solid(0, 0, 4, 4, 0, 65535)).Frame(GifBuilder::Solid(0, 0, 4, 4, 1, 65535)); // 655 s each
    // No stepper is installed here, so the control's own wait is under test.
    ASSERT_TRUE(LoadBytes(m_picture, slow.Bytes()));
    m_picture.Draw();
    const auto start = std::chrono::steady_clock::now();
    m_picture.Stop();
    // The limit is loose enough for a slow machine and still far below one frame's delay.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60)); // not the frame's 655 s
    // Played again so that DestroyWindow meets a running thread and has to end it.
    m_picture.Draw();
    m_picture.DestroyWindow();
    EXPECT_FALSE(m_picture.IsPlaying());
}

TEST_F(PictureTest, SinglePicturesNeedNoThread)
{
    Make({ 10, 10, 40, 40 });
    // One GIF frame, smaller than its screen: drawn at its place, not stretched over it.
    GifFrame frame = GifBuilder::Solid(2, 3, 2, 2, 1);
    // None of the frame's pixels uses index 3, so all four remain green.
    frame.transparent = 3;
    ASSERT_TRUE(LoadBytes(m_picture, GifBuilder(8, 8, kPalette).Frame(frame).Bytes()));
    EXPECT_FALSE(m_picture.IsAnimatedGIF());
    // The frame list serves animations; a single GIF frame leaves it empty.
    EXPECT_EQ(m_picture.GetFrameCount(), 0);
    EXPECT_TRUE(m_picture.IsGIF());
    m_picture.SetBackColor(kBack);
    // A single picture is drawn within the call and answers true, where an animation answers
    // false.
    EXPECT_TRUE(m_picture.Draw());
    EXPECT_FALSE(m_picture.IsPlaying());
    // The frame covers x 2 to 3 and y 3 to 4. The next two points lie just left of it and just
    // beyond its lower right corner.
    EXPECT_EQ(Pixel(2, 3), kGreen);
    EXPECT_EQ(Pixel(1, 3), kBack);
    EXPECT_EQ(Pixel(4, 5), kBack);

    // A JPEG of 100 x 75 pixels, centred by fill type 3 and align format 5.
    m_picture.MoveWindow(10, 10, 200, 175);
    ASSERT_TRUE(LoadBytes(m_picture, Jpeg(100, 75)));
    EXPECT_FALSE(m_picture.IsGIF());
    EXPECT_EQ(m_picture.GetSize(), CSize(100, 75));
    // The two flags add up to 5. In a client area of 200 x 175 the picture starts at 100 - 50 = 50
    // across and 87 - 37 = 50 down, so it covers 50 to 149 and 50 to 124.
    m_picture.SetBackImageAlignFormat(DT_CENTER | DT_VCENTER);
    EXPECT_TRUE(m_picture.Draw());
    // JPEG is lossy, so red and blue may each be off by up to 9.
    auto isJpeg = [](COLORREF c) { return std::abs(GetRValue(c) - 0x30) < 10 && std::abs(GetBValue(c) - 0xC0) < 10; };
    // The spots are the centre, two opposite corners and the first pixel outside each of the four
    // edges.
    const struct {
        int x, y;
        bool inside;
    } spots[] = { { 100, 87, true }, { 50, 50, true }, { 149, 124, true }, { 49, 87, false }, { 150, 87, false }, { 100, 49, false },
        { 100, 125, false } };
    for (const auto& spot : spots)
        EXPECT_EQ(isJpeg(Pixel(spot.x, spot.y)), spot.inside) << spot.x << "," << spot.y;
}

TEST_F(PictureTest, LoadFailuresLeaveTheControlEmpty)
{
    Make();
    skin::testing::FixtureSkin skin;
    // Before anything loads, the back colour does not change.
    m_picture.SetBackColor(kBack);
    EXPECT_EQ(m_picture.GetBackColor(), RGB(255, 255, 255));
    // The 25-byte row below is this file's header and colour table with no block after them. The
    // trailer-only row is a well-formed GIF that has no frame.
    const std::vector<uint8_t> gif = AnimationFixture();
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } rows[] = {
        { "text", { 'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', '!', '!' } },
        { "GIF header only", std::vector<uint8_t>(gif.begin(), gif.begin() + 25) },
        { "GIF trailer only", GifBuilder(4, 4, kPalette).Bytes() },
        { "GIF cut in its first frame", std::vector<uint8_t>(gif.begin(), gif.begin() + 60) },
        { "JPEG cut short", [] { auto j = Jpeg(32, 32); j.resize(j.size() / 3); return j; }() },
    };
    for (const auto& row : rows) {
        // A good animation is loaded before each bad input, so the checks also show that a failed
        // load drops the picture held before.
        ASSERT_TRUE(LoadBytes(m_picture, gif));
        EXPECT_FALSE(LoadBytes(m_picture, row.bytes)) << row.what;
        EXPECT_EQ(m_picture.GetSize(), CSize(0, 0)) << row.what;
        EXPECT_FALSE(m_picture.Draw()) << row.what;
    }
    // A cut animation keeps the frames that are whole.
    ASSERT_TRUE(LoadBytes(m_picture, std::vector<uint8_t>(gif.begin(), gif.end() - 8)));
    // The cut takes the trailer and the last 7 bytes of the fifth frame, whose sub-blocks then run
    // past the end.
    EXPECT_EQ(m_picture.GetFrameCount(), 4);
    // Sizes beyond the block, empty paths and missing files.
    HGLOBAL block = Block(gif);
    EXPECT_FALSE(m_picture.LoadFromMemory(block, static_cast<DWORD>(gif.size() + 1)));
    EXPECT_FALSE(m_picture.LoadFromMemory(block, 0));
    GlobalFree(block);
    EXPECT_FALSE(m_picture.Load(L""));
    EXPECT_FALSE(m_picture.Load(nullptr));
    EXPECT_FALSE(m_picture.Load(skin.Folder() + L"missing.gif"));
    EXPECT_FALSE(m_picture.LoadFromResource(L"", L"GIF"));
    EXPECT_FALSE(m_picture.LoadFromResource(nullptr, nullptr));
    // A file loads like memory.
    const CString path = skin.Folder() + L"anim.gif";
    std::ofstream(path.ToUtf8(), std::ios::binary).write(reinterpret_cast<const char*>(gif.data()), long(gif.size()));
    m_picture.SetBackImage(path);
    // Draw was not called: setting the image by path starts the animation by itself.
    EXPECT_TRUE(m_picture.IsPlaying());
    m_picture.Stop();
}

} // namespace
