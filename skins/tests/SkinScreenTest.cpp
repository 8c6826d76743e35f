// The black skin on a real X11 screen: the main window's fixture under an Xvfb server of the
// test's own, its buttons hovered and pressed by xdotool. Skips when Xvfb or xdotool is missing.
// The window's picture is saved as skins_screen_black.png in the test's temporary folder.
#include "DefaultSkins.h"
#include "FixtureWindows.h"

#include "ThemePath.h"
#include "backends/gtk/GtkBackend.h"
#include "start/PlatformStart.h"
#include "testing/XvfbServer.h"
#include "user/Backend.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using morvel::XvfbServer;
using namespace skins::testing;

constexpr auto kPatience = std::chrono::seconds(10);

class SkinScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        morvel::StartPlatform();
        if (!XvfbServer::ToolInstalled("xdotool")) {
            s_problem = "xdotool is not installed (scripts/packages.txt lists it)";
            return;
        }
        s_server = std::make_unique<XvfbServer>(1280, 900);
        if (!s_server->running()) {
            s_problem = s_server->problem();
            return;
        }
        setenv("DISPLAY", s_server->display().c_str(), 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::system("xdotool getmouselocation >/dev/null 2>&1") != 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        auto backend = morvel::gtk::GtkBackend::Open();
        if (!backend) {
            s_problem = "GTK could not open " + s_server->display();
            return;
        }
        s_backend = backend.get();
        morvel::Backend::Install(std::move(backend));
    }

    static void TearDownTestSuite()
    {
        morvel::Backend::Install(nullptr);
        s_backend = nullptr;
        s_server.reset();
    }

    void SetUp() override
    {
        if (!s_backend)
            GTEST_SKIP() << "no screen to test on: " << s_problem;
        RegisterFixtureTemplates();
    }

    static bool PumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    static void Xdotool(const std::string& arguments)
    {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }
    static std::string CentreOf(CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return std::to_string(rect.CenterPoint().x) + " " + std::to_string(rect.CenterPoint().y);
    }
    static std::vector<uint32_t> OnScreen(CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return s_backend->CaptureScreen(rect);
    }
    static void SavePng(CWnd& window, const std::string& path)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        std::vector<uint32_t> pixels = s_backend->CaptureScreen(rect);
        cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_RGB24,
            rect.Width(), rect.Height(), rect.Width() * 4);
        cairo_surface_write_to_png(surface, path.c_str());
        cairo_surface_destroy(surface);
    }

    static inline std::unique_ptr<XvfbServer> s_server;
    static inline morvel::gtk::GtkBackend* s_backend { nullptr };
    static inline std::string s_problem;
};

TEST_F(SkinScreen, MainWindowButtonsLightUnderThePointerAndWhilePressed)
{
    gf_SetThemePath(DefaultSkinFolder(L"black"));
    FixtureMainWindow window;
    ASSERT_TRUE(window.Create(31751));
    window.MoveWindow(40, 40, 1170, 800, TRUE);
    window.SetToolboxSpread(TRUE);
    window.LayOutSpread();
    window.ShowWindow(SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(window.GetSafeHwnd()); }));

    CThemeButton* play = window.Button(L"BtnMoviePlay");
    CThemeButton* channel = window.Button(L"BtnCh2");
    ASSERT_TRUE(play && channel);
    const std::vector<uint32_t> resting = OnScreen(*play);
    Xdotool("mousemove --sync " + CentreOf(*play));
    EXPECT_TRUE(PumpUntil([&] { return OnScreen(*play) != resting; })) << "the hovered button looks the same";

    const std::vector<uint32_t> channelResting = OnScreen(*channel);
    Xdotool("mousemove --sync " + CentreOf(*channel));
    PumpUntil([&] { return OnScreen(*play) == resting; });
    const std::vector<uint32_t> channelHovered = OnScreen(*channel);
    Xdotool("mousedown 1");
    EXPECT_TRUE(PumpUntil([&] { return OnScreen(*channel) != channelHovered && OnScreen(*channel) != channelResting; }))
        << "the pressed button looks as at rest or hovered";
    SavePng(window, ::testing::TempDir() + "skins_screen_black.png");
    Xdotool("mouseup 1");
    window.DestroyWindow();
    PumpUntil([] { return true; });
}

} // namespace
