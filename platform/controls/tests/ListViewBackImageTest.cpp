// A report list's background picture: "res:" addresses, tiling under rows whose text background
// is CLR_NONE, painting through the double buffer, and addresses that name nothing.
#include "controls/Controls.h"
#include "controls/ListViewBackImage.h"
#include "core/Resources.h"
#include "gdi/Gdi.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace morvel {
namespace {

// A 4 x 3 24-bit BMP file: red, with a blue pixel at its top-left.
std::vector<unsigned char> TileBmp()
{
    // A row is 4 pixels of 3 bytes, 12 in all, already the multiple of 4 that BMP rows need, so no
    // padding is written. The file comes to 54 + 36 = 90 bytes.
    constexpr int w = 4, h = 3, rowBytes = 12;
    std::vector<unsigned char> file(54 + rowBytes * h, 0);
    // BMP header numbers are little-endian, so the lowest byte goes first whatever the host's byte
    // order: 54 is stored as 36 00 00 00 in hex.
    const auto put32 = [&](size_t at, unsigned value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<unsigned>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A positive height in the header means the rows are stored bottom-up, so picture row
            // 0 is the last in the file. The blue corner lands at 54 + 2 * 12 = 78.
            unsigned char* p = &file[54 + (h - 1 - y) * rowBytes + x * 3];
            const bool corner = x == 0 && y == 0;
            p[0] = corner ? 255 : 0; // blue
            p[1] = 0;
            p[2] = corner ? 0 : 255; // red
        }
    return file;
}

const std::vector<unsigned char> g_tile = TileBmp();
// Takes its pointer and size from g_tile, so it must stay below it: objects in one file are
// constructed in the order they are defined.
const ResourceRegistration g_tileResource(L"IMG", 77, g_tile.data(), g_tile.size());

// PixelAt values carry alpha in the top byte and then red, green and blue, unlike a COLORREF,
// which has red in its lowest byte. Don't compare them with RGB() results.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGreen = 0xFF00FF00;

// Row 0 keeps the list's white text background; rows 1 and 2 have CLR_NONE, and row 2 gets a
// green stripe drawn into the custom-draw DC at its left.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_CUSTOMDRAW) {
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
        // Without this answer to the first stage the control sends no item stages, and the code
        // below would not run for any row.
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && draw->nmcd.dwItemSpec > 0) {
            draw->clrTextBk = CLR_NONE;
            if (draw->nmcd.dwItemSpec == 2) {
                // FillRect leaves out the right edge, so the stripe covers x 0 to 2. The list
                // draws the row after this returns, and the stripe survives because CLR_NONE keeps
                // the row's background from being filled.
                RECT stripe { 0, draw->nmcd.rc.top, 3, draw->nmcd.rc.bottom };
                HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
                FillRect(draw->nmcd.hdc, &stripe, green);
                DeleteObject(green);
            }
        }
        return CDRF_DODEFAULT;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The parameter says whether the list paints through its double buffer. Each test runs once each
// way with the same expected pixels, so both painting paths must give the same picture.
class ListViewBackImageTest : public PlatformTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        RegisterStandardControls();
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &ParentProc;
        wc.lpszClassName = L"BackImageParent";
        RegisterClassExW(&wc);
        m_parent = CreateWindowExW(0, L"BackImageParent", L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        m_list = CreateWindowExW(0, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, 0, 0, 200, 150, m_parent,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(5)), nullptr, nullptr);
        if (GetParam())
            SendMessageW(m_list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_DOUBLEBUFFER, LVS_EX_DOUBLEBUFFER);
        LVCOLUMNW column { LVCF_WIDTH, 0, 200, nullptr, 0, 0, 0, 0 };
        SendMessageW(m_list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        for (int r = 0; r < 3; ++r) {
            LVITEMW item {};
            item.mask = LVIF_TEXT;
            item.iItem = r;
            // Empty text keeps glyphs away from the pixels that the tests read.
            item.pszText = const_cast<LPWSTR>(L"");
            SendMessageW(m_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        SendMessageW(m_list, LVM_SETBKCOLOR, 0, RGB(255, 255, 255));
    }

    BOOL SetImage(const wchar_t* url, bool tile = true)
    {
        // The structure's address field is a writable pointer, so the literal is copied into a
        // string that outlives the SendMessageW call.
        std::wstring text = url;
        LVBKIMAGEW image { LVBKIF_SOURCE_URL | (tile ? LVBKIF_STYLE_TILE : LVBKIF_STYLE_NORMAL), nullptr, text.data(), 0, 0, 0 };
        const BOOL result = static_cast<BOOL>(SendMessageW(m_list, LVM_SETBKIMAGEW, 0, reinterpret_cast<LPARAM>(&image)));
        // Lets the repaint finish before a caller reads pixels. The answer was stored first, so
        // pumping can't change it.
        PumpUntilIdle();
        return result;
    }
    int RowTop(int row) const
    {
        // On input the left field holds the code of the wanted rectangle; the call then overwrites
        // it with the real edge.
        RECT r { LVIR_BOUNDS, 0, 0, 0 };
        SendMessageW(m_list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return r.top;
    }

    HWND m_parent { nullptr };
    HWND m_list { nullptr };
};

TEST_P(ListViewBackImageTest, TilesShowUnderRowsWithoutTextBackground)
{
    ASSERT_TRUE(SetImage(L"res:///opt/player/MorvelPlayer/IMG/#77"));

    // Row 0 paints its white text background over the picture.
    EXPECT_EQ(PixelAt(m_list, 10, RowTop(0) + 1), kWhite);
    // Row 1 lets the picture through; the tiles repeat every 4 x 3 pixels from the rows' origin.
    const int top1 = RowTop(1);
    // All four x values leave 1 when divided by 4, so these points miss the blue column and must
    // be red. The blue corner has its own check after the loop.
    for (int x : { 1, 5, 9, 101 }) {
        const int y = top1 + 1;
        const bool corner = x % 4 == 0 && y % 3 == 0;
        EXPECT_EQ(PixelAt(m_list, x, y), corner ? kBlue : kRed) << x << "," << y;
    }
    // Rounds the row's top up to the next multiple of 3, where a tile begins: a top of 17 gives 3
    // * (19 / 3) = 18. With x = 8, also a tile start, this is a blue pixel.
    EXPECT_EQ(PixelAt(m_list, 8, 3 * ((top1 + 2) / 3)), kBlue);
    // Below the last row the picture covers the rest of the list.
    EXPECT_EQ(PixelAt(m_list, 9, 140), kRed);
    // What custom draw paints into its DC shows, double-buffered or not.
    EXPECT_EQ(PixelAt(m_list, 1, RowTop(2) + 1), kGreen);
}

TEST_P(ListViewBackImageTest, AddressesThatNameNoPictureLeaveTheBackColour)
{
    // In turn: a number that isn't registered, an empty name, no parts at all, an empty address
    // and a missing file. No picture has been set yet, so white afterwards shows that the failures
    // left nothing behind.
    for (const wchar_t* url : { L"res:///opt/player/MorvelPlayer/IMG/#78", L"res:///opt/player/MorvelPlayer/JPG/", L"res://", L"",
             L"/no/such/picture.jpg" })
        EXPECT_FALSE(SetImage(url)) << url;
    EXPECT_EQ(PixelAt(m_list, 9, 140), kWhite);

    // Set, then removed.
    ASSERT_TRUE(SetImage(L"res://x/IMG/%2377"));
    EXPECT_EQ(PixelAt(m_list, 9, 140), kRed);
    LVBKIMAGEW none { LVBKIF_SOURCE_NONE, nullptr, nullptr, 0, 0, 0 };
    EXPECT_TRUE(SendMessageW(m_list, LVM_SETBKIMAGEW, 0, reinterpret_cast<LPARAM>(&none)));
    PumpUntilIdle();
    EXPECT_EQ(PixelAt(m_list, 9, 140), kWhite);
}

// The generator gives the two runs readable names, such as
// Buffering/ListViewBackImageTest.TilesShowUnderRowsWithoutTextBackground/Direct.
INSTANTIATE_TEST_SUITE_P(Buffering, ListViewBackImageTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "DoubleBuffered" : "Direct"; });

TEST(ResourceAddressTest, TypeAndNameAreTheLastTwoParts)
{
    struct Case {
        const wchar_t* url;
        std::optional<ResourceAddress> expected;
    };
    // The scheme matches in either case, backslashes stay inside the program part, and %23 is
    // decoded to '#'. An address is refused when the type or name is missing, when '#' has no
    // number after it, or when the scheme is another one.
    const Case cases[] = {
        { L"res:///opt/player/MorvelPlayer/JPG/#205", ResourceAddress { L"JPG", L"#205" } },
        { L"RES://C:\\Program Files\\player.exe/JPG/%23205", ResourceAddress { L"JPG", L"#205" } },
        { L"res://prog/PNG/marker", ResourceAddress { L"PNG", L"marker" } },
        { L"res://prog/205", std::nullopt },
        { L"res://prog/JPG/", std::nullopt },
        { L"res://prog/JPG/#", std::nullopt },
        { L"file:///opt/x/JPG/#205", std::nullopt },
        { L"", std::nullopt },
    };
    for (const Case& c : cases) {
        const std::optional<ResourceAddress> got = ParseResourceAddress(c.url);
        // Must be an ASSERT: if only one side held a value, going on could read an empty optional
        // below.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.url;
        if (got) {
            EXPECT_EQ(got->type, c.expected->type) << c.url;
            EXPECT_EQ(got->name, c.expected->name) << c.url;
        }
    }
}

} // namespace
} // namespace morvel
