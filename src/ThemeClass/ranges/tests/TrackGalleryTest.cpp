// One picture of the slider, the scroll bar and the picture control in their looks, against
// the committed PNG. MORVEL_UPDATE_SNAPSHOTS=1 rewrites it.
#include "ControlHost.h"
#include "FixtureSkin.h"
#include "ThemeButton.h"
#include "ThemePicture.h"
#include "ThemeScroll.h"
#include "ThemeSlider.h"
#include "testing/GifBuilder.h"
#include "testing/PlatformTest.h"
#include "testing/Snapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using morvel::testing::GifBuilder;
using morvel::testing::GifColor;
using morvel::testing::GifFrame;
using skin::testing::ControlHost;

// The fixture owns what the test builds: the host window and, in m_controls, each child control.
// Slider() and Picture() go through Add(), which creates the window and keeps the object, so the
// plain pointers they return stay valid until TearDown clears the list.
class TrackGallery : public morvel::PlatformTest {
protected:
    void TearDown() override
    {
        // The control objects go while their parent window still exists; destroying the host first
        // would take their windows away beneath them.
        m_controls.clear();
        // TearDown also runs when the ASSERT on CreateAt fails, and the host then has no window to
        // destroy.
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        PlatformTest::TearDown();
    }
    template <typename Control>
    Control* Add(std::unique_ptr<Control> control, CRect rect, DWORD style = 0)
    {
        Control* raw = control.get();
        // The child id comes from the list's size before the push: the first control gets 3000,
        // the second 3001. EXPECT is used because ASSERT returns nothing and can't stand in a
        // function that returns a pointer.
        EXPECT_TRUE(raw->Create(WS_CHILD | WS_VISIBLE | style, rect, &m_host, 3000 + static_cast<UINT>(m_controls.size())));
        // Ownership moves to a CWnd pointer, so controls of different types share one list. The
        // object itself stays where it is when the vector grows, which keeps raw valid.
        m_controls.push_back(std::unique_ptr<CWnd>(control.release()));
        return raw;
    }
    CThemeSlider* Slider(CRect rect, int pos, DWORD style = 0)
    {
        CThemeSlider* slider = Add(std::make_unique<CThemeSlider>(), rect, style);
        slider->SetBackColor(RGB(250, 250, 252));
        slider->SetOutlineLTColor(RGB(150, 150, 170));
        slider->SetOutlineRBColor(RGB(210, 210, 225));
        slider->SetPos(pos);
        return slider;
    }
    // A press on a child button that leaves it in its pressed look.
    static void Press(CThemeButton* button)
    {
        CRect client;
        button->GetClientRect(&client);
        button->SendMessage(WM_MOUSEHOVER);
        // The point is in the button's own client coordinates. No WM_LBUTTONUP follows, so the
        // button gets no message that ends the press; only the mouse capture is given back.
        button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.CenterPoint().x, client.CenterPoint().y));
        ::ReleaseCapture();
    }
    // Draws a one-frame test GIF: a dark border, a yellow diamond in the middle and a checkerboard
    // of 4-pixel squares in blue and near white. With transparent set, palette entry 2, the
    // near-white squares, lets the background through.
    static std::vector<uint8_t> Gif(int size, bool transparent)
    {
        const std::vector<GifColor> palette { { 40, 90, 170 }, { 240, 180, 40 }, { 250, 250, 250 }, { 30, 30, 30 } };
        GifFrame frame = GifBuilder::Solid(0, 0, size, size, 0);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
                const bool ring = std::abs(x - size / 2) + std::abs(y - size / 2) < size / 3;
                // The border wins over the diamond, and the diamond over the squares. At size 24
                // the diamond holds points less than 8 steps from (12, 12); pixel (5, 2) is
                // outside it, 5 / 4 + 2 / 4 = 1 is odd, so it gets entry 0.
                frame.indices[size_t(y * size + x)] = edge ? 3 : ring ? 1 : (x / 4 + y / 4) % 2 ? 0 : 2;
            }
        if (transparent)
            frame.transparent = 2;
        return GifBuilder(size, size, palette).Frame(frame).Bytes();
    }
    CThemePicture* Picture(CRect rect, const std::vector<uint8_t>& gif, int fill, const wchar_t* caption)
    {
        CThemePicture* picture = Add(std::make_unique<CThemePicture>(), rect);
        // A movable block has no fixed address, so it must be locked for the copy and unlocked
        // afterwards.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, gif.size());
        std::memcpy(GlobalLock(block), gif.data(), gif.size());
        GlobalUnlock(block);
        EXPECT_TRUE(picture->LoadFromMemory(block, static_cast<DWORD>(gif.size())));
        // The block stays this helper's to free after the load, and it is gone before the test
        // calls Draw.
        GlobalFree(block);
        picture->SetBackImageFillType(fill);
        picture->SetBackImageAlignFormat(DT_CENTER | DT_VCENTER);
        picture->SetTextStyle(13, 1, RGB(255, 255, 255), RGB(20, 20, 20), DT_CENTER | DT_BOTTOM);
        picture->SetCaption(caption);
        return picture;
    }

    // Declared before m_controls, so the host object is also destroyed after the controls.
    ControlHost m_host;
    std::vector<std::unique_ptr<CWnd>> m_controls;
};

// Builds rows of controls from bitmaps written on the spot, puts some of them into fixed looks by
// messages and state calls, then paints the whole host and compares it with the stored picture. A
// changed size, colour or position here changes the expected PNG too.
TEST_F(TrackGallery, SlidersScrollBarsAndPicturesLookAsCommitted)
{
    skin::testing::FixtureSkin skin;
    // The rectangle is 640 by 420; the controls reach x 630 and y 410, so a new row needs a taller
    // host.
    ASSERT_TRUE(m_host.CreateAt({ 20, 20, 660, 440 }, RGB(232, 234, 238), L"TrackGalleryHost"));
    // Makes a horizontal colour ramp that repeats every 64 pixels. Dividing by 63 lets the last
    // column reach the end colour exactly: red from 200 to 120 gives 200 at x 0, 160 at x 32 and
    // 120 at x 63.
    const auto gradient = [](COLORREF from, COLORREF to) {
        // Captured by value, because the returned function outlives this call's parameters.
        return [=](int x, int) {
            const int t = x % 64;
            return RGB(GetRValue(from) + (GetRValue(to) - GetRValue(from)) * t / 63, GetGValue(from) + (GetGValue(to) - GetGValue(from)) * t / 63,
                GetBValue(from) + (GetBValue(to) - GetBValue(from)) * t / 63);
        };
    };
    // Writes a bitmap into the fixture's skin folder and returns its path. The name is appended to
    // Folder() directly, so that folder must end with a separator for both paths to name the same
    // file.
    const auto file = [&](const char* name, int w, int h, std::function<COLORREF(int, int)> pixel) {
        skin::testing::WriteBmp(std::filesystem::path(skin.Folder().ToUtf8()) / name, w, h, pixel);
        return skin.Folder() + CString::FromUtf8(name);
    };

    // Slider back types 0 to 4.
    Slider({ 10, 10, 160, 30 }, 30)->SetBackDrawType(0);
    Slider({ 170, 10, 320, 30 }, 40)->SetEdgeRoundValue(8);
    CThemeSlider* image = Slider({ 330, 10, 480, 30 }, 50);
    image->SetBackImage(file("track.bmp", 64, 20, gradient(RGB(200, 210, 230), RGB(120, 140, 190))));
    CThemeSlider* progress = Slider({ 490, 10, 630, 30 }, 60);
    progress->SetBackImage(file("back.bmp", 8, 8, [](int, int y) { return y < 4 ? RGB(210, 210, 210) : RGB(180, 180, 180); }));
    progress->SetBackProgImage(file("prog.bmp", 8, 8, [](int, int y) { return y < 4 ? RGB(90, 190, 90) : RGB(40, 150, 40); }));
    progress->RedrawWindow();
    CThemeSlider* pieces = Slider({ 10, 40, 610, 60 }, 70);
    // Left end piece, 20 rows high: outlined at the left, top and bottom but open at the right,
    // where its fill meets the middle piece of the same colour. The right end pieces mirror it
    // with the outline at x 5.
    const auto cap = [](COLORREF edge, COLORREF fill) {
        return [=](int x, int y) { return (x == 0 || y == 0 || y == 19) ? edge : fill; };
    };
    pieces->SetBackImage(file("bm.bmp", 2, 8, [](int, int) { return RGB(220, 220, 228); }));
    pieces->SetBackProgImage(file("pm.bmp", 2, 8, [](int, int) { return RGB(230, 110, 40); }));
    pieces->SetBackLeftImage(file("bl.bmp", 6, 20, cap(RGB(90, 90, 100), RGB(220, 220, 228))));
    pieces->SetBackProgLeftImage(file("pl.bmp", 6, 20, cap(RGB(150, 60, 10), RGB(230, 110, 40))));
    pieces->SetBackRightImage(file("br.bmp", 6, 20, [](int x, int y) { return (x == 5 || y == 0 || y == 19) ? RGB(90, 90, 100) : RGB(220, 220, 228); }));
    pieces->SetBackProgRightImage(file("pr.bmp", 6, 20, [](int x, int y) { return (x == 5 || y == 0 || y == 19) ? RGB(150, 60, 10) : RGB(230, 110, 40); }));
    // Four blocks of 12 pixels, each with a dark outline. At x 25, 25 / 12 = 2 picks the third
    // colour; the width of 48 keeps the index within 0 to 3.
    pieces->SetBarImage(file("bar.bmp", 48, 20, [](int x, int y) {
        const COLORREF looks[] = { RGB(60, 60, 70), RGB(90, 90, 200), RGB(200, 60, 60), RGB(160, 160, 160) };
        return (x % 12 == 0 || x % 12 == 11 || y == 0 || y == 19) ? RGB(20, 20, 20) : looks[x / 12];
    }));
    pieces->SetBackDrawType(4);
    pieces->SetPos(70);

    // Four looks a block: normal, hover, pressed, disabled (the last display state).
    const auto looks = [](int blockWidth, int height) {
        // The blocks lie side by side, so x / blockWidth picks the fill and the remainder finds
        // the outline. With blocks of 14, x 30 is column 2 of block 2, the pressed look. The
        // bitmap must be exactly four blocks wide, or the index leaves the array.
        return [=](int x, int y) {
            const COLORREF fills[] = { RGB(120, 130, 150), RGB(80, 140, 230), RGB(230, 90, 60), RGB(200, 200, 200) };
            const int inner = x % blockWidth;
            return (inner == 0 || inner == blockWidth - 1 || y == 0 || y == height - 1) ? RGB(30, 30, 40) : fills[x / blockWidth];
        };
    };
    const CString thumbLooks = file("thumbs.bmp", 4 * 14, 26, looks(14, 26));
    const CString arrowLooks = file("arrows.bmp", 4 * 20, 20, looks(20, 20));

    // Thumb looks: normal, hover, pressed, disabled; and a vertical slider.
    for (int look = 0; look < 4; ++look) {
        // Sliders 130 wide, one every 140 pixels, at positions 25, 50, 75 and 100: look 2 spans x
        // 290 to 420 at position 75.
        CThemeSlider* slider = Slider(CRect(10 + 140 * look, 70, 140 + 140 * look, 96), 25 * (look + 1));
        slider->SetBarImage(thumbLooks);
        CThemeButton* thumb = slider->GetThumb();
        if (look == 1)
            thumb->SendMessage(WM_MOUSEHOVER);
        if (look == 2)
            Press(thumb);
        if (look == 3) {
            // The disabled look takes the same two calls as the next arrow of the scroll bar
            // below: the window is disabled and the button marked selected.
            thumb->EnableWindow(FALSE);
            thumb->SetSelected(TRUE);
        }
    }
    Slider({ 610, 70, 630, 230 }, 35, TBS_VERT);

    // Scroll bars both ways: the previous arrow pressed, the next one disabled.
    CThemeScroll* horizontal = Add(std::make_unique<CThemeScroll>(), { 10, 110, 300, 130 });
    horizontal->SetPrevImage(arrowLooks);
    horizontal->SetNextImage(arrowLooks);
    horizontal->SetPos(40);
    Press(horizontal->GetPrev());
    horizontal->GetNext()->EnableWindow(FALSE);
    horizontal->GetNext()->SetSelected(TRUE);
    CThemeScroll* vertical = Add(std::make_unique<CThemeScroll>(), { 580, 70, 600, 230 }, SBS_VERT);
    vertical->SetBackColor(RGB(215, 220, 235));
    vertical->SetPos(70);
    CThemeScroll* imaged = Add(std::make_unique<CThemeScroll>(), { 310, 110, 570, 130 });
    imaged->SetBackImage(file("sback.bmp", 64, 20, gradient(RGB(235, 235, 240), RGB(190, 195, 210))));
    imaged->SetPos(80);

    // Pictures: fill types 0 to 3 with captions and shadows, and a keyed frame over the back colour.
    const std::vector<uint8_t> gif = Gif(24, false);
    // Indexed by fill type, so the order must follow the type numbers.
    const wchar_t* captions[] = { L"Nine-grid", L"Stretched", L"Tiled", L"Aligned" };
    for (int fill = 0; fill < 4; ++fill)
        Picture(CRect(10 + 140 * fill, 240, 140 + 140 * fill, 330), gif, fill, captions[fill])->Draw();
    // Stretched like fill type 1 above, with the near-white squares transparent so that the back
    // colour set next shows through them.
    CThemePicture* keyed = Picture({ 10, 340, 140, 410 }, Gif(24, true), 1, L"Keyed");
    keyed->SetBackColor(RGB(200, 60, 160));
    keyed->Draw();
    PumpUntilIdle();
    // RDW_UPDATENOW paints the host and its children before the call returns; the pumps around it
    // serve messages still waiting before the paint and those it leaves behind.
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpUntilIdle();

    EXPECT_TRUE(morvel::testing::MatchesSnapshot(m_host.GetSafeHwnd(), std::string(CONTROLS_EXPECTED_DIR) + "/track_picture_gallery.png"));
}

} // namespace
