// The themed menu: level sizes, hit testing, the sub-level timer, silent items, check and radio
// toggling before the command, closing on focus loss, ten levels, and a menu deleted by the
// command it sends.
#include "BaseMenu.h"
#include "ControlHost.h"
#include "FixtureSkin.h"
#include "ThemeMenu.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using skin::testing::ControlHost;

// Drives CThemeMenu through real windows with simulated mouse input and a clock the tests advance
// by hand. The fixture registers two menu templates, creates a host window and puts the menu in
// it; a test then loads a template, opens a popup with Open and follows the cascade through
// GetLevel. Commands are read back from the messages the host records, or watched as they arrive
// through its onCommand hook. Input and clock steps take effect when the message queue is pumped,
// so the checks come after PumpUntilIdle.
constexpr int kMenuId = 7501;
constexpr int kDeepMenuId = 7502;

// Popup 0: two commands with a separator between them. Popup 1: commands, a popup, a radio
// range and a grayed item.
void RegisterMenus()
{
    // Tests address items by position, and separators count: in popup 0 Close is position 2, and
    // in popup 1 Night is 3, the separator 4 and Off 5.
    morvel::MenuTemplates::Register({ kMenuId, {
        { L"Small", { { L"Open", 101 }, { }, { L"Close", 102 } } },
        { L"Big", {
            { L"Front", 201 },
            { L"Speed", { { L"Slow", 301 }, { L"Fast", 302 } } },
            { L"Day", 211, MF_CHECKED },
            { L"Night", 212 },
            { },
            { L"Off", 220, MF_GRAYED },
        } },
    } });
    // Eleven nested popups.
    morvel::MenuItemTemplate item(L"Leaf", 900);
    // Each pass wraps the previous item, so Leaf ends up innermost. Opening popup 0 shows the
    // second popup at level 0, hence level 9 shows the eleventh, whose content would need a level
    // 10.
    for (int depth = 0; depth < 11; ++depth)
        item = morvel::MenuItemTemplate(L"Deeper", std::vector<morvel::MenuItemTemplate> { item });
    morvel::MenuTemplates::Register({ kDeepMenuId, { item } });
}

class MenuTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        RegisterMenus();
        ASSERT_TRUE(m_host.CreateAt({ 100, 100, 600, 500 }));
        m_menu = std::make_unique<CThemeMenu>();
        ASSERT_TRUE(m_menu->Create(WS_CHILD, { 0, 0, 10, 10 }, &m_host, 1400));
        PumpUntilIdle();
    }
    void TearDown() override
    {
        // The menu goes before its parent window, and the templates are unregistered once no menu
        // can use them. After a test whose command handler deleted the menu, this reset does
        // nothing.
        m_menu.reset();
        m_host.DestroyWindow();
        morvel::MenuTemplates::Unregister(kMenuId);
        morvel::MenuTemplates::Unregister(kDeepMenuId);
        PlatformTest::TearDown();
    }
    // Picks the popup before tracking it, then returns the first level, or null when nothing
    // opened. The point counts from the menu's parent, not the screen: with the host at 100, 100,
    // the point 30, 40 opens at 130, 140.
    CBaseMenu* Open(short popup, int x = 10, int y = 10)
    {
        m_menu->SetSubMenuPos(popup);
        m_menu->TrackPopup(x, y);
        PumpUntilIdle();
        return m_menu->GetLevel(0);
    }
    // The screen point of the middle of an item.
    POINT ItemPoint(CBaseMenu* level, int position)
    {
        CRect item = level->GetItemRect(position);
        return ClientToScreenPoint(level->GetSafeHwnd(), item.CenterPoint().x, item.CenterPoint().y);
    }
    void ClickItem(CBaseMenu* level, int position)
    {
        // The move is pumped on its own so that the item is already hovered when the press
        // arrives.
        MouseMove(ItemPoint(level, position));
        PumpUntilIdle();
        // The point is worked out before the click goes out and `level` is not used afterwards,
        // because the command may close the level or delete the whole menu.
        Click(ItemPoint(level, position));
        PumpUntilIdle();
    }

    ControlHost m_host;
    std::unique_ptr<CThemeMenu> m_menu;
};

TEST_F(MenuTest, LevelTakesTheSizeOfItsItemsAtThePoint)
{
    ASSERT_TRUE(m_menu->LoadMenu(kMenuId));
    CBaseMenu* level = Open(0, 30, 40);
    ASSERT_NE(level, nullptr);
    CRect window;
    level->GetWindowRect(&window);
    // Of the 62 pixels of height, 8 are the separator and 8 the top and bottom borders, which
    // leaves 23 for each of the two commands.
    EXPECT_EQ(window, CRect(130, 140, 130 + 88, 140 + 62));
    EXPECT_TRUE(level->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ(::GetFocus(), level->GetSafeHwnd());
    EXPECT_EQ(m_menu->GetActiveLevel(), 0);

    struct Hit {
        CPoint point;
        int item;
    };
    // The first command spans y 4 to 27 with its bottom edge included, so 27 is still item 0 and
    // 28 is the separator. Past 58, and at x 1, the point lies in the border and hits nothing.
    const Hit hits[] = { { { 10, 4 }, 0 }, { { 10, 27 }, 0 }, { { 10, 28 }, 1 }, { { 10, 36 }, 2 }, { { 10, 58 }, 2 }, { { 10, 59 }, -1 },
        { { 1, 10 }, -1 } };
    for (const Hit& hit : hits)
        EXPECT_EQ(level->HitTest(hit.point), hit.item) << hit.point.y;

    // An item image makes every item as high as the image.
    skin::testing::FixtureSkin skin;
    ASSERT_TRUE(m_menu->SetItemImage(skin.StripBmp(L"item.bmp", 10, 30, { RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3) })));
    level = Open(0);
    CRect client;
    level->GetClientRect(&client);
    // Two commands of 30, the separator still 8, and 8 for the borders: 76 in all.
    EXPECT_EQ(client.Height(), 30 + 8 + 30 + 8);
}

TEST_F(MenuTest, NothingOpensWithoutAMenuOrAPopup)
{
    EXPECT_EQ(Open(0), nullptr);
    EXPECT_FALSE(m_menu->LoadMenu(9999));
    EXPECT_EQ(Open(0), nullptr);
    ASSERT_TRUE(m_menu->LoadMenu(kMenuId));
    // The template has popups 0 and 1 only, so 5 and -1 test both sides of the range.
    EXPECT_EQ(Open(5), nullptr);
    EXPECT_EQ(Open(-1), nullptr);
}

TEST_F(MenuTest, PopupItemOpensItsLevelAfter200MsAndMovingOnRestartsTheWait)
{
    ASSERT_TRUE(m_menu->LoadMenu(kMenuId));
    CBaseMenu* level = Open(1);
    MouseMove(ItemPoint(level, 1));
    PumpUntilIdle();
    // The pointer rests 150 ms on the popup item, 150 on its neighbour and 150 on the popup item
    // again. That is 450 ms in total but only 150 since the last move, so nothing may open yet; 60
    // more make 210 and pass the limit.
    AdvanceClock(150);
    PumpUntilIdle();
    MouseMove(ItemPoint(level, 0));
    AdvanceClock(150);
    MouseMove(ItemPoint(level, 1));
    AdvanceClock(150);
    PumpUntilIdle();
    EXPECT_EQ(m_menu->GetLevel(1), nullptr);
    AdvanceClock(60);
    PumpUntilIdle();
    CBaseMenu* sub = m_menu->GetLevel(1);
    ASSERT_NE(sub, nullptr);
    CRect item = level->GetItemRect(1);
    level->ClientToScreen(&item);
    CRect subWindow;
    sub->GetWindowRect(&subWindow);
    // The new level overlaps its parent item by 2 pixels and lines up with the item's top.
    EXPECT_EQ(subWindow.TopLeft(), CPoint(item.right - 2, item.top));
    // The focus moved to the new level without closing the cascade.
    AdvanceClock(100);
    PumpUntilIdle();
    EXPECT_EQ(m_menu->GetLevel(0), level);
    EXPECT_EQ(m_menu->GetActiveLevel(), 1);
}

TEST_F(MenuTest, SilentItemsSendNothing)
{
    ASSERT_TRUE(m_menu->LoadMenu(kMenuId));
    CBaseMenu* level = Open(1);
    for (int position : { 5, 4, 1 }) { // grayed, separator, popup
        ClickItem(level, position);
        EXPECT_TRUE(m_host.Of(WM_COMMAND).empty()) << position;
        // A silent item must also leave the cascade open. This is an ASSERT because the next round
        // uses `level` again.
        ASSERT_EQ(m_menu->GetLevel(0), level);
    }
    // Pressed on one item, released on another.
    MouseMove(ItemPoint(level, 0));
    MouseDown(ItemPoint(level, 0));
    MouseMove(ItemPoint(level, 2));
    MouseUp(ItemPoint(level, 2));
    PumpUntilIdle();
    EXPECT_TRUE(m_host.Of(WM_COMMAND).empty());
}

TEST_F(MenuTest, CheckAndRadioItemsToggleBeforeTheCommand)
{
    ASSERT_TRUE(m_menu->LoadMenu(kMenuId));
    m_menu->AddCheckItem(201);
    m_menu->AddRadioRange(211, 212);
    std::vector<std::pair<WPARAM, BOOL>> seen;
    // The check state is read while the command is being handled, so each pair shows what a
    // handler sees, not what is true later.
    m_host.onCommand = [&](WPARAM id) { seen.emplace_back(id, m_menu->IsItemChecked(static_cast<UINT>(id))); };

    ClickItem(Open(1), 0);
    EXPECT_EQ(m_menu->GetLevel(0), nullptr);
    ClickItem(Open(1), 3);
    ClickItem(Open(1), 0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(WPARAM { 201 }, TRUE));
    EXPECT_EQ(seen[1], std::make_pair(WPARAM { 212 }, TRUE));
    EXPECT_EQ(seen[2], std::make_pair(WPARAM { 201 }, FALSE));
    // The template loads 211 checked; choosing 212 from the same range must have cleared it.
    EXPECT_FALSE(m_menu->IsItemChecked(211));
    // An unregistered command toggles nothing; the lParam of every command is 0.
    ClickItem(Open(0), 0);
    EXPECT_EQ(m_host.Of(WM_COMMAND).back(), (skin::testing::HostMessage { WM_COMMAND, 101, 0 }));
    EXPECT_FALSE(m_menu->IsItemChecked(101));
}

TEST_F(MenuTest, CascadeClosesFiftyMsAfterTheFocusLeaves)
{
    ASSERT_TRUE(m_menu->LoadMenu(kMenuId));
    ASSERT_NE(Open(0), nullptr);
    Click({ 550, 450 }); // the host, outside the cascade
    PumpUntilIdle();
    // 40 ms stays below the 50 ms delay, and 20 more make 60 and pass it.
    AdvanceClock(40);
    PumpUntilIdle();
    EXPECT_NE(m_menu->GetLevel(0), nullptr);
    AdvanceClock(20);
    PumpUntilIdle();
    EXPECT_EQ(m_menu->GetLevel(0), nullptr);
}

TEST_F(MenuTest, TenLevelsAtMost)
{
    ASSERT_TRUE(m_menu->LoadMenu(kDeepMenuId));
    CBaseMenu* level = Open(0);
    // Each pass needs the level opened by the one before, so levels 0 to 9 are all checked. The
    // last pass hovers a popup item on level 9, which must open nothing.
    for (int depth = 1; depth <= 10; ++depth) {
        ASSERT_NE(level, nullptr) << depth;
        MouseMove(ItemPoint(level, 0));
        PumpUntilIdle();
        AdvanceClock(210);
        PumpUntilIdle();
        level = m_menu->GetLevel(depth);
    }
    EXPECT_NE(m_menu->GetLevel(9), nullptr);
    EXPECT_EQ(m_menu->GetLevel(10), nullptr);
}

TEST_F(MenuTest, ItemImageCountOfZeroDrawsTheFirstBlock)
{
    skin::testing::FixtureSkin skin;
    ASSERT_TRUE(m_menu->LoadMenu(kMenuId));
    ASSERT_TRUE(m_menu->SetItemImage(skin.StripBmp(L"item.bmp", 40, 20, { RGB(10, 20, 30), RGB(40, 50, 60) })));
    for (int count : { 0, -3 }) {
        m_menu->SetItemImageCount(count);
        CBaseMenu* level = Open(0);
        ASSERT_NE(level, nullptr);
        MouseMove(ItemPoint(level, 0));
        PumpUntilIdle();
        const uint32_t pixel = PixelAt(level->GetSafeHwnd(), 6, 6);
        // The masked pixel has red in the high byte: 10, 20, 30 gives 0x0A141E, where a COLORREF
        // would hold 0x1E140A.
        EXPECT_EQ(pixel & 0xFFFFFF, 0x0A141Eu) << count;
    }
}

TEST_F(MenuTest, CommandHandlerMayDeleteTheMenu)
{
    ASSERT_TRUE(m_menu->LoadMenu(kMenuId));
    m_menu->AddCheckItem(101);
    // The menu is destroyed from inside the command it is sending, so its code must not touch a
    // member once the send returns.
    m_host.onCommand = [&](WPARAM) { m_menu.reset(); };
    ClickItem(Open(0), 0);
    EXPECT_EQ(m_menu, nullptr);
    EXPECT_EQ(m_host.Of(WM_COMMAND).size(), 1u);
    PumpUntilIdle();
    // Runs the clock past the close delay so that a timer or message left over from the deleted
    // menu would show itself here.
    AdvanceClock(100);
    PumpUntilIdle();
}

} // namespace
