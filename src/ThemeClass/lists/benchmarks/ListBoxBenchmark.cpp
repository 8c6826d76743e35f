// The themed list box as the pointer moves over its rows: each move redraws the whole list
// with its check strip (image mode), as the player's pop-up lists do.
#include "ThemeListBox.h"
#include "FixtureSkin.h"

#include "Afx.h"
#include "backends/headless/HeadlessBackend.h"
#include "core/Resources.h"
#include "user/Backend.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr UINT kBackBitmap = 9501;
constexpr UINT kCheckBitmap = 9502;

// A 24-bit BMP file of the given size, coloured by position.
std::vector<std::byte> Bmp(int width, int height)
{
    const std::string file = skin::testing::BmpBytes(width, height, [](int x, int y) { return RGB(90, y * 3 % 256, x * 7 % 256); });
    const auto* bytes = reinterpret_cast<const std::byte*>(file.data());
    return std::vector<std::byte>(bytes, bytes + file.size());
}

struct PopupList {
    PopupList()
    {
        static const std::vector<std::byte> back = Bmp(220, 480);
        static const std::vector<std::byte> check = Bmp(872, 23);
        static const bool registered = [] {
            morvel::RegisterResource(morvel::ResourceId(RT_BITMAP), morvel::ResourceId(static_cast<int>(kBackBitmap)), back);
            morvel::RegisterResource(morvel::ResourceId(RT_BITMAP), morvel::ResourceId(static_cast<int>(kCheckBitmap)), check);
            return true;
        }();
        (void)registered;
        morvel::Backend::Install(std::make_unique<morvel::HeadlessBackend>());
        host.CreateEx(0, AfxRegisterWndClass(0), L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, 400, 600, nullptr, nullptr);
        list.m_bPopup = 1;
        list.Create(WS_CHILD | WS_TABSTOP, CRect(100, 60, 320, 540), &host, 105);
        list.SetBackImage(kBackBitmap);
        list.SetCheckImage(kCheckBitmap);
        list.SetFontColors(0xEBEBEB, 0x035FE9, 0x035FE9);
        list.SetTextMargin(6);
        list.SetItemHeight(24);
        list.SetVScroll(0);
        for (int i = 0; i < 10000; ++i) {
            CString text;
            text.Format(L"/dev/sdb%d   ::   FAT32", i);
            list.AddString(text);
        }
        list.SetCurSel(3);
        list.ShowWindow(SW_SHOWNA);
        Pump();
    }
    ~PopupList()
    {
        list.DestroyWindow();
        host.DestroyWindow();
        morvel::Backend::Install(nullptr);
    }
    static void Pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    CWnd host;
    CThemeListBox list;
};

void HoverRedrawWithCheckStrip(benchmark::State& state)
{
    PopupList popup;
    int y = 0;
    for (auto _ : state) {
        y = (y + 13) % 480;
        popup.list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, y));
    }
    state.counters["rows_shown"] = 480 / 24;
}
BENCHMARK(HoverRedrawWithCheckStrip)->Unit(benchmark::kMicrosecond);

} // namespace
