/*
 * Checks the menu functions against a small menu loaded from a template, and against popups built
 * by hand. The fixture registers the template and loads it before each test, then destroys the
 * menu and unregisters the template, so changed marks don't reach the next test. Tests often
 * change an item by command through the top menu and read it back by position from the popup that
 * holds it, which shows that both handles reach the same items.
 */
#include "controls/Controls.h"

#include <gtest/gtest.h>

#include <string>

namespace morvel {
namespace {

constexpr int kMenuId = 7301;

// A menu bar of one popup: two commands, a separator, a nested popup with a radio range, and a
// grayed command.
class MenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An entry with a list inside becomes a popup, and the empty entry becomes a separator,
        // which still takes a position: "Speed" is at 3 and "Off" at 4.
        MenuTemplates::Register({ kMenuId, {
            { L"View", {
                { L"Front", 101, MF_CHECKED },
                { L"Rear", 102 },
                { },
                { L"Speed", {
                    { L"Slow", 201 },
                    { L"Normal", 202, MF_CHECKED | MFT_RADIOCHECK },
                    { L"Fast", 203 },
                } },
                { L"Off", 103, MF_GRAYED },
            } },
        } });
        m_menu = LoadMenuW(nullptr, MAKEINTRESOURCE(kMenuId));
        ASSERT_NE(m_menu, nullptr);
        // This handle belongs to m_menu and ends with it, so TearDown destroys only the top menu.
        m_view = GetSubMenu(m_menu, 0);
        ASSERT_NE(m_view, nullptr);
    }
    void TearDown() override
    {
        DestroyMenu(m_menu);
        // The template table outlives the fixture, so the number is freed for the next test's
        // Register.
        MenuTemplates::Unregister(kMenuId);
    }

    std::wstring Text(HMENU menu, int position)
    {
        wchar_t buffer[32];
        GetMenuStringW(menu, position, buffer, 32, MF_BYPOSITION);
        return buffer;
    }

    HMENU m_menu { nullptr };
    HMENU m_view { nullptr };
};

TEST_F(MenusTest, ItemsByPosition)
{
    EXPECT_EQ(GetMenuItemCount(m_menu), 1);
    EXPECT_EQ(GetMenuItemID(m_menu, 0), 0xFFFFFFFFu);
    ASSERT_EQ(GetMenuItemCount(m_view), 5);

    struct Row {
        int position;
        UINT id;
        std::wstring text;
        UINT state;
    };
    // A popup has no command of its own and reports 0xFFFFFFFF. Its state holds the item count in
    // the second byte: three items give 0x300, combined with MF_POPUP. A separator reports the
    // number 0.
    const Row rows[] = {
        { 0, 101, L"Front", MF_CHECKED },
        { 1, 102, L"Rear", 0 },
        { 2, 0, L"", MF_SEPARATOR },
        { 3, 0xFFFFFFFF, L"Speed", MF_POPUP | (3u << 8) },
        { 4, 103, L"Off", MF_GRAYED },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.position);
        EXPECT_EQ(GetMenuItemID(m_view, row.position), row.id);
        EXPECT_EQ(Text(m_view, row.position), row.text);
        EXPECT_EQ(GetMenuState(m_view, row.position, MF_BYPOSITION), row.state);
    }
    EXPECT_EQ(GetMenuItemID(m_view, 5), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuState(m_view, 9, MF_BYPOSITION), 0xFFFFFFFFu);
    EXPECT_EQ(GetSubMenu(m_view, 0), nullptr);
    EXPECT_EQ(GetSubMenu(m_view, -1), nullptr);
}

TEST_F(MenusTest, TextIsCutToTheBuffer)
{
    // Filled with x so that a missing terminator would show. Four places hold three letters and
    // the end mark, and the result counts the letters only. With no buffer the call returns the
    // full length, 5 for "Front".
    wchar_t buffer[4] = { L'x', L'x', L'x', L'x' };
    EXPECT_EQ(GetMenuStringW(m_view, 0, buffer, 4, MF_BYPOSITION), 3);
    EXPECT_EQ(std::wstring(buffer), L"Fro");
    EXPECT_EQ(GetMenuStringW(m_view, 0, nullptr, 0, MF_BYPOSITION), 5);
}

TEST_F(MenusTest, CommandsAreFoundInPopups)
{
    // From the top menu, by command, into the nested popup.
    EXPECT_EQ(CheckMenuItem(m_menu, 201, MF_CHECKED), 0u);
    EXPECT_EQ(GetMenuState(m_menu, 201, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(m_menu, 101, MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(m_view, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
    EXPECT_EQ(CheckMenuItem(m_menu, 999, MF_CHECKED), 0xFFFFFFFFu);

    EXPECT_EQ(EnableMenuItem(m_menu, 103, MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(m_view, 4, MF_BYPOSITION), 0u);
    EnableMenuItem(m_menu, 102, MF_GRAYED);
    EXPECT_EQ(GetMenuState(m_view, 1, MF_BYPOSITION), MF_GRAYED);
}

TEST_F(MenusTest, RadioItemChecksOneOfItsRange)
{
    HMENU speed = GetSubMenu(m_view, 3);
    // 202 starts out checked, so choosing 203 must also clear it. The range is found from the top
    // menu although it lies two levels down.
    ASSERT_TRUE(CheckMenuRadioItem(m_menu, 201, 203, 203, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(speed, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(speed, 1, MF_BYPOSITION) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(speed, 2, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    // Items of other menus keep their marks.
    EXPECT_EQ(GetMenuState(m_view, 0, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    EXPECT_FALSE(CheckMenuRadioItem(m_menu, 201, 203, 999, MF_BYCOMMAND));
}

TEST_F(MenusTest, HandlesLiveAsLongAsTheirMenu)
{
    HMENU speed = GetSubMenu(m_view, 3);
    EXPECT_TRUE(IsMenu(speed));
    EXPECT_EQ(GetSubMenu(m_view, 3), speed); // the same handle every time
    EXPECT_TRUE(DestroyMenu(m_menu));
    // Keeps TearDown from destroying the same handle again. The popups went with their parent, so
    // their old handles must now fail in each call.
    m_menu = nullptr;
    EXPECT_FALSE(IsMenu(m_view));
    EXPECT_FALSE(IsMenu(speed));
    EXPECT_EQ(GetMenuItemCount(speed), -1);
    EXPECT_EQ(GetMenuItemID(speed, 0), 0xFFFFFFFFu);
    EXPECT_FALSE(DestroyMenu(speed));
}

TEST(MenuTemplates, MissingTemplateLoadsNothing)
{
    EXPECT_EQ(LoadMenuW(nullptr, MAKEINTRESOURCE(7399)), nullptr);
    // Holds if either call is refused, so it shows only that one number can't be registered twice.
    EXPECT_FALSE(MenuTemplates::Register({ 7398, {} }) && MenuTemplates::Register({ 7398, {} }));
    MenuTemplates::Unregister(7398);
}

TEST(MenuBuilding, AppendBuildsPopups)
{
    HMENU popup = CreatePopupMenu();
    HMENU inner = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(inner, MF_STRING, 11, L"Inner"));
    ASSERT_TRUE(AppendMenuW(popup, MF_STRING | MF_CHECKED, 10, L"Outer"));
    ASSERT_TRUE(AppendMenuW(popup, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), L"More"));
    // A menu inside itself would form a loop, so the call is refused and the count stays at 3.
    EXPECT_FALSE(AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"Self"));
    EXPECT_EQ(GetMenuItemCount(popup), 3);
    EXPECT_EQ(GetMenuItemID(popup, 1), 0u);
    EXPECT_EQ(GetSubMenu(popup, 2), inner);
    EXPECT_EQ(GetMenuItemID(popup, 2), 0xFFFFFFFFu);
    // Appending inner handed it to popup, so this one call ends both.
    DestroyMenu(popup);
    EXPECT_FALSE(IsMenu(inner));
}

} // namespace
} // namespace morvel
