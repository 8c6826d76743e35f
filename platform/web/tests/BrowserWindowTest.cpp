// The browser window with the headless engine: the engine follows the window's place and
// goes with it, refuses scripts until its page is complete, and another engine can be
// installed.
#include "web/BrowserWindow.h"
#include "web/FakeWebView.h"

#include "testing/PlatformTest.h"
#include "core/Geometry.h"
#include "user/WinUser.h"

namespace morvel::web {
namespace {

// Each test starts with a fresh visible 400 by 300 pop-up and puts browser windows inside it as
// children. The tests drive those windows with ordinary window calls, then read back from the
// FakeWebView behind them what it was told. Calls such as SetComplete stand in for page loading,
// so no real page is needed.
class BrowserWindowTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        m_top = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 100, 50, 400, 300, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The pop-up goes before the base fixture is taken down, the reverse of SetUp.
        DestroyWindow(m_top);
        PlatformTest::TearDown();
    }
    HWND MakeBrowser(DWORD style = WS_CHILD | WS_VISIBLE)
    {
        // For a child window the menu argument carries the control id, here 1010.
        return CreateWindowExW(0, kBrowserClassName, L"", style, 2, 36, 200, 100, m_top, reinterpret_cast<HMENU>(1010), nullptr, nullptr);
    }
    HWND m_top { nullptr };
};

TEST_F(BrowserWindowTest, TheEngineFollowsTheWindowsPlace)
{
    HWND browser = MakeBrowser();
    FakeWebView* view = FakeViewOf(browser);
    ASSERT_NE(view, nullptr);
    // The place is left, top, right, bottom: 2 + 200 = 202 and 36 + 100 = 136. The pop-up's screen
    // position (100, 50) does not enter into it.
    EXPECT_EQ(CRect(view->PlacedRect()), CRect(2, 36, 202, 136));
    EXPECT_TRUE(view->PlacedVisible());
    MoveWindow(browser, 10, 20, 50, 60, FALSE);
    EXPECT_EQ(CRect(view->PlacedRect()), CRect(10, 20, 60, 80));
    ShowWindow(browser, SW_HIDE);
    EXPECT_FALSE(view->PlacedVisible());
    MoveWindow(m_top, 300, 300, 400, 300, FALSE);
    EXPECT_EQ(CRect(view->PlacedRect()), CRect(10, 20, 60, 80)) << "the place is within the top-level window";
    // `view` is only borrowed from the window, so from here on the test asks by window handle
    // alone.
    DestroyWindow(browser);
    EXPECT_EQ(BrowserView(browser), nullptr);
    EXPECT_EQ(BrowserView(m_top), nullptr) << "other windows have no engine";
}

TEST_F(BrowserWindowTest, ScriptsRunOnlyOnACompletePage)
{
    HWND browser = MakeBrowser();
    FakeWebView* view = FakeViewOf(browser);
    ASSERT_NE(view, nullptr);
    view->Navigate(L"res:///program/180");
    EXPECT_FALSE(view->IsComplete());
    EXPECT_FALSE(view->RunScript(L"initialize()"));
    EXPECT_EQ(view->Evaluate(L"1", 100), std::nullopt);
    view->SetComplete(true);
    EXPECT_TRUE(view->RunScript(L"initialize()"));
    // The same script was sent twice, but only the call made after SetComplete is in the list; a
    // refused script is not kept for later.
    EXPECT_EQ(view->Scripts(), std::vector<std::wstring> { L"initialize()" });
    view->Navigate(L"/opt/player/GuiConfig/notconnect.htm");
    EXPECT_FALSE(view->IsComplete()) << "a new page starts loading";
    EXPECT_EQ(view->Navigations().size(), 2u);

    const PagePicture picture = view->Snapshot(100);
    EXPECT_EQ(picture.width, 200);
    EXPECT_EQ(picture.height, 100);
    ASSERT_EQ(picture.pixels.size(), 200u * 100u);
    MoveWindow(browser, 0, 0, 0, 0, FALSE);
    EXPECT_TRUE(view->Snapshot(100).pixels.empty()) << "no picture of an empty window";
}

TEST_F(BrowserWindowTest, AnInstalledFactoryMakesTheEngines)
{
    int made = 0;
    // The lambda holds `made` by reference, so the previous factory has to be back in place before
    // this test returns.
    auto previous = InstallWebViewFactory([&made](HWND browser) -> std::unique_ptr<WebView> {
        ++made;
        auto view = std::make_unique<FakeWebView>(browser);
        view->SetCompleteOnNavigate(true);
        return view;
    });
    HWND browser = MakeBrowser();
    EXPECT_EQ(made, 1);
    BrowserView(browser)->Navigate(L"res:///program/180");
    EXPECT_TRUE(BrowserView(browser)->IsComplete());
    InstallWebViewFactory(previous);
    HWND plain = MakeBrowser();
    // The count stays at 1, which shows that the second window's engine came from the restored
    // factory.
    EXPECT_EQ(made, 1);
    EXPECT_NE(FakeViewOf(plain), nullptr);
}

} // namespace
} // namespace morvel::web
