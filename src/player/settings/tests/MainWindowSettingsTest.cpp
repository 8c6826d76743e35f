// The main window with its settings dialog: the settings button opens it over the window and
// holds the toolbar, and OK writes the skin, re-skins the window and lets it go.
#include "SettingDlgFixture.h"

#include "PlayerSettings.h"
#include "ThemeButton.h"

namespace settings::testing {
namespace {

// Runs the main window itself, held as a member, so TearDown has to destroy its window while the
// object still exists.
class MainWindowSettings : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        morvel::RegisterProgramResources();
        // The theme path is global and pressing OK changes it, so it is kept here and put back for
        // the tests that follow.
        m_themeBefore = g_strThemePath;
    }
    void TearDown() override
    {
        if (m_window.GetSafeHwnd())
            m_window.DestroyWindow();
        // Messages left by the closing window are handled before the theme path is restored.
        PumpUntilIdle();
        g_strThemePath = m_themeBefore;
        PlatformTest::TearDown();
    }

    // Declared before m_window, so it is built earlier and destroyed later than the window.
    skin::testing::ScopedUserData m_userData;
    CString m_themeBefore;
    CVeskPlayerDlg2 m_window;
};

TEST_F(MainWindowSettings, TheSettingsButtonOpensTheDialogAndOkReskinsTheWindow)
{
    ASSERT_TRUE(m_window.Create(CVeskPlayerDlg2::IDD));
    PumpUntilIdle();
    EXPECT_EQ(gf_GetThemeName(), L"black");
    CWnd* settings = m_window.GetSkinCtrl(IDC_BTN_SETTINGS);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->IsWindowEnabled());

    CRect button;
    settings->GetWindowRect(&button);
    Click(button.CenterPoint());
    PumpUntilIdle();
    auto* dialog = dynamic_cast<CVeskPlayerSettingDlg*>(m_window.m_pSettingDlg);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_FALSE(settings->IsWindowEnabled()) << "the toolbar is held while the dialog is open";
    CRect main;
    m_window.GetWindowRect(&main);
    CRect placed;
    dialog->GetWindowRect(&placed);
    // The dialog sits at a fixed offset: a main window at (100, 50) puts it at (103, 85).
    EXPECT_EQ(placed.TopLeft(), CPoint(main.left + 3, main.top + 35));

    // Setting the fields stands in for clicks on the skin list and the G-sensor or map spots; OK
    // takes its values from them.
    dialog->m_nSkinSel = SkinGray;
    dialog->m_bGpsPopupOn = 0;
    dialog->OnBnClickedOk();
    // OK only posts its closing message, so the dialog goes away during this pump. `dialog` must
    // not be used after it.
    PumpUntilIdle();
    EXPECT_EQ(m_window.m_pSettingDlg, nullptr);
    EXPECT_TRUE(settings->IsWindowEnabled());
    EXPECT_EQ(m_window.m_nSkinIndex, SkinGray);
    EXPECT_EQ(m_window.m_bGpsPopup, FALSE);
    EXPECT_EQ(gf_GetThemeName(), L"gray");
    EXPECT_EQ(m_window.GetImagePath(), g_strThemePath);
    // Every label takes the gray skin's ground and keeps what the window wrote in it.
    for (int id : { IDC_STATIC_PROGRAM_VER, IDC_STATIC_NOW_POSITION }) {
        auto* label = dynamic_cast<CThemeStatic*>(m_window.GetSkinCtrl(id));
        ASSERT_NE(label, nullptr);
        const wchar_t* name = id == IDC_STATIC_PROGRAM_VER ? L"StaticProgramVer(Back)" : L"StaticNowPosition(Back)";
        COLORREF gray = 0;
        // Requires that the colour was really read; otherwise the next check would compare against
        // the initial 0.
        ASSERT_GT(CThemeDialog::GetConfigColor(CVeskPlayerDlg2::kSkinSection, name, &gray), 0);
        EXPECT_EQ(label->GetProperty().crBack, gray) << id;
    }
    EXPECT_EQ(dynamic_cast<CThemeStatic*>(m_window.GetSkinCtrl(IDC_STATIC_PROGRAM_VER))->GetCaption(), L"Ver 3.5");
    EXPECT_NE(traceText().find(L"Setting Dialog Closed"), std::wstring::npos);
}

} // namespace
} // namespace settings::testing
