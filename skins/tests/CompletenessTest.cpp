// Every key the windows' controls read, as the skin framework's own key tables list them, is
// present in every default skin; so are the dialogs' own keys and the keys the windows read
// themselves.
#include "DefaultSkins.h"

#include "IThemeCtrl.h"
#include "ThemeDialogSkinKeys.h"
#include "ThemeSkinKey.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

using namespace skins::testing;

// Casts character by character with no encoding, so it is faithful for ASCII text only. The result
// goes into failure messages and never into a key lookup.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The name is the front part of each of the control's keys, and the kind picks the table of key
// endings that are added to it.
struct WindowControl {
    const wchar_t* name;
    THEME_CTRL_TYPE kind;
};

// The section holds the window's keys under the same name whichever of the skin files a key lies
// in. Control names need to be unique only within their section: "BtnExit" stands in several
// windows with keys of its own in each.
struct Window {
    const wchar_t* section;
    std::vector<WindowControl> controls;
};

// The controls each window hands to the skin framework, by skin name and kind.
const std::vector<Window>& Windows()
{
    // The lambda runs once, on the first call, and the static keeps the list for the rest of the
    // run, so the returned reference stays valid. The list is written by hand: a control that a
    // window gains is checked only after it is added here under the right kind, since a wrong kind
    // would look for another table's keys.
    static const std::vector<Window> windows = [] {
        std::vector<Window> list;
        Window main { L"DlgConfig", {} };
        for (const wchar_t* button : { L"BtnMovieStop", L"BtnMovieNext", L"BtnMoviePrev", L"BtnFileOpen", L"BtnExit", L"BtnMin",
                 L"BtnMoviePlay", L"BtnOnOff", L"BtnResize", L"BtnLowResize", L"BtnCapture", L"BtnDel", L"BtnDelAll",
                 L"BtnFullScreen", L"BtnMute", L"BtnRate", L"BtnSettings", L"BtnExpand", L"BtnChLayout", L"BtnCh1", L"BtnCh2",
                 L"BtnCh3", L"BtnCh4" })
            main.controls.push_back({ button, THEME_CTRL_BUTTON });
        for (const wchar_t* slider : { L"SliderSeekTime", L"SliderVolume", L"SliderRate" })
            main.controls.push_back({ slider, THEME_CTRL_SLIDER });
        for (const wchar_t* label : { L"StaticNowPosition", L"StaticModel", L"StaticModelVal", L"StaticVer", L"StaticVerVal",
                 L"StaticChDisplay", L"StaticNotice", L"StaticFPS", L"StaticProgramVer" })
            main.controls.push_back({ label, THEME_CTRL_STATIC });
        main.controls.push_back({ L"PicChPos", THEME_CTRL_PICTURE });
        list.push_back(main);

        Window setting { L"DlgSetting", {} };
        for (const wchar_t* button : { L"BtnPlayerSet", L"BtnBBSet", L"BtnOk", L"BtnCancel", L"BtnLanguageSet", L"BtnSkinSet",
                 L"BtnCallPlayerSet", L"BtnUpdateFirmware", L"BtnFormater", L"BtnSelectFiles", L"BtnStartMergeFiles",
                 L"BtnStopMergeFiles" })
            setting.controls.push_back({ button, THEME_CTRL_BUTTON });
        for (const wchar_t* label : { L"StaticLanguage", L"StaticSkin", L"StaticModelVersion", L"StaticMergeFileCompleted",
                 L"StaticMergeFileProgress" })
            setting.controls.push_back({ label, THEME_CTRL_STATIC });
        list.push_back(setting);

        Window graph { L"DlgGraph", {} };
        for (const wchar_t* button : { L"BtnExit", L"BtnMin", L"GraphBtnX", L"GraphBtnY", L"GraphBtnZ", L"GraphBtnCount" })
            graph.controls.push_back({ button, THEME_CTRL_BUTTON });
        for (const wchar_t* label : { L"GraphStatTitle", L"GraphYpos0", L"GraphYpos1", L"GraphYpos2", L"GraphYpos3", L"GraphYpos4" })
            graph.controls.push_back({ label, THEME_CTRL_STATIC });
        // A black frame in the template: the plot's picture.
        graph.controls.push_back({ L"GraphArea", THEME_CTRL_PICTURE });
        list.push_back(graph);

        Window map { L"DlgGps", {} };
        for (const wchar_t* button : { L"BtnExit", L"BtnMin", L"BtnFull", L"BtnSpeed", L"BtnRepos" })
            map.controls.push_back({ button, THEME_CTRL_BUTTON });
        for (const wchar_t* label : { L"StaticTitle", L"StaticLat", L"StaticLong", L"StaticLatValue", L"StaticLongValue" })
            map.controls.push_back({ label, THEME_CTRL_STATIC });
        list.push_back(map);

        // These boxes share one shape, an OK button and a close button, so only the section
        // differs. The drive box below has more controls and gets its own entry.
        for (const wchar_t* box : { L"DlgMsgBox_Corrupted", L"DlgMsgBox_CheckFile", L"DlgMsgBox_CheckCon", L"DlgMsgBox_Format_OK",
                 L"DlgMsgBox_Format_Fail", L"DlgMsgBox_Firmware_Fail" })
            list.push_back({ box, { { L"BtnOk", THEME_CTRL_BUTTON }, { L"BtnExit", THEME_CTRL_BUTTON } } });
        list.push_back({ L"DlgMsgBox2_Find_Drive",
            { { L"BtnOk", THEME_CTRL_BUTTON }, { L"BtnCancel", THEME_CTRL_BUTTON }, { L"BtnExit", THEME_CTRL_BUTTON },
                { L"BtnDriveSet", THEME_CTRL_BUTTON }, { L"BtnDriveRefresh", THEME_CTRL_BUTTON }, { L"StaticDrive", THEME_CTRL_STATIC } } });
        return list;
    }();
    return windows;
}

// Keys the windows read themselves, outside the framework's tables.
struct OwnKey {
    // The key here is the whole key, not a front part to be completed, and the file is stated
    // because no key table supplies it.
    const wchar_t* section;
    skin::SkinFile file;
    const wchar_t* key;
};

// Built once like Windows() and also kept by hand: a key that window code starts to read by name
// is covered only when it is listed here with its section and file.
const std::vector<OwnKey>& OwnKeys()
{
    static const std::vector<OwnKey> keys = [] {
        std::vector<OwnKey> list;
        // The test on these asks only for a value under the key. It does not open the image that
        // the value names.
        for (const wchar_t* key : { L"Dlg(SetOpt)", L"Dlg(VerLine)", L"Dlg(HorLine)", L"Dlg(PlayerSet)", L"Dlg(GraphDot)",
                 L"Dlg(GpsDot)", L"Dlg(BBSet)", L"Dlg(BBFMUP)", L"Dlg(MergeFiles)", L"Dlg(MergeFiles1)", L"Dlg(MergeFiles2)",
                 L"SliderMergeFileLeft(Back)", L"SliderMergeFileLeft(BackProg)", L"SliderMergeFileMiddle(Back)",
                 L"SliderMergeFileMiddle(BackProg)", L"SliderMergeFileRight(Back)", L"SliderMergeFileRight(BackProg)" })
            list.push_back({ L"DlgSetting", skin::SkinFile::Image, key });
        // The main and map windows' skin reload reads the frame switch and the pieces by name.
        for (const wchar_t* section : { L"DlgConfig", L"DlgGps" })
            list.push_back({ section, skin::SkinFile::Value, L"Dlg(Resize)" });
        // Listed for the main window without a condition, so they must be present even in a skin
        // whose "Dlg(Resize)" is not "1". The dialog loader's test, in contrast, skips such pieces
        // when the frame is off.
        for (const wchar_t* key : { L"Dlg(TopLeft)", L"Dlg(TopMiddle)", L"Dlg(TopRight)", L"Dlg(TopLogo)", L"Dlg(MiddleLeft)",
                 L"Dlg(MiddleVideo)", L"Dlg(MiddleLogo)", L"Dlg(MiddleCenter)", L"Dlg(MiddleRight)", L"Dlg(MiddleFileList)",
                 L"Dlg(SeekLeft)", L"Dlg(SeekMiddle)", L"Dlg(SeekRight)", L"Dlg(BottomLeft)", L"Dlg(BottomMiddle)",
                 L"Dlg(BottomRight)", L"Dlg(MiniVideo)", L"Dlg(TopLeftXP)", L"Dlg(TopRightXP)", L"Dlg(BottomLeftXP)",
                 L"Dlg(BottomRightXP)" })
            list.push_back({ L"DlgConfig", skin::SkinFile::Image, key });
        list.push_back({ L"DlgGps", skin::SkinFile::Image, L"Dlg(Back)" });
        // Each message box must give "Dlg(Pos)" in the position file, the drive box included,
        // although its controls differ from the others'.
        for (const wchar_t* box : { L"DlgMsgBox_Corrupted", L"DlgMsgBox_CheckFile", L"DlgMsgBox_CheckCon", L"DlgMsgBox_Format_OK",
                 L"DlgMsgBox_Format_Fail", L"DlgMsgBox_Firmware_Fail", L"DlgMsgBox2_Find_Drive" })
            list.push_back({ box, skin::SkinFile::Pos, L"Dlg(Pos)" });
        return list;
    }();
    return keys;
}

// A key counts as present only when its value is not empty, so a key written with nothing after
// the equals sign fails just like one that is left out. The value itself is not judged: "0" for a
// switch is present.
bool Present(const std::wstring& skin, skin::SkinFile file, const std::wstring& section, const std::wstring& key)
{
    // The folder already ends in "/", so the file name is appended directly.
    const CString path = DefaultSkinFolder(skin) + skin::SkinFileName(file);
    return !ValueOf(path, section, key).IsEmpty();
}

using SkinCompleteness = morvel::PlatformTest;

// Goes through skin, window, control and key table in turn. The table depends only on the
// control's kind, so two buttons are asked for the same endings. EXPECT instead of ASSERT lets one
// run list every missing key instead of stopping at the first.
TEST_F(SkinCompleteness, EveryKeyOfEveryHandedOverControlIsPresent)
{
    for (const std::wstring& skin : DefaultSkinNames())
        for (const Window& window : Windows())
            for (const WindowControl& control : window.controls)
                for (const skin::SkinKeyName& key : ThemeSkinKeyNames(control.kind)) {
                    // For the button "BtnExit", an ending of "(Back)" gives the key
                    // "BtnExit(Back)", which is looked up in the file that the table names for
                    // that ending.
                    const std::wstring name = std::wstring(control.name) + key.property;
                    EXPECT_TRUE(Present(skin, key.file, window.section, name))
                        << Narrow(skin) << " [" << Narrow(window.section) << "] " << Narrow(name) << " in "
                        << Narrow(skin::SkinFileName(key.file));
                }
}

// Matches by the start of the key, so "Top" covers "Dlg(TopLeft)" as well as "Dlg(TopLeftXP)",
// while "Dlg(Back)" matches none. A new dialog key that begins with one of these words is treated
// as a frame piece too, and is then skipped for windows without the frame.
bool IsFramePiece(const std::wstring& key)
{
    for (const wchar_t* piece : { L"Top", L"Middle", L"Seek", L"Bottom", L"MiniVideo" })
        if (key.starts_with(std::wstring(L"Dlg(") + piece))
            return true;
    return false;
}

// The loader's keys are the same for every window, so each is looked up in each window's section.
// The frame switch is read anew for each skin and window, because one skin may ask for the frame
// where another does not. Only the exact value "1" turns it on; a missing key or another number
// leaves the pieces out of the check.
TEST_F(SkinCompleteness, EveryKeyOfTheDialogLoaderIsPresent)
{
    for (const std::wstring& skin : DefaultSkinNames())
        for (const Window& window : Windows()) {
            // The frame's pieces are read only where "Dlg(Resize)" asks for the frame.
            const bool frame = ValueOf(DefaultSkinFolder(skin) + L"ConfigValue.ini", window.section, L"Dlg(Resize)") == L"1";
            for (const skin::DialogSkinKey& key : skin::DialogSkinKeys()) {
                // Only the pieces are excused. The loader's remaining keys are required with or
                // without the frame.
                if (!frame && IsFramePiece(key.key))
                    continue;
                EXPECT_TRUE(Present(skin, key.file, window.section, key.key))
                    << Narrow(skin) << " [" << Narrow(window.section) << "] " << Narrow(key.key) << " in "
                    << Narrow(skin::SkinFileName(key.file));
            }
        }
}

// Section and file come from each entry, so this needs no key table and no frame condition.
TEST_F(SkinCompleteness, EveryKeyTheWindowsReadThemselvesIsPresent)
{
    for (const std::wstring& skin : DefaultSkinNames())
        for (const OwnKey& key : OwnKeys())
            EXPECT_TRUE(Present(skin, key.file, key.section, key.key))
                << Narrow(skin) << " [" << Narrow(key.section) << "] " << Narrow(key.key);
}

} // namespace
