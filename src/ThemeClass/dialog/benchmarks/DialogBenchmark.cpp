// The themed dialog's paint path and layout: a 1280 x 720 dialog with the 17-piece frame,
// a caption and 40 skinned buttons, repainted whole (WM_ERASEBKGND builds the background in a
// memory bitmap, then every button paints), and one relayout of the 40 buttons after a resize.
#include "ThemeButton.h"
#include "ThemeCtrlHolder.h"
#include "ThemeDialog.h"
#include "FixtureSkin.h"

#include "Afx.h"
#include "backends/headless/HeadlessBackend.h"
#include "user/Backend.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A 24-bit BMP of one colour, with magenta in its top-left pixel.
void WriteBmp(const fs::path& path, int width, int height, COLORREF color)
{
    // The corner rule also holds for the smallest pieces: a 1 x 1 picture such as MiddleVideo is
    // magenta altogether, and its colour argument never shows.
    skin::testing::WriteBmp(path, width, height, [color](int x, int y) { return x == 0 && y == 0 ? RGB(255, 0, 255) : color; });
}

// Name is the file name without ".bmp"; the size is in pixels.
struct Piece {
    const wchar_t* name;
    int width;
    int height;
};

// In the order SetFrameImages takes them.
constexpr std::array<Piece, kFramePieces> kPieces { {
    { L"TopLeft", 3, 35 }, { L"TopMiddle", 1, 35 }, { L"TopRight", 3, 35 }, { L"TopLogo", 214, 18 },
    { L"MiddleLeft", 3, 1 }, { L"MiddleVideo", 1, 1 }, { L"MiddleCenter", 1, 1 }, { L"MiddleRight", 3, 1 },
    { L"MiddleLogo", 374, 212 }, { L"MiddleFileList", 309, 1 }, { L"SeekLeft", 2, 32 }, { L"SeekMiddle", 1, 32 },
    { L"SeekRight", 3, 32 }, { L"BottomLeft", 4, 48 }, { L"BottomMiddle", 1, 48 }, { L"BottomRight", 13, 48 },
    { L"MiniVideo", 309, 338 },
} };

// Owns the whole scene: headless backend, picture folder, window and buttons. Each benchmark
// builds its own before its timed loop, so none of this set-up is measured.
struct FramedDialog {
    FramedDialog()
    {
        // The backend has to be in place before CreateEx makes a window. The dialog member is
        // constructed earlier, but has no window until then.
        morvel::Backend::Install(std::make_unique<morvel::HeadlessBackend>());
        // The process id keeps two runs at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("dialog_bench_" + std::to_string(getpid()));
        fs::create_directories(folder);
        std::array<CString, kFramePieces> names;
        for (size_t i = 0; i < kPieces.size(); ++i) {
            const std::string file = CString(kPieces[i].name).ToUtf8() + ".bmp";
            // Every piece gets its own colour within the byte range: the last, i = 16, has red 20
            // + 208 = 228 and blue 200 - 144 = 56.
            WriteBmp(folder / file, kPieces[i].width, kPieces[i].height, RGB(20 + 13 * i, 60, 200 - 9 * i));
            // The frame pieces go in as bare file names, with the folder given through
            // SetImagePath; the button strip below is passed as a full path.
            names[i] = CString::FromUtf8(file);
        }
        WriteBmp(folder / "button.bmp", 192, 32, RGB(40, 120, 200));

        dialog.CreateEx(0, AfxRegisterWndClass(0), L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 720, nullptr, nullptr);
        dialog.SetImagePath(CString::FromUtf8(folder.string()));
        dialog.SetFrameImages(names);
        dialog.SetTransparentByColor(TRUE);
        dialog.SetCaption(L"MORVEL Player");
        const CString strip = CString::FromUtf8((folder / "button.bmp").string());
        for (int i = 0; i < 40; ++i) {
            auto button = std::make_unique<CThemeButton>();
            // Eight columns and five rows. The last button, i = 39, stands in column 7 and row 4
            // at 1105, 500 and ends at 1245, 544, inside the 1280 x 720 client area.
            const int x = 20 + (i % 8) * 155;
            const int y = 60 + (i / 8) * 110;
            button->Create(WS_CHILD | WS_VISIBLE, CRect(x, y, x + 140, y + 44), &dialog, 1000 + i);
            button->SetBackImage(strip);
            button->SetCaption(L"Button");
            // Half follow the right and bottom edges, half stay fixed.
            if (i % 2)
                button->SetSkinRect(x - 1280, y - 720, x + 140 - 1280, y + 44 - 720);
            else
                button->SetSkinRect(x, y, x + 140, y + 44);
            // The holder takes the button over and the local pointer is empty afterwards, so all
            // set-up of the button comes before this line.
            dialog.AddOwnedCtrl(THEME_CTRL_BUTTON, std::make_unique<ThemeCtrlHolder<CThemeButton>>(std::move(button)));
        }
        // Handles the messages left by the set-up, so that the first timed round does not pay for
        // them.
        Pump();
    }
    ~FramedDialog()
    {
        // Members are destroyed after this body, when the backend is already gone; the window must
        // therefore be closed here, first.
        dialog.DestroyWindow();
        morvel::Backend::Install(nullptr);
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // program from a destructor.
        std::error_code error;
        fs::remove_all(folder, error);
    }
    static void Pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }

    fs::path folder;
    CThemeDialog dialog { 900 };
};

void RepaintFramedDialogWith40Buttons(benchmark::State& state)
{
    FramedDialog framed;
    framed.dialog.SetToolboxSpread(state.range(0) != 0);
    // RDW_UPDATENOW paints before the call returns, so each round holds a full repaint instead of
    // a queued one.
    for (auto _ : state)
        framed.dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}
BENCHMARK(RepaintFramedDialogWith40Buttons)->Arg(1)->Arg(0)->ArgName("spread")->Unit(benchmark::kMillisecond);

void EraseBackgroundOnly(benchmark::State& state)
{
    FramedDialog framed;
    // Taken once, outside the timing. Declared after the dialog, it is released while the window
    // still exists.
    CClientDC dc(&framed.dialog);
    for (auto _ : state)
        framed.dialog.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
}
BENCHMARK(EraseBackgroundOnly)->Unit(benchmark::kMillisecond);

// One relayout of the 40 buttons, without the repaint it asks for.
void RelayoutOf40Controls(benchmark::State& state)
{
    FramedDialog framed;
    bool wide = false;
    for (auto _ : state) {
        // The width alternates between 1300 and 1280, so every round lays out for a changed size;
        // the resize itself stays out of the timing.
        state.PauseTiming();
        wide = !wide;
        ::SetWindowPos(framed.dialog.GetSafeHwnd(), nullptr, 0, 0, wide ? 1300 : 1280, 720, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
        state.ResumeTiming();
        framed.dialog.RelayoutControls();
    }
    // The repaints requested by the rounds are handled only now, outside the loop and before the
    // window goes.
    framed.Pump();
}
BENCHMARK(RelayoutOf40Controls)->Unit(benchmark::kMicrosecond);

} // namespace
