// The black skin on a real X11 screen: the main window's fixture under an Xvfb server of the
// test's own, its buttons hovered and pressed by xdotool. Skips when Xvfb or xdotool is missing.
// The window's picture is saved as skins_screen_black.png in the test's temporary folder.
#include "DefaultSkins.h"
#include "FixtureWindows.h"

#include "ThemePath.h"
#include "backends/gtk/GtkBackend.h"
#include "start/PlatformStart.h"
#include "testing/GtkScreenTest.h"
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

using namespace skins::testing;

class SkinScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        morvel::StartPlatform();
        // The screen has to hold the whole window: placed at 40,40 with a size of 1170 by 800, it
        // reaches to 1210 and 840.
        StartScreen(1280, 900);
    }
    void SetUp() override
    {
        GtkScreenTest::SetUp();
        // A skip in the base class only returns from its own SetUp, so it has to be asked for here
        // before anything else is prepared.
        if (!IsSkipped())
            RegisterFixtureTemplates();
    }

    // Screen coordinates as "x y", the form xdotool's mousemove takes.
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
        // The surface borrows the pixel buffer and does not copy it, so the vector must outlive
        // the surface. Rows are packed without padding at 4 bytes a pixel, and RGB24 ignores the
        // top byte.
        cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_RGB24,
            rect.Width(), rect.Height(), rect.Width() * 4);
        cairo_surface_write_to_png(surface, path.c_str());
        cairo_surface_destroy(surface);
    }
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
    // Pointer targets and captures below are computed from the window's rectangle, so they are
    // right only once the server shows the window there.
    ASSERT_TRUE(PumpUntil([&] { return ServerShowsWherePlaced(window.GetSafeHwnd()); }));

    CThemeButton* play = window.Button(L"BtnMoviePlay");
    CThemeButton* channel = window.Button(L"BtnCh2");
    ASSERT_TRUE(play && channel);
    // Taken before the pointer moves onto the button, as the picture the hovered one is compared
    // with.
    const std::vector<uint32_t> resting = OnScreen(*play);
    Xdotool("mousemove --sync " + CentreOf(*play));
    EXPECT_TRUE(PumpUntil([&] { return OnScreen(*play) != resting; })) << "the hovered button looks the same";

    const std::vector<uint32_t> channelResting = OnScreen(*channel);
    Xdotool("mousemove --sync " + CentreOf(*channel));
    // The first button back in its resting picture shows that the window has handled the pointer's
    // move, so the capture that follows is taken after it.
    PumpUntil([&] { return OnScreen(*play) == resting; });
    const std::vector<uint32_t> channelHovered = OnScreen(*channel);
    Xdotool("mousedown 1");
    // Both comparisons are needed: differing from the resting picture alone would already be met
    // by the hover.
    EXPECT_TRUE(PumpUntil([&] { return OnScreen(*channel) != channelHovered && OnScreen(*channel) != channelResting; }))
        << "the pressed button looks as at rest or hovered";
    // Saved while the mouse button is still down, so the picture includes the pressed state.
    SavePng(window, ::testing::TempDir() + "skins_screen_black.png");
    Xdotool("mouseup 1");
    window.DestroyWindow();
    PumpUntil([] { return true; });
}

} // namespace
