// Skinned controls on a real X11 screen: an Xvfb server of the test's own, the pointer moved
// and clicked by xdotool. Skips when Xvfb or xdotool is missing.
#include "BaseMenu.h"
#include "ControlHost.h"
#include "ThemeButton.h"
#include "ThemeCheck.h"
#include "ThemeMenu.h"
#include "ThemeRadio.h"
#include "ThemeStatic.h"
#include "backends/gtk/GtkBackend.h"
#include "testing/GtkScreenTest.h"
#include "user/Backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using skin::testing::ControlHost;

constexpr int kScreenMenu = 7701;
constexpr UINT kButtonId = 3001;

class ControlsScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite() { StartScreen(800, 600); }
    // The button's pixels as the screen shows them.
    static std::vector<uint32_t> OnScreen(CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return s_backend->CaptureScreen(rect);
    }
};

TEST_F(ControlsScreen, ButtonMenuChecksAndRadiosUnderThePointer)
{
    morvel::MenuTemplates::Register({ kScreenMenu, { { L"Menu", {
        { L"Mirror", 401 },
        { L"Speed", { { L"Slow", 411 }, { L"Fast", 412 } } },
    } } } });

    ControlHost host;
    ASSERT_TRUE(host.CreateAt({ 100, 100, 500, 400 }, RGB(230, 230, 230), L"SkinScreenHost"));
    CThemeButton button;
    ASSERT_TRUE(button.Create(WS_CHILD | WS_VISIBLE, { 20, 20, 140, 50 }, &host, kButtonId));
    button.SetCaption(L"Menu");
    CThemeMenu menu;
    ASSERT_TRUE(menu.Create(WS_CHILD, { 0, 0, 10, 10 }, &host, 3002));
    ASSERT_TRUE(menu.LoadMenu(kScreenMenu));
    menu.AddCheckItem(412);
    CThemeCheck check;
    ASSERT_TRUE(check.Create(WS_CHILD | WS_VISIBLE, { 20, 200, 160, 224 }, &host, 3003));
    check.SetCaption(L"Check");
    CThemeRadio radios[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(radios[i].Create(WS_CHILD | WS_VISIBLE | (i ? 0 : WS_GROUP), CRect(20, 240 + 30 * i, 160, 264 + 30 * i), &host, 3004 + i));
        radios[i].SetCaption(i ? L"Second" : L"First");
    }
    radios[0].SetCheck(1);
    CThemeStatic label;
    ASSERT_TRUE(label.Create(WS_CHILD | WS_VISIBLE, { 200, 200, 380, 230 }, &host, 3006));
    label.SetCaption(L"Label");
    ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(host.GetSafeHwnd()); }));

    // Hovering changes the button on the screen. With the pointer away from it, its look at rest
    // is read once nothing is left to paint and the screen shows what was painted.
    Xdotool("mousemove --sync 450 350");
    ASSERT_TRUE(PumpUntil([&] {
        return button.GetDisplayState() == kStateNormal && !button.GetUpdateRect(nullptr) && !host.GetUpdateRect(nullptr)
            && ShowsWhatItPainted(host.GetSafeHwnd());
    }));
    const std::vector<uint32_t> normal = OnScreen(button);
    Xdotool("mousemove --sync " + At(ScreenPoint(button, 60, 15)));
    ASSERT_TRUE(PumpUntil([&] { return button.GetDisplayState() == kStateHover; }));
    ASSERT_TRUE(PumpUntil([&] { return OnScreen(button) != normal; })) << "the hovered button looks the same";

    // A click: BN_CLICKED and the button messages, with the client point.
    host.Clear();
    Xdotool("click 1");
    ASSERT_TRUE(PumpUntil([&] { return !host.Of(WM_COMMAND).empty() && !host.Of(WM_USER_BUTTON_LBUTTONUP).empty(); }));
    EXPECT_EQ(host.Of(WM_COMMAND)[0].wParam, MAKEWPARAM(kButtonId, BN_CLICKED));
    EXPECT_EQ(host.Of(WM_USER_BUTTON_LBUTTONDOWN).at(0).lParam, MAKELPARAM(60, 15));
    EXPECT_EQ(host.Of(WM_USER_BUTTON_LBUTTONUP).at(0).wParam, kButtonId);

    // With a menu attached, a press drops it under the button; a rested popup item opens its
    // level; a click on an item sends its command with its check already toggled. The press lands
    // away from the click before, so that the two never pair into a double click.
    button.SetMenu(&menu);
    Xdotool("mousemove --sync " + At(ScreenPoint(button, 100, 15)) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return menu.GetLevel(0) && ServerShowsWherePlaced(menu.GetLevel(0)->GetSafeHwnd()); }));
    CBaseMenu* level = menu.GetLevel(0);
    ASSERT_TRUE(PumpUntil([&] { return !level->GetItemRect(1).IsRectEmpty() && level->HitTest(level->GetItemRect(1).CenterPoint()) == 1; }));
    Xdotool("mousemove --sync " + At(ScreenPoint(*level, level->GetItemRect(1).CenterPoint().x, level->GetItemRect(1).CenterPoint().y)));
    ASSERT_TRUE(PumpUntil([&] { return menu.GetLevel(1) && ServerShowsWherePlaced(menu.GetLevel(1)->GetSafeHwnd()); })) << "no sub-level";
    CBaseMenu* sub = menu.GetLevel(1);
    host.Clear();
    BOOL checkedWhenSent = FALSE;
    host.onCommand = [&](WPARAM id) { checkedWhenSent = menu.IsItemChecked(static_cast<UINT>(id)); };
    const CPoint fast = sub->GetItemRect(1).CenterPoint();
    Xdotool("mousemove --sync " + At(ScreenPoint(*sub, fast.x, fast.y)));
    ASSERT_TRUE(PumpUntil([&] { return sub->GetHoverIndex() == 1; }));
    Xdotool("click 1");
    ASSERT_TRUE(PumpUntil([&] { return !host.Of(WM_COMMAND).empty(); }));
    EXPECT_EQ(host.Of(WM_COMMAND)[0].wParam, 412u);
    EXPECT_TRUE(checkedWhenSent);
    EXPECT_EQ(menu.GetLevel(0), nullptr);

    // Opened again (the last press fell on the menu, so this one starts a new pair), a click
    // outside the cascade closes it once its level has the focus, which the click takes away.
    button.SetMenu(&menu);
    Xdotool("mousemove --sync " + At(ScreenPoint(button, 60, 15)) + " click 1");
    ASSERT_TRUE(PumpUntil([&] {
        return menu.GetLevel(0) && ServerShowsWherePlaced(menu.GetLevel(0)->GetSafeHwnd()) && menu.GetActiveLevel() == 0;
    }));
    Xdotool("mousemove --sync " + At(ScreenPoint(host, 300, 120)) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return menu.GetLevel(0) == nullptr; })) << "the cascade stayed open";

    // The check box and the radio buttons under real clicks.
    host.onCommand = nullptr;
    Xdotool("mousemove --sync " + At(ScreenPoint(check, 40, 12)) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return check.GetCheck() == 1; }));
    Xdotool("mousemove --sync " + At(ScreenPoint(radios[1], 40, 12)) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return radios[1].GetCheck() == 1 && radios[0].GetCheck() == 0; }));
    // A click on the label reaches the host in its coordinates.
    host.Clear();
    Xdotool("mousemove --sync " + At(ScreenPoint(label, 10, 10)) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return !host.Of(WM_LBUTTONUP).empty(); }));
    EXPECT_EQ(host.Of(WM_LBUTTONUP).back().lParam, MAKELPARAM(210, 210));

    menu.DestroyWindow();
    host.DestroyWindow();
    morvel::MenuTemplates::Unregister(kScreenMenu);
}

} // namespace
