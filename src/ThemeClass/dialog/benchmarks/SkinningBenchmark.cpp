// Skinning a main-window-sized dialog: its own keys loaded and 40 template controls (26 push
// buttons, 11 labels and 3 sliders on 1280 x 720 pixels) replaced and skinned from a skin
// holding the keys the program's skins use for them; and the whole dialog skinned again.
#include "ThemeButton.h"
#include "ThemeDialog.h"
#include "ThemePath.h"
#include "FixtureSkin.h"

#include "backends/headless/HeadlessBackend.h"
#include "controls/DialogTemplate.h"
#include "user/Backend.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The id is shared by RegisterTemplate, the dialogs created from it and the clean-up in Screen.
constexpr int kTemplate = 31900;
constexpr const wchar_t* kSection = L"DlgConfig";
// These counts drive the skin's keys, the template's items and the AddThemeCtrl calls alike, so
// changing one keeps all three in step.
constexpr int kButtons = 26;
constexpr int kLabels = 11;
constexpr int kSliders = 3;

// A 24-bit BMP of `blocks` blocks of 48 x 32, one grey per block.
void WriteStrip(const std::filesystem::path& path, int blocks)
{
    // Integer division gives the block number: x = 0 to 47 is grey 60, 48 to 95 is 100, and a
    // four-block strip ends with 180.
    skin::testing::WriteBmp(path, 48 * blocks, 32, [](int x, int) {
        const int grey = 60 + 40 * (x / 48);
        return RGB(grey, grey, grey);
    });
}

// A skin folder on disk for as long as the object lives, with the global theme path pointing at
// it. It has to outlive the dialogs that read from it, and two at once would overwrite each
// other's path.
class Skin {
public:
    Skin() : m_folder(std::filesystem::temp_directory_path() / ("skinning-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_folder);
        // The slash at the end is needed, because Put appends the file name directly.
        m_theme = CString::FromUtf8(m_folder.string()) + L"/";
        WriteStrip(m_folder / "btn.bmp", 4);
        WriteStrip(m_folder / "track.bmp", 1);
        WriteStrip(m_folder / "thumb.bmp", 4);
        // A button gets 15 keys, a label 8 and a slider 8: 390 + 88 + 24 = 502, and 505 with the
        // dialog's own three below.
        for (int i = 0; i < kButtons; ++i)
            Button(Name(L"Btn", i), i);
        for (int i = 0; i < kLabels; ++i)
            Label(Name(L"Static", i), i);
        for (int i = 0; i < kSliders; ++i)
            Slider(Name(L"Slider", i), i);
        Put(L"ConfigPos.ini", L"Dlg(Pos)", L"0,0,1280,720");
        Put(L"ConfigColor.ini", L"Dlg(Back)", L"34,36,42");
        Put(L"ConfigText.ini", L"Dlg(Caption)", L"MORVEL Player");
        // Set last, when all pictures and keys are written.
        g_strThemePath = m_theme;
    }
    ~Skin()
    {
        // The path is cleared before the folder goes, so the global does not name a deleted
        // folder.
        g_strThemePath.Empty();
        std::filesystem::remove_all(m_folder);
    }

    static CString Name(const wchar_t* kind, int i)
    {
        // Numbered from 0, as in "Btn0". SkinDialog builds its names through this same function,
        // which is what ties a control to its keys.
        CString name;
        name.Format(L"%s%d", kind, i);
        return name;
    }

private:
    void Put(const wchar_t* file, const CString& key, const CString& value)
    {
        // Creates the file when it is missing and replaces the value of a key that is already
        // there.
        WritePrivateProfileStringW(kSection, key, value, m_theme + file);
    }
    void Pos(const CString& name, int i, int row)
    {
        CString value;
        // Eight to a line, each 140 x 40. Button 9 with row 40 becomes 175,100,315,140. The
        // starting rows 40, 300 and 600 keep the kinds apart: 26 buttons end at 260 and 11 labels
        // at 400.
        value.Format(L"%d,%d,%d,%d", 20 + (i % 8) * 155, row + (i / 8) * 60, 160 + (i % 8) * 155, row + 40 + (i / 8) * 60);
        Put(L"ConfigPos.ini", name + L"(Pos)", value);
    }
    void Button(const CString& name, int i)
    {
        Pos(name, i, 40);
        Put(L"ConfigPos.ini", name + L"(CaptionArea)", L"4,4,-4,-4");
        Put(L"ConfigText.ini", name + L"(Caption)", L"Button");
        // Written as a backslash and an n, since a real line break would end the value in the
        // profile file.
        Put(L"ConfigText.ini", name + L"(ToolTip)", L"A button\\nof the main window");
        for (const wchar_t* key : { L"(Font)", L"(FontHover)", L"(FontPressed)", L"(Shadow)", L"(Outline)" })
            Put(L"ConfigColor.ini", name + key, L"200,210,220");
        for (const wchar_t* key : { L"(FontSize)", L"(FontBold)", L"(BackDrawType)", L"(BackImageBlockCount)", L"(Visible)" })
            Put(L"ConfigValue.ini", name + key, L"1");
        Put(L"ConfigImage.ini", name + L"(Back)", L"btn.bmp");
    }
    void Label(const CString& name, int i)
    {
        Pos(name, i, 300);
        Put(L"ConfigText.ini", name + L"(Caption)", L"00:00:00");
        for (const wchar_t* key : { L"(Font)", L"(Shadow)", L"(Back)" })
            Put(L"ConfigColor.ini", name + key, L"30,30,30");
        for (const wchar_t* key : { L"(FontSize)", L"(AlignFormat)", L"(BackDrawType)" })
            Put(L"ConfigValue.ini", name + key, L"1");
    }
    void Slider(const CString& name, int i)
    {
        Pos(name, i, 600);
        for (const wchar_t* key : { L"(RangeMin)", L"(RangeMax)", L"(Pos)", L"(BarImageBlockCount)" })
            Put(L"ConfigValue.ini", name + key, L"1");
        Put(L"ConfigImage.ini", name + L"(Back)", L"track.bmp");
        Put(L"ConfigImage.ini", name + L"(BackProg)", L"track.bmp");
        Put(L"ConfigImage.ini", name + L"(Bar)", L"thumb.bmp");
    }

    std::filesystem::path m_folder;
    CString m_theme;
};

void RegisterTemplate()
{
    std::vector<morvel::DialogItem> items;
    // Ids run on across the kinds: buttons 1000 to 1025, labels 1026 to 1036, sliders 1037 to
    // 1039. SkinDialog counts the same way, so the order of the loops must match there.
    int id = 1000;
    for (int i = 0; i < kButtons; ++i)
        items.push_back({ L"Button", id++, L"Button", BS_PUSHBUTTON | WS_VISIBLE, { static_cast<short>(4 + i * 2), 4, 40, 14 } });
    for (int i = 0; i < kLabels; ++i)
        items.push_back({ L"Label", id++, L"Static", SS_LEFT | WS_VISIBLE, { static_cast<short>(4 + i * 2), 30, 40, 10 } });
    for (int i = 0; i < kSliders; ++i)
        items.push_back({ L"", id++, L"msctls_trackbar32", WS_VISIBLE, { 4, static_cast<short>(50 + i * 20), 200, 12 } });
    // Clears an earlier registration under this id before the new one is made.
    morvel::DialogTemplates::Unregister(kTemplate);
    // 1280 x 720 pixels: no font, two pixels a dialog unit.
    morvel::DialogTemplates::Register({ kTemplate, { 0, 0, 640, 360 }, WS_POPUP, 0, L"Bench", {}, std::move(items) });
}

// The dialog's skin, then every template control replaced and skinned, as the main window's
// initialisation does.
void SkinDialog(CThemeDialog& dialog)
{
    // Comes first because it is the only call here that names the section, and ReadSkinEntry asks
    // the dialog for its section on every key.
    dialog.LoadDialogSkin(kSection);
    int id = 1000;
    for (int i = 0; i < kButtons; ++i)
        dialog.AddThemeCtrl(static_cast<UINT>(id++), Skin::Name(L"Btn", i));
    for (int i = 0; i < kLabels; ++i)
        dialog.AddThemeCtrl(static_cast<UINT>(id++), Skin::Name(L"Static", i));
    for (int i = 0; i < kSliders; ++i)
        dialog.AddThemeCtrl(static_cast<UINT>(id++), Skin::Name(L"Slider", i));
}

// Declared first in each benchmark and so destroyed last: the backend and the template outlast the
// skin and the dialog.
struct Screen {
    Screen()
    {
        morvel::Backend::Install(std::make_unique<morvel::HeadlessBackend>());
        RegisterTemplate();
    }
    ~Screen()
    {
        morvel::DialogTemplates::Unregister(kTemplate);
        morvel::Backend::Install(nullptr);
    }
};

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

// LoadDialogSkin and 40 AddThemeCtrl calls on a dialog created from its template.
void LoadDialogSkinAnd40Controls(benchmark::State& state)
{
    Screen screen;
    Skin skin;
    for (auto _ : state) {
        state.PauseTiming();
        // A new dialog every round, since the controls of a skinned one have already been
        // replaced. Creating it is not timed.
        CThemeDialog dialog(kTemplate);
        dialog.Create(kTemplate, nullptr);
        state.ResumeTiming();
        SkinDialog(dialog);
        state.PauseTiming();
        // The window is closed and its messages handled while the clock stands, so the next round
        // starts with an empty queue.
        dialog.DestroyWindow();
        Pump();
        state.ResumeTiming();
    }
    state.counters["controls"] = kButtons + kLabels + kSliders;
}
BENCHMARK(LoadDialogSkinAnd40Controls)->Unit(benchmark::kMillisecond);

// The same dialog skinned again: every control reset and its keys read again.
void ReloadSkinOf40Controls(benchmark::State& state)
{
    Screen screen;
    Skin skin;
    CThemeDialog dialog(kTemplate);
    dialog.Create(kTemplate, nullptr);
    // The first skinning is outside the loop; the rounds measure only the repeated one on the same
    // window and controls.
    SkinDialog(dialog);
    for (auto _ : state)
        dialog.ReloadSkin();
    dialog.DestroyWindow();
    Pump();
}
BENCHMARK(ReloadSkinOf40Controls)->Unit(benchmark::kMillisecond);

} // namespace
