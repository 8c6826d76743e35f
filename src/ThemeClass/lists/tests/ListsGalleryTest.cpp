// One picture of the themed list box and combo box in their looks, against the committed PNG.
// MORVEL_UPDATE_SNAPSHOTS=1 rewrites it.
#include "ControlHost.h"
#include "ResourceBitmaps.h"
#include "ThemeCombo.h"
#include "ThemeListBox.h"
#include "gdi/LayeredWindow.h"
#include "testing/PlatformTest.h"
#include "testing/Snapshot.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using skin::testing::ControlHost;

// The host also shows copies of pop-up windows, which are windows of their own.
class ListsGalleryHost : public ControlHost {
public:
    struct Copy {
        CThemeListBox* list;
        CPoint at;
    };
    std::vector<Copy> copies;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = ControlHost::WindowProc(message, wParam, lParam);
        if (message == WM_PAINT) {
            for (const Copy& copy : copies) {
                CRect client;
                copy.list->GetClientRect(&client);
                CClientDC dc(this);
                CDC memory;
                memory.CreateCompatibleDC(&dc);
                CBitmap bitmap;
                bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
                CBitmap* old = memory.SelectObject(&bitmap);
                copy.list->Paint(&memory);
                dc.BitBlt(copy.at.x, copy.at.y, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
                memory.SelectObject(old);
            }
        }
        return result;
    }
};

class ListsGallery : public morvel::PlatformTest {
protected:
    void TearDown() override
    {
        m_host.copies.clear();
        m_controls.clear();
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        PlatformTest::TearDown();
    }

    CThemeListBox* List(CRect rect, int count, int itemHeight = 18)
    {
        auto list = std::make_unique<CThemeListBox>();
        CThemeListBox* raw = list.get();
        EXPECT_TRUE(raw->Create(WS_CHILD | WS_VISIBLE, rect, &m_host, 3000 + static_cast<UINT>(m_controls.size())));
        raw->SetItemHeight(itemHeight);
        const wchar_t* names[] = { L"Front camera", L"Rear camera", L"Parking", L"Event", L"Manual", L"Motion", L"Night", L"Highway" };
        for (int i = 0; i < count; ++i)
            raw->AddString(names[i % 8], i == 2 ? 1 : i == 4 ? 7 : 0);
        m_controls.push_back(std::move(list));
        return raw;
    }

    CThemeCombo* Combo(CRect rect)
    {
        auto combo = std::make_unique<CThemeCombo>();
        CThemeCombo* raw = combo.get();
        EXPECT_TRUE(raw->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, rect, &m_host, 3000 + static_cast<UINT>(m_controls.size())));
        for (const wchar_t* name : { L"Black", L"Gray", L"White", L"Blue" })
            raw->AddString(name);
        raw->SetItemHeight(20);
        m_controls.push_back(std::move(combo));
        return raw;
    }

    // Opens the list as a person does: the pointer comes over the drop button, which is clicked.
    void OpenByItsButton(CThemeCombo& combo)
    {
        CRect button;
        combo.GetButton()->GetWindowRect(&button);
        const CPoint centre = button.CenterPoint();
        MouseMove({ centre.x - 2, centre.y });
        PumpUntilIdle();
        MouseMove({ centre.x, centre.y });
        PumpUntilIdle();
        AdvanceClock(20);
        Click({ centre.x, centre.y });
        PumpUntilIdle();
        AdvanceClock(CThemeCombo::kDropDelay);
        PumpUntilIdle();
    }

    void ExpectMatchesSnapshot(const std::string& name)
    {
        const std::string path = std::string(CONTROLS_EXPECTED_DIR) + "/" + name;
        EXPECT_TRUE(morvel::testing::MatchesSnapshot(m_host.GetSafeHwnd(), path));
    }

    ListsGalleryHost m_host;
    std::vector<std::unique_ptr<CWnd>> m_controls;
};

TEST_F(ListsGallery, ListBoxesAndCombosLookAsCommitted)
{
    ASSERT_TRUE(m_host.CreateAt({ 20, 20, 660, 400 }, RGB(232, 234, 238), L"ListsGalleryHost"));

    // Colour mode: selection, item data 1 and 7, separators, outline; with and without the strip.
    CThemeListBox* scrolled = List({ 10, 10, 200, 150 }, 12);
    scrolled->SetCurSel(1);
    scrolled->SetTopIndex(1);
    CThemeListBox* plain = List({ 210, 10, 400, 150 }, 5);
    plain->SetCurSel(3);
    plain->SetOutline(RGB(60, 90, 140), RGB(180, 190, 210), 2);
    plain->SetGaps(6, 6);
    plain->SetAlignFormat(DT_CENTER | DT_VCENTER);

    // Image mode: a back image with a check strip; row 0 hovered and pressed, row 2 selected.
    const UINT back = skin::testing::RegisterBitmapBytes(9401, skin::testing::BmpBytes(190, 120, [](int x, int y) {
        return RGB(40 + y / 3, 44 + y / 3, 52 + x / 8);
    }));
    const UINT check = skin::testing::RegisterBitmapBytes(9402, skin::testing::BmpBytes(4 * 186, 22, [](int x, int y) {
        const int block = x / 186;
        const int inside = x % 186;
        if (block == 0)
            return RGB(255, 0, 255);
        if (inside < 4 || inside > 181 || y < 2 || y > 19)
            return RGB(255, 0, 255);
        const COLORREF fills[] = { RGB(0, 0, 0), RGB(70, 80, 100), RGB(30, 120, 200), RGB(200, 90, 20) };
        return fills[block];
    }));
    CThemeListBox* images = List({ 410, 10, 600, 130 }, 5, 24);
    images->SetBackImage(back);
    images->SetCheckImage(check);
    images->SetFontColors(0xEBEBEB, 0x035FE9, 0xFFFFFF);
    images->SetTextMargin(6);
    images->SetVScroll(0);
    images->SetCurSel(2);
    images->m_ptHover = CPoint(40, 10);
    images->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 10));
    ::ReleaseCapture();
    CThemeListBox* hovered = List({ 410, 140, 600, 260 }, 5, 24);
    hovered->SetBackImage(back);
    hovered->SetCheckImage(check);
    hovered->SetFontColors(0xEBEBEB, 0x035FE9, 0xFFFFFF);
    hovered->SetTextMargin(6);
    hovered->SetCurSel(0);
    hovered->m_ptHover = CPoint(40, 60);

    // Combo boxes: one closed on its choice, one open with its list below it (a pop-up window of
    // its own, copied into the picture where it stands).
    // The drop button's four blocks (normal, hover, pressed, disabled): a down arrow on a tint.
    const UINT arrow = skin::testing::RegisterBitmapBytes(9403, skin::testing::BmpBytes(4 * 18, 20, [](int x, int y) {
        const int block = x / 18;
        const int across = std::abs(x % 18 - 9);
        if (y >= 8 && y <= 12 && across <= 12 - y)
            return block == 3 ? RGB(150, 150, 150) : RGB(40, 44, 52);
        const COLORREF tints[] = { RGB(200, 210, 226), RGB(170, 200, 240), RGB(120, 160, 220), RGB(220, 220, 220) };
        return tints[block];
    }));
    CThemeCombo* closed = Combo({ 10, 180, 200, 300 });
    closed->SetButtonImage(arrow);
    closed->SetCurSel(1);
    CThemeCombo* open = Combo({ 210, 180, 400, 300 });
    open->SetButtonImage(arrow);
    open->SetCurSel(2);
    OpenByItsButton(*open);
    ASSERT_TRUE(open->IsDropped());
    CRect drop;
    open->GetList()->GetWindowRect(&drop);
    m_host.ScreenToClient(&drop);
    m_host.copies.push_back({ open->GetList(), drop.TopLeft() });

    // Only where the copy goes: the host clips no children, and its children's frames (the
    // strips' bars) are painted already.
    m_host.InvalidateRect(&drop, FALSE);
    PumpUntilIdle();
    ExpectMatchesSnapshot("lists_gallery.png");
}

} // namespace
