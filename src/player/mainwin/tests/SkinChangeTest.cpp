// A change of skin at run time against a start with that skin: the same pixels everywhere
// the window's controls stand, the same texts in the model and version labels.
#include "VeskPlayerDlg2.h"

#include "ProgramResources.h"
#include "ResourceIds.h"
#include "ThemeButton.h"
#include "ThemeStatic.h"
#include "gdi/LayeredWindow.h"
#include "testing/PlatformTest.h"
#include "testing/Snapshot.h"
#include "testing/TempFile.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr const char* kSkins[] = { "black", "gray", "white" };

class Window : public CVeskPlayerDlg2 {
public:
    using CVeskPlayerDlg2::OnBnClickedBtnDelAll;
};

class SkinChangeTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        setenv("XDG_CONFIG_HOME", m_home.folder().c_str(), 1);
        morvel::RegisterProgramResources();
        std::filesystem::create_directories(m_card.folder() / "NORMAL");
        std::ofstream(m_card.folder() / "ver.txt") << "Model=LV-420QS\nVersion=1.05\n";
    }
    void TearDown() override
    {
        Close();
        unsetenv("XDG_CONFIG_HOME");
        PlatformTest::TearDown();
    }

    void ChooseSkin(const char* name)
    {
        std::filesystem::create_directories(m_home.folder() / "MORVEL");
        std::ofstream(m_home.folder() / "MORVEL" / "info.ini") << "[Theme]\r\nSubPath=" << name << "\r\n";
    }
    Window& Open(const char* skin)
    {
        ChooseSkin(skin);
        m_window = std::make_unique<Window>();
        EXPECT_TRUE(m_window->Create(CVeskPlayerDlg2::IDD));
        PumpUntilIdle();
        return *m_window;
    }
    void Close()
    {
        if (m_window && m_window->GetSafeHwnd())
            m_window->DestroyWindow();
        m_window.reset();
        PumpUntilIdle();
    }
    // The card's folder as the folder load hands it over: with a closing separator.
    CString CardFolder() const { return CString::FromUtf8((m_card.folder() / "NORMAL").string() + "/"); }
    CString Caption(int id) const { return dynamic_cast<CThemeStatic*>(m_window->GetSkinCtrl(id))->GetCaption(); }
    morvel::gdi::PresentedImage Picture()
    {
        m_window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpUntilIdle();
        return morvel::gdi::PresentedPixels(m_window->m_hWnd);
    }
    // Pixels that differ inside the control's rectangle.
    int DifferentIn(const morvel::gdi::PresentedImage& a, const morvel::gdi::PresentedImage& b, int id) const
    {
        CRect rect;
        m_window->GetSkinCtrl(id)->GetWindowRect(&rect);
        CRect frame;
        m_window->GetWindowRect(&frame);
        rect.OffsetRect(-frame.left, -frame.top);
        int different = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                different += a.pixels[size_t(y) * a.width + x] != b.pixels[size_t(y) * b.width + x];
        return different;
    }

    morvel::testing::TempFile m_home { "unused" };
    morvel::testing::TempFile m_card { "unused" };
    std::unique_ptr<Window> m_window;
};

TEST_F(SkinChangeTest, EveryControlLooksAsAfterAStartWithTheNewSkin)
{
    // The controls whose captions and texts the skins colour differently, and the labels.
    const int controls[] = { IDC_BTN_ON_OFF, IDC_BTN_RESIZE, IDC_BTN_LOW_RESIZE, IDC_BTN_DEL, IDC_BTN_DEL_ALL, IDC_BTN_SETTINGS,
        IDC_BTN_MOVIE_PLAY, IDC_STATIC_MODEL, IDC_STATIC_MODEL_VAL, IDC_STATIC_VER, IDC_STATIC_VER_VAL, IDC_STATIC_NOW_POSITION,
        IDC_STATIC_PROGRAM_VER, IDC_SLIDER_SEEK_TIME };
    for (const char* from : kSkins) {
        for (const char* to : kSkins) {
            if (std::string(from) == to)
                continue;
            SCOPED_TRACE(std::string(from) + " -> " + to);
            Open(to).UpdateVersionInfo(CardFolder());
            const auto fresh = Picture();
            Close();

            Window& window = Open(from);
            window.UpdateVersionInfo(CardFolder());
            ChooseSkin(to);
            window.ReloadHostSkin();
            PumpUntilIdle();
            EXPECT_EQ(Caption(IDC_STATIC_MODEL_VAL), L"LV-420QS");
            EXPECT_EQ(Caption(IDC_STATIC_VER_VAL), L"1.05");
            const auto changed = Picture();
            ASSERT_EQ(changed.width, fresh.width);
            ASSERT_EQ(changed.height, fresh.height);
            for (int id : controls)
                EXPECT_EQ(DifferentIn(changed, fresh, id), 0) << "control " << id;
            Close();
        }
    }
}

// The clear button and a folder without a model file empty the two labels, and their re-skin
// does not bring the skin's placeholder back.
TEST_F(SkinChangeTest, ModelAndVersionShowTheTextsSetThroughEveryReskin)
{
    Window& window = Open("black");
    window.UpdateVersionInfo(CardFolder());
    EXPECT_EQ(Caption(IDC_STATIC_MODEL_VAL), L"LV-420QS");
    EXPECT_EQ(Caption(IDC_STATIC_VER_VAL), L"1.05");

    window.OnBnClickedBtnDelAll();
    EXPECT_EQ(Caption(IDC_STATIC_MODEL_VAL), L"");
    EXPECT_EQ(Caption(IDC_STATIC_VER_VAL), L"");

    window.UpdateVersionInfo(CardFolder());
    ChooseSkin("white");
    window.ReloadHostSkin();
    EXPECT_EQ(Caption(IDC_STATIC_MODEL_VAL), L"LV-420QS");

    window.UpdateVersionInfo(CString::FromUtf8(m_home.folder().string() + "/"));
    EXPECT_EQ(Caption(IDC_STATIC_MODEL_VAL), L"");
    EXPECT_EQ(Caption(IDC_STATIC_VER_VAL), L"");
}

} // namespace
