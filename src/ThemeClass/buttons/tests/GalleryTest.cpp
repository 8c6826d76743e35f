// One picture of every skinned control in its looks, against the committed PNG.
// MORVEL_UPDATE_SNAPSHOTS=1 rewrites it.
#include "BaseMenu.h"
#include "ControlHost.h"
#include "FixtureSkin.h"
#include "SkinCanvas.h"
#include "ThemeButton.h"
#include "ThemeDraw.h"
#include "ThemeCheck.h"
#include "ThemeGroup.h"
#include "ThemeMenu.h"
#include "ThemeProgress.h"
#include "ThemeRadio.h"
#include "ThemeStatic.h"
#include "VeskImgButton.h"
#include "gdi/LayeredWindow.h"
#include "testing/PlatformTest.h"
#include "testing/Snapshot.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using skin::testing::ControlHost;

// Key under which the menu template is registered and loaded, and by which TearDown unregisters
// it; the three must agree.
constexpr int kGalleryMenu = 7601;

// The host also shows a copy of an open menu level, which is a window of its own.
class GalleryHost : public ControlHost {
public:
    // Borrowed from the menu and null until the popup is open and its items are in the wanted
    // state. The paint copies nothing while this is null or while the level has no window.
    CBaseMenu* level { nullptr };
    CPoint levelAt;

protected:
    // The base class handles the message first, so that the menu copy is drawn over the finished
    // host and not painted over by it. The copy uses a client DC, because the paint cycle already
    // belongs to the base handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = ControlHost::WindowProc(message, wParam, lParam);
        if (message == WM_PAINT && level && level->GetSafeHwnd()) {
            CRect client;
            level->GetClientRect(&client);
            CClientDC dc(this);
            CDC memory;
            // The level paints from its own origin, so it is drawn into a bitmap first and then
            // placed at levelAt by the blit. The bitmap is made compatible with the window's DC,
            // since a fresh memory DC holds a monochrome bitmap and would give a monochrome copy.
            memory.CreateCompatibleDC(&dc);
            CBitmap bitmap;
            bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
            CBitmap* old = memory.SelectObject(&bitmap);
            level->Paint(&memory);
            dc.BitBlt(levelAt.x, levelAt.y, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
            // The bitmap is destroyed before the memory DC, being declared after it, so it must be
            // deselected here: GDI does not delete a bitmap that is still selected.
            memory.SelectObject(old);
        }
        return result;
    }
};

class Gallery : public morvel::PlatformTest {
protected:
    // Controls and menu go while their parent window still exists, then the host. The handle check
    // covers a host that was never created, and the template is unregistered even when an
    // assertion ended the test early.
    void TearDown() override
    {
        m_controls.clear();
        m_menu.reset();
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        morvel::MenuTemplates::Unregister(kGalleryMenu);
        PlatformTest::TearDown();
    }

    // Creates the control as a visible child of the host and takes ownership; the returned pointer
    // stays valid until TearDown clears the list. Ids count up from 2000 with the size of the
    // list. A failed Create is recorded with EXPECT, because ASSERT cannot be used in a function
    // that returns a value.
    template <typename Control>
    Control* Add(std::unique_ptr<Control> control, CRect rect, DWORD style = 0)
    {
        Control* raw = control.get();
        EXPECT_TRUE(raw->Create(WS_CHILD | WS_VISIBLE | style, rect, &m_host, 2000 + static_cast<UINT>(m_controls.size())));
        m_controls.push_back(std::unique_ptr<CWnd>(control.release()));
        return raw;
    }
    // Colours and outline are set before the window exists, so the first paint already shows them.
    CThemeButton* Button(CRect rect, const wchar_t* caption)
    {
        auto button = std::make_unique<CThemeButton>();
        button->SetCaption(caption);
        button->SetBackColor(RGB(64, 120, 200), RGB(90, 150, 230), RGB(30, 70, 150), RGB(110, 110, 110));
        button->SetFontColor(RGB(255, 255, 255), kSkinKeyColor, RGB(255, 230, 120), RGB(220, 220, 220));
        button->SetShadowColor(RGB(20, 30, 60), kSkinKeyColor, kSkinKeyColor, kSkinKeyColor);
        button->SetOutlineLTColor(RGB(170, 200, 240));
        button->SetOutlineRBColor(RGB(20, 40, 90));
        button->SetOutlineThick(2);
        return Add(std::move(button), rect);
    }

    GalleryHost m_host;
    // Owns the controls behind the raw pointers used in the test; its size also numbers the next
    // control.
    std::vector<std::unique_ptr<CWnd>> m_controls;
    std::unique_ptr<CThemeMenu> m_menu;
};

// Lays the scene out at fixed coordinates, puts each control into its look, and compares the host
// window with the PNG at the end. Moving a control, changing a colour or adding one changes the
// picture, so the PNG must then be written anew.
TEST_F(Gallery, EveryControlLooksAsCommitted)
{
    skin::testing::FixtureSkin skin;
    ASSERT_TRUE(m_host.CreateAt({ 20, 20, 660, 460 }, RGB(232, 234, 238), L"SkinGalleryHost"));
    // Three colours give three blocks of 24 by 28, which must match the block count of 3 set on
    // the strip buttons below.
    const CString strip = skin.StripBmp(L"strip.bmp", 24, 28, { RGB(70, 140, 70), RGB(90, 180, 90), RGB(40, 100, 40) });
    // The first colour is the unchecked half and the second the checked one: the image check box
    // below shows orange, the image radio button grey.
    const CString marks = skin.StripBmp(L"marks.bmp", 14, 14, { RGB(200, 200, 200), RGB(220, 120, 20) });

    // Buttons: normal, hover, pressed, selected, disabled; round; image strip by state.
    Button({ 10, 10, 100, 40 }, L"Normal");
    // Sending the hover message directly gives the look without a pointer over the button or a
    // wait for the hover time.
    Button({ 110, 10, 200, 40 }, L"Hover")->SendMessage(WM_MOUSEHOVER);
    CThemeButton* pressed = Button({ 210, 10, 300, 40 }, L"Pressed");
    pressed->SendMessage(WM_MOUSEHOVER);
    // No button-up follows, so the pressed look remains. The capture is released next, so that
    // later mouse input is not held by this button.
    pressed->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ::ReleaseCapture();
    Button({ 310, 10, 400, 40 }, L"Selected")->SetSelected(TRUE);
    Button({ 410, 10, 500, 40 }, L"Disabled")->EnableWindow(FALSE);
    // The caption holds a backslash and an n as two characters, unlike the label below, which has
    // a real line break.
    CThemeButton* round = Button({ 510, 10, 630, 40 }, L"Round\\ntwo lines");
    round->SetEdgeRoundValue(10);
    round->SetFontSize(11);
    // State 0 stays at rest, 1 is hovered, 2 is hovered and pressed. The buttons start at x 10,
    // 110 and 210.
    for (int state = 0; state < 3; ++state) {
        CThemeButton* image = Button(CRect(10 + 100 * state, 50, 100 + 100 * state, 80), L"Strip");
        image->SetBackImage(strip);
        image->SetBackImageBlockCount(3);
        if (state == 1)
            image->SendMessage(WM_MOUSEHOVER);
        if (state == 2) {
            image->SendMessage(WM_MOUSEHOVER);
            image->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
            ::ReleaseCapture();
        }
    }

    // Check boxes and radio buttons.
    const wchar_t* names[] = { L"Check", L"Checked", L"Push", L"Pushed" };
    // The index picks caption and look together: 2 and 3 are push-like, 1 and 3 are checked. So i
    // = 3 is "Pushed", push-like and checked, at x 310 to 400.
    for (int i = 0; i < 4; ++i) {
        auto check = std::make_unique<CThemeCheck>();
        check->SetCaption(names[i]);
        if (i >= 2) {
            check->SetPushLike(1);
            check->SetBackColor(RGB(225, 225, 230), RGB(235, 235, 240), RGB(150, 180, 220), RGB(200, 200, 200));
            check->SetOutlineThick(1);
            check->SetAlignFormat(DT_CENTER | DT_VCENTER);
        }
        check->SetCheck(i % 2);
        Add(std::move(check), CRect(10 + 100 * i, 100, 100 + 100 * i, 124));
    }
    auto imageCheck = std::make_unique<CThemeCheck>();
    imageCheck->SetCaption(L"Image");
    imageCheck->SetMarkImage(marks);
    imageCheck->SetCheck(1);
    Add(std::move(imageCheck), { 410, 100, 500, 124 });
    auto disabled = std::make_unique<CThemeCheck>();
    disabled->SetCaption(L"Disabled");
    // Disabling needs a window, so it is done on the pointer Add returns and not before, as the
    // caption is.
    Add(std::move(disabled), { 510, 100, 630, 124 })->EnableWindow(FALSE);
    for (int i = 0; i < 2; ++i) {
        auto radio = std::make_unique<CThemeRadio>();
        radio->SetCaption(i ? L"Radio on" : L"Radio");
        radio->SetCheck(i);
        // Only the first radio button carries WS_GROUP; the second, which is the checked one, and
        // the image radio button after it continue that group.
        Add(std::move(radio), CRect(10 + 100 * i, 132, 100 + 100 * i, 156), i ? 0 : WS_GROUP);
    }
    auto imageRadio = std::make_unique<CThemeRadio>();
    imageRadio->SetCaption(L"Image");
    imageRadio->SetMarkImage(marks);
    Add(std::move(imageRadio), { 210, 132, 300, 156 });

    // Label and group box, defaults and with a shadow.
    auto label = std::make_unique<CThemeStatic>();
    label->SetCaption(L"Label\nsecond line");
    Add(std::move(label), { 10, 170, 150, 210 });
    auto shadowLabel = std::make_unique<CThemeStatic>();
    shadowLabel->SetCaption(L"Shadowed");
    shadowLabel->SetFontSize(16);
    shadowLabel->SetFontBold(1);
    shadowLabel->SetShadowColor(RGB(160, 160, 200));
    Add(std::move(shadowLabel), { 160, 170, 300, 210 });
    auto group = std::make_unique<CThemeGroup>();
    group->SetCaption(L"Group");
    Add(std::move(group), { 310, 170, 630, 230 });

    // Progress bars: set 1, set 2, gradient, value text.
    const int positions[] = { 60, 95, 50, 42 };
    // Bars are stacked 24 pixels apart, with tops at 240, 264, 288 and 312. Only index 2 has the
    // gradient and only index 3 draws its text.
    for (int i = 0; i < 4; ++i) {
        auto progress = std::make_unique<CThemeProgress>();
        progress->SetPos(positions[i]);
        progress->SetGradient(i == 2);
        if (i == 3) {
            progress->SetDrawText(1);
            progress->SetTextUnit(L"%");
            progress->SetShadowColor(RGB(0, 0, 0));
        }
        Add(std::move(progress), CRect(10, 240 + 24 * i, 300, 260 + 24 * i));
    }

    // The bitmap button's four quarters.
    auto quarters = skin::testing::MakeImage(160, 24, [](int x, int y) {
        // x / 40 picks the quarter and the dark lines mark its left, top and bottom edges: x = 85
        // falls in quarter 2, blue, while x = 80 is that quarter's dark left line.
        const COLORREF colors[] = { RGB(200, 60, 60), RGB(60, 200, 60), RGB(60, 60, 200), RGB(150, 150, 150) };
        return (x % 40 == 0 || y == 0 || y == 23) ? RGB(30, 30, 30) : colors[x / 40];
    });
    for (int block = 0; block < 4; ++block) {
        auto button = std::make_unique<CVeskImgButton>();
        CVeskImgButton* raw = button.get();
        // Created here and not through Add, because this Create takes a caption first. The ids
        // from 2900 keep clear of those Add hands out.
        EXPECT_TRUE(raw->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10 + 50 * block, 345, 50 + 50 * block, 369), &m_host, 2900 + block));
        raw->SetImage(quarters.get(), 0, 0, 0, 0, block, block, block, block);
        m_controls.push_back(std::move(button));
    }

    // A menu level with hovered, pressed, disabled, checked, radio, popup and separator items.
    morvel::MenuTemplates::Register({ kGalleryMenu, { { L"Menu", {
        { L"Pressed", 1 },
        { L"Hovered", 2 },
        { L"Disabled", 3, MF_GRAYED },
        { },
        { L"Checked", 4, MF_CHECKED },
        { L"Radio", 5, MF_CHECKED },
        { L"Other", 6 },
        { L"More", { { L"Inner", 7 } } },
    } } } });
    // The menu window is created without WS_VISIBLE; what the picture shows is its open level.
    m_menu = std::make_unique<CThemeMenu>();
    ASSERT_TRUE(m_menu->Create(WS_CHILD, { 0, 0, 10, 10 }, &m_host, 2990));
    ASSERT_TRUE(m_menu->LoadMenu(kGalleryMenu));
    m_menu->AddCheckItem(4);
    m_menu->AddRadioRange(5, 6);
    m_menu->TrackPopup(0, 0);
    PumpUntilIdle();
    CBaseMenu* level = m_menu->GetLevel(0);
    ASSERT_NE(level, nullptr);
    // Takes a position counted from zero with the separator included, not a command id: "Hovered"
    // is position 1 but command 2.
    auto itemPoint = [&](int position) {
        const CPoint centre = level->GetItemRect(position).CenterPoint();
        return ClientToScreenPoint(level->GetSafeHwnd(), centre.x, centre.y);
    };
    // The button goes down on item 0 and the pointer moves to item 1 while it is held, which
    // leaves one item pressed and another hovered at once. The assertions below confirm this
    // before the level is copied.
    MouseMove(itemPoint(0));
    MouseDown(itemPoint(0));
    MouseMove(itemPoint(1));
    PumpUntilIdle();
    ASSERT_EQ(level->GetPressedIndex(), 0);
    ASSERT_EQ(level->GetHoverIndex(), 1);
    // Handed over only now, so that the repaint forced below copies the level in its final state.
    m_host.level = level;
    m_host.levelAt = CPoint(400, 240);
    m_host.Invalidate();
    PumpUntilIdle();

    const std::string path = std::string(CONTROLS_EXPECTED_DIR) + "/controls_gallery.png";
    EXPECT_TRUE(morvel::testing::MatchesSnapshot(m_host.GetSafeHwnd(), path));
    // Releasing the button may change the menu, so it waits until the picture has been compared;
    // it also ends the press begun above.
    MouseUp(itemPoint(1));
}

} // namespace
