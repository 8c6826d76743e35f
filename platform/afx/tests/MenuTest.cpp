/*
 * Loads a registered menu template into CMenu objects and checks who owns the handle. The fixture
 * registers the template before each test and unregisters it afterwards. The tests let a CMenu
 * leave scope with its handle attached or detached, then ask IsMenu whether the menu survived.
 */
#include "Afx.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

constexpr int kMenuId = 7311;

class MenuTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        morvel::MenuTemplates::Register({ kMenuId, { { L"Top", { { L"One", 1 }, { L"Sub", { { L"Two", 2 } } } } } } });
    }
    void TearDown() override
    {
        morvel::MenuTemplates::Unregister(kMenuId);
        PlatformTest::TearDown();
    }
};

TEST_F(MenuTest, OwnsItsHandleAndWrapsPopupsTemporarily)
{
    // Declared outside the block so the handle can still be tested after the CMenu destructor has
    // run.
    HMENU handle = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(kMenuId));
        handle = menu;
        CMenu* top = menu.GetSubMenu(0);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->GetMenuItemCount(), 2);
        CString text;
        EXPECT_EQ(top->GetMenuString(1, text, MF_BYPOSITION), 3);
        EXPECT_EQ(text, CString(L"Sub"));
        EXPECT_EQ(top->GetSubMenu(1)->GetMenuItemID(0), 2u);
        EXPECT_EQ(menu.GetSubMenu(0), top); // one wrapper per handle
        CMenu::DeleteTempMap();
        EXPECT_TRUE(::IsMenu(handle)); // temporaries never destroy
    }
    EXPECT_FALSE(::IsMenu(handle));
}

TEST_F(MenuTest, DetachedHandleOutlivesTheWrapper)
{
    HMENU handle = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(kMenuId));
        // Detach gives ownership to the test, which must then destroy the menu itself.
        handle = menu.Detach();
    }
    EXPECT_TRUE(::IsMenu(handle));
    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(7312));
    EXPECT_EQ(missing.m_hMenu, nullptr);
    ::DestroyMenu(handle);
}

} // namespace
