// The themed edit and list control on a real X11 screen: an Xvfb server of the test's own,
// typed into (Hangul through the input method included), clicked, scrolled by the wheel and
// sorted by xdotool. Skips when Xvfb or xdotool is missing.
#include "ControlHost.h"
#include "ThemeEdit.h"
#include "ThemeListCtrl.h"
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


// Counts the list control's finished edits.
class ListScreenHost : public ControlHost {
public:
    int edits { 0 };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            auto* record = reinterpret_cast<NM_LIST_RECORD*>(lParam);
            if (record->hdr.code == LVN_ITEMCHANGED && record->column == 1)
                ++edits;
        }
        return ControlHost::WindowProc(message, wParam, lParam);
    }
};

class EditListScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite() { StartScreen(800, 600); }
    static void Xdotool(const std::string& arguments)
    {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }
    static std::string At(CWnd& window, int x, int y)
    {
        POINT p { x, y };
        window.ClientToScreen(&p);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    static CString TextOf(CThemeEdit& edit)
    {
        CString text;
        edit.GetText(text);
        return text;
    }
};

TEST_F(EditListScreen, TypingHangulIntoAThemedEditAndEscClearingIt)
{
    ControlHost host;
    ASSERT_TRUE(host.CreateAt({ 100, 100, 500, 300 }, RGB(230, 230, 230), L"EditScreenHost"));
    CThemeEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, { 20, 20, 300, 46 }, &host, 3201));
    // A click before the server shows the window would land on the bare screen.
    ASSERT_TRUE(PumpAsProgramUntil([&] { return s_backend->IsOnScreen(host.GetSafeHwnd()); }));
    Xdotool("mousemove --sync " + At(edit, 60, 13) + " click 1");
    ASSERT_TRUE(PumpAsProgramUntil([&] { return ::GetFocus() == edit.GetInnerEdit()->GetSafeHwnd(); }));
    Xdotool("type --delay 30 'cam '");
    Xdotool("type --delay 60 '블랙박스'");
    EXPECT_TRUE(PumpAsProgramUntil([&] { return TextOf(edit) == L"cam 블랙박스"; })) << "typed: " << TextOf(edit).GetLength() << " characters";
    Xdotool("key Escape");
    EXPECT_TRUE(PumpAsProgramUntil([&] { return TextOf(edit).IsEmpty(); }));
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
    edit.DestroyWindow();
    host.DestroyWindow();
}

TEST_F(EditListScreen, EditACellScrollTenThousandRowsAndSortByTheHeader)
{
    ListScreenHost host;
    ASSERT_TRUE(host.CreateAt({ 60, 60, 660, 460 }, RGB(230, 230, 230), L"ListScreenHost"));
    CThemeListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LVS_SINGLESEL, { 10, 10, 500, 380 }, &host, 3202));
    list.InsertColumn(0, L"NO", LVCFMT_LEFT, 100);
    list.InsertColumn(1, L"NAME", LVCFMT_LEFT, 200);
    list.SetColumnEdit(1);
    list.SetSortType(3);
    for (int r = 0; r < 10000; ++r) {
        list.InsertItem(r, std::to_wstring(10000 - r).c_str());
        list.SetItemText(r, 1, (L"REC_" + std::to_wstring(r) + L".MP4").c_str());
    }
    ASSERT_TRUE(PumpAsProgramUntil([&] { return s_backend->IsOnScreen(host.GetSafeHwnd()); }));

    // Click a cell, type, Enter: the cell takes the text, the parent hears once.
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(2, 1, LVIR_BOUNDS, cell));
    Xdotool("mousemove --sync " + At(list, cell.CenterPoint().x, cell.CenterPoint().y) + " click 1");
    ASSERT_TRUE(PumpAsProgramUntil([&] { return list.GetEditBox()->IsWindowVisible() && ::GetFocus() == list.GetEditBox()->GetSafeHwnd(); }));
    Xdotool("type --delay 30 'front'");
    Xdotool("key Return");
    EXPECT_TRUE(PumpAsProgramUntil([&] { return list.GetItemText(2, 1) == L"front"; })) << list.GetItemText(2, 1).GetLength();
    // A while for a second notice to arrive, which must not.
    Pump(200);
    EXPECT_EQ(host.edits, 1);

    // Three wheel notches down: nine rows.
    Xdotool("mousemove --sync " + At(list, 150, 200) + " click --repeat 3 --delay 40 5");
    EXPECT_TRUE(PumpAsProgramUntil([&] { return list.GetTopIndex() == 9; })) << "top row " << list.GetTopIndex();

    // The bar's thumb dragged to the bottom.
    CRect window;
    list.GetWindowRect(&window);
    CRect client;
    list.GetClientRect(&client);
    const int barX = window.right - 1 - (window.Width() - client.Width()) / 2;
    const int thumbY = window.top + ::GetSystemMetrics(SM_CYVSCROLL) + 3;
    Xdotool("mousemove --sync " + std::to_string(barX) + " " + std::to_string(thumbY) + " mousedown 1");
    Xdotool("mousemove --sync " + std::to_string(barX) + " " + std::to_string(window.bottom - 2) + " mouseup 1");
    EXPECT_TRUE(PumpAsProgramUntil([&] { return list.GetTopIndex() > 9000; })) << "top row " << list.GetTopIndex();

    // A double click on the first column's header sorts it ascending by number.
    Xdotool("key ctrl+Home");
    EXPECT_TRUE(PumpAsProgramUntil([&] { return list.GetTopIndex() == 0; })) << "top row " << list.GetTopIndex();
    CHeadCtrl& head = list.GetHeader();
    Xdotool("mousemove --sync " + At(head, 40, 8) + " click --repeat 2 --delay 80 1");
    EXPECT_TRUE(PumpAsProgramUntil([&] { return list.GetItemText(0, 0) == L"1"; })) << list.GetItemText(0, 0).GetLength();
    EXPECT_EQ(list.GetItemText(9999, 0), L"10000");
    EXPECT_EQ(list.GetItemText(0, 1), L"REC_9999.MP4");

    list.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
