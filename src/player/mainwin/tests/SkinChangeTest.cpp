// A change of skin at run time against a start with that skin: the same pixels everywhere
// the window's controls stand, the same texts in the model and version labels, and the
// magnifier switch's light by the magnifier's state.
#include "VeskPlayerDlg2.h"

#include "DefaultSkins.h"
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
    using CVeskPlayerDlg2::OnBnClickedBtnOnOff;
};

// The magnifier switch's light as its two images draw it: the centre of the pixels in which
// their normal blocks differ in the right half (in the left half the glyph differs too).
struct SwitchLight {
    POINT centre;
    uint32_t on;
    uint32_t off;
};

SwitchLight LightOf(const char* skin)
{
    const std::string name(skin);
    const CString folder = skins::testing::DefaultSkinFolder(std::wstring(name.begin(), name.end()));
    const skins::testing::Picture on = skins::testing::ReadBmp(folder + L"IDB_BTN_ON.bmp");
    const skins::testing::Picture off = skins::testing::ReadBmp(folder + L"IDB_BTN_OFF.bmp");
    // The first of the four blocks, the normal state.
    const int width = on.width / 4;
    long sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < on.height; ++y)
        for (int x = width / 2; x < width; ++x)
            if (on.At(x, y) != off.At(x, y)) {
                sumX += x;
                sumY += y;
                ++count;
            }
    if (count == 0)
        return {};
    const POINT centre { static_cast<int>(sumX / count), static_cast<int>(sumY / count) };
    return { centre, on.At(centre.x, centre.y), off.At(centre.x, centre.y) };
}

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

// The magnifier starts on; its switch shows that at start, after each click and after each
// change of skin, whatever the new skin's own image for it.
TEST_F(SkinChangeTest, TheMagnifierSwitchShowsItsStateThroughClicksAndSkinChanges)
{
    // The light as the screen shows it, in the switch at the light's place in its image.
    const auto shownLight = [&](const SwitchLight& light) {
        const auto picture = Picture();
        CRect button, frame;
        m_window->GetSkinCtrl(IDC_BTN_ON_OFF)->GetWindowRect(&button);
        m_window->GetWindowRect(&frame);
        const int x = button.left - frame.left + light.centre.x, y = button.top - frame.top + light.centre.y;
        return picture.pixels[size_t(y) * picture.width + x] & 0xFFFFFFu;
    };
    for (size_t i = 0; i < std::size(kSkins); ++i) {
        const char* skin = kSkins[i];
        const char* next = kSkins[(i + 1) % std::size(kSkins)];
        SCOPED_TRACE(std::string(skin) + " -> " + next);
        const SwitchLight light = LightOf(skin), nextLight = LightOf(next);
        ASSERT_NE(light.on, light.off) << "the switch's images show its state by their light";
        ASSERT_NE(nextLight.on, nextLight.off);

        Window& window = Open(skin);
        ASSERT_TRUE(window.m_bMagnifierOn);
        EXPECT_EQ(shownLight(light), light.on) << "at start";
        window.OnBnClickedBtnOnOff();
        EXPECT_EQ(shownLight(light), light.off) << "after a click";
        window.OnBnClickedBtnOnOff();
        EXPECT_EQ(shownLight(light), light.on) << "after a second click";

        // Re-skinned while on, then while off: each time the state, not the skin's image.
        window.ReloadHostSkin();
        EXPECT_EQ(shownLight(light), light.on) << "after a re-skin in the same skin";
        window.OnBnClickedBtnOnOff();
        ChooseSkin(next);
        window.ReloadHostSkin();
        EXPECT_EQ(shownLight(nextLight), nextLight.off) << "after a change of skin while off";
        window.OnBnClickedBtnOnOff();
        ChooseSkin(skin);
        window.ReloadHostSkin();
        EXPECT_EQ(shownLight(light), light.on) << "after a change of skin while on";
        Close();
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
