/*
 * Builds skinned dialogs from templates held in memory, so that tests can open them without the
 * program's resources. RegisterFixtureTemplates has to run before a window is created, because
 * each constructor passes on only a template number. On creation, each OnInitDialog runs the base
 * class first, then loads a skin section, then hands the controls over by id and skin name. The
 * main window keeps the resulting name and control pairs, which Button and LayOutSpread search
 * afterwards.
 */
#include "FixtureWindows.h"

#include "controls/DialogTemplate.h"

namespace skins::testing {

namespace {

// The readability test creates the lists box by the literal 31753, so a change of that number has
// to be made there too.
constexpr int kMainTemplate = 31751;
constexpr int kMessageTemplate = 31752;
constexpr int kListsTemplate = 31753;

// The id ties the template's item to the AddThemeCtrl call, and the name is what the skin's keys
// start with.
struct FixtureControl {
    const wchar_t* name;
    int id;
    const wchar_t* className;
    DWORD style;
};

constexpr DWORD kPush = BS_PUSHBUTTON | WS_VISIBLE;
constexpr DWORD kText = SS_LEFT | WS_VISIBLE;

// One table feeds both the template and the hand-over in OnInitDialog, so the ids cannot drift
// apart.
const std::vector<FixtureControl>& MainControls()
{
    static const std::vector<FixtureControl> controls {
        { L"BtnMovieStop", 1012, L"Button", kPush }, { L"BtnMovieNext", 1014, L"Button", kPush },
        { L"BtnMoviePrev", 1013, L"Button", kPush }, { L"BtnFileOpen", 1004, L"Button", kPush },
        { L"BtnExit", 1000, L"Button", kPush }, { L"BtnMin", 1001, L"Button", kPush },
        { L"BtnMoviePlay", 1005, L"Button", kPush }, { L"BtnOnOff", 1027, L"Button", kPush },
        { L"BtnResize", 1023, L"Button", kPush }, { L"BtnLowResize", 1026, L"Button", kPush },
        { L"BtnCapture", 1028, L"Button", kPush }, { L"BtnDel", 1041, L"Button", kPush },
        { L"BtnDelAll", 1042, L"Button", kPush }, { L"BtnFullScreen", 1045, L"Button", kPush },
        { L"BtnMute", 1047, L"Button", kPush }, { L"BtnRate", 1062, L"Button", kPush },
        { L"BtnSettings", 1071, L"Button", kPush }, { L"BtnExpand", 1086, L"Button", kPush },
        { L"BtnChLayout", 1089, L"Button", kPush }, { L"BtnCh1", 1100, L"Button", kPush },
        { L"BtnCh2", 1101, L"Button", kPush }, { L"BtnCh3", 1102, L"Button", kPush },
        { L"BtnCh4", 1104, L"Button", kPush },
        { L"SliderSeekTime", 1006, L"msctls_trackbar32", TBS_BOTH | TBS_NOTICKS | WS_VISIBLE },
        { L"SliderVolume", 1020, L"msctls_trackbar32", TBS_BOTH | TBS_NOTICKS | WS_VISIBLE },
        { L"SliderRate", 1021, L"msctls_trackbar32", TBS_BOTH | TBS_NOTICKS | WS_VISIBLE },
        { L"StaticNowPosition", 1029, L"Static", SS_CENTER | WS_VISIBLE }, { L"StaticModel", 1040, L"Static", SS_CENTER | WS_VISIBLE },
        { L"StaticModelVal", 1385, L"Static", kText }, { L"StaticVer", 1043, L"Static", SS_CENTER | WS_VISIBLE },
        { L"StaticVerVal", 1389, L"Static", kText }, { L"StaticChDisplay", 1401, L"Static", kText },
        { L"StaticNotice", 1050, L"Static", kText }, { L"StaticFPS", 1507, L"Static", kText },
        { L"StaticProgramVer", 1085, L"Static", SS_RIGHT | WS_VISIBLE },
        { L"PicChPos", 1207, L"Static", SS_BLACKFRAME | SS_CENTERIMAGE | WS_VISIBLE },
    };
    return controls;
}

} // namespace

void RegisterFixtureTemplates()
{
    std::vector<morvel::DialogItem> items;
    // Each item starts at the same 10 by 10 place; LayOutSpread later moves some of them.
    for (const FixtureControl& control : MainControls())
        items.emplace_back(L"", control.id, control.className, control.style, morvel::DialogRect { 0, 0, 10, 10 });
    // Template rectangles are in dialog units, which scale with the font, unlike the pixels given
    // to MoveWindow below.
    morvel::DialogTemplates::Register({ kMainTemplate, { 0, 0, 574, 331 }, WS_POPUP | DS_SETFONT, 0, L"Fixture main window",
        { L"MS Shell Dlg", 8 }, std::move(items) });
    // The ids 1000 and 999 must match those FixtureMessageBox::OnInitDialog hands over.
    morvel::DialogTemplates::Register({ kMessageTemplate, { 0, 0, 244, 134 }, WS_POPUP | DS_SETFONT, WS_EX_APPWINDOW,
        L"Fixture message box", { L"MS Shell Dlg", 8 },
        { { L"X", 1000, L"Button", kPush, { 223, 7, 14, 11 } }, { L"OK", 999, L"Button", kPush, { 97, 116, 50, 14 } } } });
    // No title: a message box draws it in its body.
    morvel::DialogTemplates::Register({ kListsTemplate, { 0, 0, 244, 134 }, WS_POPUP | DS_SETFONT, WS_EX_APPWINDOW, L"",
        { L"MS Shell Dlg", 8 },
        { { L"", 1100, L"ListBox", LBS_NOTIFY | WS_VISIBLE, { 16, 40, 106, 44 } },
            { L"", 1101, L"ComboBox", CBS_DROPDOWNLIST | WS_VISIBLE, { 133, 40, 104, 60 } } } });
}

FixtureMainWindow::FixtureMainWindow() : CThemeDialog(kMainTemplate) { }

BOOL FixtureMainWindow::OnInitDialog()
{
    CThemeDialog::OnInitDialog();
    LoadDialogSkin(L"DlgConfig");
    SetTransparentByColor(TRUE);
    for (const FixtureControl& control : MainControls())
        m_Controls.emplace_back(control.name, AddThemeCtrl(control.id, control.name));
    return TRUE;
}

// Returns null for an unknown name and also for a control of another kind, such as "SliderRate".
CThemeButton* FixtureMainWindow::Button(const wchar_t* name) const
{
    for (const auto& [controlName, control] : m_Controls)
        if (controlName == name)
            return dynamic_cast<CThemeButton*>(control);
    return nullptr;
}

// Needs the created window, as it measures from its current size. Controls not in the table stay
// where they are.
void FixtureMainWindow::LayOutSpread()
{
    CRect window;
    GetWindowRect(&window);
    const int W = window.Width();
    const int H = window.Height();
    struct Place {
        const wchar_t* name;
        // A negative y is no position but asks for vertical centring, as for "BtnExpand". The
        // window must therefore be at least 135 high, or the marker's H - 135 would be taken for
        // that sign.
        int x, y;
    };
    // Where the program's main window puts these after a resize, its side panel spread.
    const Place places[] = {
        { L"StaticProgramVer", W - 482, H - 105 }, { L"BtnResize", W - 107, 38 }, { L"BtnLowResize", W - 207, 38 },
        { L"BtnOnOff", W - 307, 38 }, { L"BtnExpand", W - 312, -1 }, { L"SliderSeekTime", 150, H - 68 },
        { L"BtnMute", W - 455, H - 74 }, { L"SliderVolume", W - 416, H - 70 }, { L"BtnRate", W - 579, H - 46 },
        { L"SliderRate", W - 534, H - 36 }, { L"BtnDel", W - 283, H - 40 }, { L"BtnDelAll", W - 156, H - 40 },
        // The channel marker over the first channel's button.
        { L"PicChPos", 124, H - 135 },
    };
    for (const Place& place : places)
        for (const auto& [name, control] : m_Controls) {
            // The control is null when the hand-over gave none, and is then passed over.
            if (name != place.name || !control)
                continue;
            CRect own;
            control->GetWindowRect(&own);
            // Centres in the height above the bottom 115 pixels: with H = 600 and a control 85
            // high, y is (600 - 115 - 85) / 2 = 200.
            const int y = place.y >= 0 ? place.y : (H - 115 - own.Height()) / 2;
            // Only the seek slider stretches. With W = 1000 it is 383 wide and runs from 150 to
            // 533, ending 12 pixels before "BtnMute" at 545.
            const int width = name == L"SliderSeekTime" ? W - 617 : own.Width();
            control->MoveWindow(place.x, y, width, own.Height(), TRUE);
        }
}

FixtureMessageBox::FixtureMessageBox(CString section) : CThemeDialog(kMessageTemplate), m_Section(std::move(section)) { }

BOOL FixtureMessageBox::OnInitDialog()
{
    CThemeDialog::OnInitDialog();
    LoadDialogSkin(m_Section);
    AddThemeCtrl(999, L"BtnOk");
    AddThemeCtrl(1000, L"BtnExit");
    return TRUE;
}

FixtureListsBox::FixtureListsBox(CString section) : CThemeDialog(kListsTemplate), m_Section(std::move(section)) { }

BOOL FixtureListsBox::OnInitDialog()
{
    CThemeDialog::OnInitDialog();
    LoadDialogSkin(m_Section);
    // The cast leaves null if the control is of another class, so callers check List() and Combo()
    // before use. The ids 1100 and 1101 also occur in the main window, which does no harm because
    // ids count per dialog.
    m_pList = dynamic_cast<CThemeListBox*>(AddThemeCtrl(1100, L"ListRows"));
    m_pCombo = dynamic_cast<CThemeCombo*>(AddThemeCtrl(1101, L"ComboChoice"));
    // The last two numbers are width and height: 24 + 160 gives the right edge 184, and 60 + 90
    // the bottom 150. These pixel places replace the template's.
    if (m_pList)
        m_pList->MoveWindow(24, 60, 160, 90, TRUE);
    if (m_pCombo)
        m_pCombo->MoveWindow(200, 60, 156, 20, TRUE);
    return TRUE;
}

} // namespace skins::testing
