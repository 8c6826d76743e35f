// The settings dialog's tests: a fake main window as its host (a plain pop-up with the main
// window's default size, recording what the dialog hands it), a fake map window, and a dialog
// that records its message boxes instead of running them.
#pragma once

#include "VeskPlayerDlg2.h"
#include "VeskPlayerSettingDlg.h"

#include "DefaultSkins.h"
#include "FixtureSkin.h"
#include "ProgramResources.h"
#include "ResourceIds.h"
#include "ThemePath.h"
#include "ThemeStatic.h"
#include "testing/PlatformTest.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace settings::testing {

// Each call appends one word, so a test that compares the whole vector checks the order of the
// calls and the absence of others at once.
class FakeMap : public ISettingMapWindow {
public:
    void ReloadMapSkin() override { calls.push_back("reload"); }
    void ShowMapWindow() override { calls.push_back("show"); }
    void ExitMapWindow() override { calls.push_back("exit"); }
    std::vector<std::string> calls;
};

// One object is both the real parent window of the dialog and the host interface it talks to.
// Tests fill the device fields before Open and read the applied values and counters afterwards.
class FakeMainWindow : public CDialog, public ISettingDlgHost {
public:
    FakeMainWindow() : CDialog(IDD_FULLSCREEN) { }

    CWnd* SettingHostWindow() override { return this; }
    CString DeviceModel() const override { return model; }
    CString SettingProgram() const override { return program; }
    CString DeviceRoot() const override { return deviceRoot; }
    CString FirmwarePackageVersion() const override { return packageVersion; }
    BOOL IsPanelExpanded() const override { return expanded; }
    void ApplyPlayerSettings(int skinIndex, BOOL gpsPopup) override
    {
        appliedSkin = skinIndex;
        appliedGps = gpsPopup;
    }
    void ReloadHostSkin() override { ++reloads; }
    double PlayPositionRatio(int) const override { return -1.0; }
    int RecordingCount() const override { return 0; }
    // Null until a test fills map, so by default the dialog runs with a host that has no map
    // window.
    ISettingMapWindow* SettingMapWindow() override { return map.get(); }

    CString model;
    CString program;
    CString deviceRoot;
    CString packageVersion;
    BOOL expanded { TRUE };
    // -1 is neither a skin index nor TRUE or FALSE, so a test can tell "nothing applied" from skin
    // 0 or a switch that is off.
    int appliedSkin { -1 };
    int appliedGps { -1 };
    int reloads { 0 };
    int closedMessages { 0 };
    std::unique_ptr<FakeMap> map;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is counted and still passed on to the base class.
        if (message == WM_USER_SETTING_DLG_CLOSED)
            ++closedMessages;
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class RecordingSettingDlg : public CVeskPlayerSettingDlg {
public:
    using CVeskPlayerSettingDlg::CVeskPlayerSettingDlg;
    // Returns at once; a modal box would hold up the test's own thread. The text key is kept, not
    // a translated text.
    void ShowMessageBox(const CString& key) override { boxes.push_back(std::wstring(key.GetString())); }
    void ReportInternetError(const CString& text) override { reports.push_back(std::wstring(text.GetString())); }
    std::vector<std::wstring> boxes;
    std::vector<std::wstring> reports;
};

class SettingDlgTest : public morvel::PlatformTest {
protected:
    // 1170 wide and 800 high. The offset from the screen's corner makes a mix-up of screen and
    // client coordinates show.
    static constexpr RECT kMainRect { 100, 50, 1270, 850 };

    void SetUp() override
    {
        PlatformTest::SetUp();
        morvel::RegisterProgramResources();
        // The theme path is a global that outlives the test, so TearDown puts this value back.
        m_themeBefore = g_strThemePath;
        m_host = std::make_unique<FakeMainWindow>();
        ASSERT_TRUE(m_host->Create(IDD_FULLSCREEN));
        m_host->MoveWindow(&kMainRect);
        m_host->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // The dialog goes first, because it was built with a pointer to the host and its window
        // has the host's as parent.
        Close();
        if (m_host->GetSafeHwnd())
            m_host->DestroyWindow();
        m_host.reset();
        PumpUntilIdle();
        g_strThemePath = m_themeBefore;
        PlatformTest::TearDown();
    }

    // The default skin of that name through info.ini, as the program finds it.
    void UseDefaultSkin(const wchar_t* name)
    {
        // Path is two parent steps above the skin's folder and SubPath is the skin's name. Call
        // this before Open.
        const std::filesystem::path folder(skins::testing::DefaultSkinFolder(name).GetString());
        m_userData.WriteSetting(L"Theme", L"Path", CString(folder.parent_path().parent_path().wstring().c_str()));
        m_userData.WriteSetting(L"Theme", L"SubPath", name);
    }

    // The reference is good until Close or the next Open, which replaces the object. Creation is
    // checked with EXPECT because ASSERT needs a function that returns void.
    RecordingSettingDlg& Open()
    {
        m_dialog = std::make_unique<RecordingSettingDlg>(m_host.get());
        EXPECT_TRUE(m_dialog->Create(CVeskPlayerSettingDlg::IDD, m_host.get()));
        m_dialog->ShowWindow(SW_SHOW);
        PumpUntilIdle();
        return *m_dialog;
    }
    // Works with no dialog and with one whose window is already gone, so a test may call it and
    // TearDown may call it again.
    void Close()
    {
        if (m_dialog && m_dialog->GetSafeHwnd())
            m_dialog->DestroyWindow();
        m_dialog.reset();
    }
    CWnd* Item(int id) const { return m_dialog->GetDlgItem(id); }
    bool Visible(int id) const
    {
        CWnd* item = Item(id);
        // Reads the control's own style bit. IsWindowVisible would also depend on the windows
        // above it.
        return item && (item->GetStyle() & WS_VISIBLE);
    }
    CString Caption(int id) const
    {
        // "(none)" keeps a missing control, or one of another class, apart from an empty caption.
        auto* label = dynamic_cast<CThemeStatic*>(Item(id));
        return label ? label->GetCaption() : CString(L"(none)");
    }
    POINT Screen(int x, int y) const { return ClientToScreenPoint(m_dialog->m_hWnd, x, y); }
    // Serves the queue as the program's message loop does, offering each message to the
    // windows' PreTranslateMessage first.
    static void PumpAsProgram()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message that a window takes here is not dispatched as well, or it would be handled
            // twice.
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    // A press far apart in time from the last, so that no double click comes of it.
    void Press(POINT screen)
    {
        AdvanceClock(1000);
        Click(screen);
        PumpAsProgram();
    }
    void Press(int x, int y) { Press(Screen(x, y)); }
    // A press on the middle of a control.
    void Press(CWnd* control)
    {
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_NE(control, nullptr);
        CRect rect;
        control->GetWindowRect(&rect);
        Press(rect.CenterPoint());
    }
    // Raw bytes, so the \r\n line ends count in comparisons.
    std::string InfoIni() const
    {
        std::string bytes;
        morvel::ReadWholeFile((m_userData.Folder() + L"info.ini").GetString(), bytes);
        return bytes;
    }

    // Members are destroyed in reverse order: the dialog, then its host, and the user data folder
    // last.
    skin::testing::ScopedUserData m_userData;
    CString m_themeBefore;
    std::unique_ptr<FakeMainWindow> m_host;
    std::unique_ptr<RecordingSettingDlg> m_dialog;
};

} // namespace settings::testing
