// The all-kinds fixture dialog on a real X11 screen: an Xvfb server of the test's own, the
// pointer moved, pressed and dragged by xdotool. Skips when Xvfb or xdotool is missing.
#include "AllKindsDialog.h"
#include "FixtureDialog.h"
#include "FixtureSkin.h"
#include "ThemeButton.h"
#include "ThemePosNotify.h"
#include "ThemeSlider.h"
#include "backends/gtk/GtkBackend.h"
#include "testing/GtkScreenTest.h"
#include "user/Backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace skin::testing;

// Writes down the slider's position notifications.
class NotedDialog : public FixtureDialog {
public:
    using FixtureDialog::FixtureDialog;

    struct Noted {
        UINT code;
        int position;
    };
    std::vector<Noted> notes;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && wParam == kAllSlider) {
            const auto* record = reinterpret_cast<const ST_POS_NOTIFY*>(lParam);
            notes.push_back({ record->hdr.code, record->nPos });
        }
        return FixtureDialog::WindowProc(message, wParam, lParam);
    }
};

uint32_t Argb(COLORREF color) { return 0xFF000000u | GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color); }

class AllKindsScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite() { StartScreen(800, 600); }
    // One pixel of a window as the X screen shows it.
    static uint32_t OnScreen(CWnd& window, int x, int y)
    {
        const POINT p = ScreenPoint(window, x, y);
        const std::vector<uint32_t> pixels = s_backend->CaptureScreen(CRect(p.x, p.y, p.x + 1, p.y + 1));
        return pixels.empty() ? 0 : pixels[0];
    }
};

TEST_F(AllKindsScreen, HoverAndPressAButtonAndDragTheSlider)
{
    ScopedUserData userData;
    FixtureSkin skin;
    WriteAllKindsSkin(skin);
    AllKindsTemplate templ;
    NotedDialog dialog(kAllKindsTemplate);
    ASSERT_TRUE(dialog.Open(kAllKindsTemplate, kAllKindsSection));
    SkinAllKinds(dialog);
    dialog.ShowWindow(SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return ServerShowsWherePlaced(dialog.GetSafeHwnd()); }));

    auto* button = static_cast<CThemeButton*>(dialog.GetDlgItem(kAllButton));
    ASSERT_TRUE(button && button->IsKindOf(RUNTIME_CLASS(CThemeButton)));
    Xdotool("mousemove --sync 700 550");
    ASSERT_TRUE(PumpUntil([&] { return OnScreen(*button, 6, 6) == Argb(kButtonBlocks[kStateNormal]); })) << std::hex << OnScreen(*button, 6, 6);

    // The hover block, then the pressed block, as the X server shows them.
    Xdotool("mousemove --sync " + At(ScreenPoint(*button, 50, 14)));
    ASSERT_TRUE(PumpUntil([&] { return OnScreen(*button, 6, 6) == Argb(kButtonBlocks[kStateHover]); })) << std::hex << OnScreen(*button, 6, 6);
    Xdotool("mousedown 1");
    ASSERT_TRUE(PumpUntil([&] { return OnScreen(*button, 6, 6) == Argb(kButtonBlocks[kStatePressed]); })) << std::hex << OnScreen(*button, 6, 6);
    Xdotool("mouseup 1");
    ASSERT_TRUE(PumpUntil([&] { return OnScreen(*button, 6, 6) == Argb(kButtonBlocks[kStateHover]); }));

    // The slider's thumb dragged 120 pixels right: the dialog hears the positions on the way
    // and the release at the end.
    // The dialog item of that id is the hidden template, which comes first.
    auto* slider = static_cast<CThemeSlider*>(dialog.OwnedCtrls(THEME_CTRL_SLIDER).at(0)->GetWnd());
    const int before = slider->GetPos();
    const CPoint grip = slider->GetThumbRect().CenterPoint();
    Xdotool("mousemove --sync " + At(ScreenPoint(*slider, grip.x, grip.y)) + " mousedown 1");
    ASSERT_TRUE(PumpUntil([&] { return slider->IsDragging() != 0; }));
    for (int step = 1; step <= 4; ++step)
        Xdotool("mousemove --sync " + At(ScreenPoint(*slider, grip.x + 30 * step, grip.y)));
    Xdotool("mouseup 1");
    ASSERT_TRUE(PumpUntil([&] { return !dialog.notes.empty() && dialog.notes.back().code == static_cast<UINT>(NM_RELEASEDCAPTURE); }));
    EXPECT_GT(slider->GetPos(), before + 20);
    std::vector<int> moves;
    for (const auto& note : dialog.notes)
        if (note.code == static_cast<UINT>(NM_CUSTOMDRAW))
            moves.push_back(note.position);
    ASSERT_FALSE(moves.empty());
    EXPECT_TRUE(std::is_sorted(moves.begin(), moves.end()));
    EXPECT_EQ(moves.back(), slider->GetPos());
    EXPECT_EQ(dialog.notes.back().position, slider->GetPos());
    dialog.DestroyWindow();
}

} // namespace
