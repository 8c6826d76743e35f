// The image loaders of one control and the layout written back into ConfigPos.ini.
#include "FixtureDialog.h"
#include "FixtureSkin.h"
#include "ThemeButton.h"
#include "ThemeSlider.h"
#include "ThemeStatic.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using morvel::DialogItem;
using skin::testing::FixtureDialog;
using skin::testing::FixtureSkin;
using skin::testing::ScopedTemplate;
using skin::testing::ScopedUserData;
using skin::testing::SkinReadRecorder;

enum : UINT { kLabelId = 1300, kButtonId, kSecondLabelId, kSliderId };
constexpr const wchar_t* kSection = L"DlgLayout";

// Each test starts with one open dialog of 640 x 480 pixels and a skin of its own. It writes keys
// and images into m_skin, adds controls or calls a loader, and then checks the control's
// properties or what SaveLayout left in ConfigPos.ini.
class LoadersLayoutTest : public morvel::PlatformTest {
protected:
    static constexpr int kTemplate = 30300;

    void SetUp() override
    {
        PlatformTest::SetUp();
        // Without a font a dialog unit is two pixels: the label lies at (10, 20) to (110, 40).
        m_template = std::make_unique<ScopedTemplate>(kTemplate, morvel::DialogRect { 0, 0, 320, 240 },
            std::vector<DialogItem> {
                { L"Label", kLabelId, L"Static", SS_LEFT | WS_VISIBLE, { 5, 10, 50, 10 } },
                { L"Press", kButtonId, L"Button", BS_PUSHBUTTON | WS_VISIBLE, { 100, 10, 40, 14 } },
                { L"Other", kSecondLabelId, L"Static", SS_LEFT | WS_VISIBLE, { 5, 40, 50, 10 } },
                { L"", kSliderId, L"msctls_trackbar32", WS_VISIBLE, { 5, 60, 150, 15 } },
            });
        // The dialog is created from the template's id, so the template has to be registered
        // first. Open also reads g_strThemePath; m_skin is ready by then, because members are
        // built before SetUp runs.
        m_dialog = std::make_unique<FixtureDialog>(kTemplate);
        ASSERT_TRUE(m_dialog->Open(kTemplate, kSection));
    }
    void TearDown() override
    {
        // The dialog's destructor destroys its window, so it goes first, while its template is
        // still registered and the platform is still up.
        m_dialog.reset();
        m_template.reset();
        PlatformTest::TearDown();
    }

    CString PosOf(const CString& key) const
    {
        // Reads the file rather than the dialog's state, so a check sees what was really saved. A
        // key that was never written leaves the value empty, which the menu check relies on.
        CString value;
        CThemeDialog::ReadProfileString(m_skin.Folder() + L"ConfigPos.ini", kSection, key, &value);
        return value;
    }

    ScopedUserData m_userData;
    FixtureSkin m_skin;
    std::unique_ptr<ScopedTemplate> m_template;
    std::unique_ptr<FixtureDialog> m_dialog;
};

TEST_F(LoadersLayoutTest, LoadersReadTheBackImageOnly)
{
    m_skin.SolidBmp(L"back.bmp", 8, 8, RGB(1, 2, 3));
    auto* button = m_dialog->AddButton(kButtonId, L"BtnPlay");
    auto* label = m_dialog->AddStatic(kLabelId, L"StaticTitle");
    ASSERT_TRUE(button && label);
    // A starting value other than the 2 that a loaded image brings, so that both "left alone" and
    // "changed" can be told apart below.
    button->SetBackDrawType(1);

    // No key under the name: nothing changes.
    {
        // Recording starts after the controls were added, so the two reads counted are the
        // loaders' own. The block ends it before the second round of loading.
        SkinReadRecorder recorder;
        m_dialog->LoadButtonBackImage(button, L"BtnPlay");
        m_dialog->LoadStaticBackImage(label, L"StaticTitle");
        ASSERT_EQ(recorder.reads().size(), 2u);
        EXPECT_EQ(recorder.reads()[0], (SkinReadRecorder::Read { L"ConfigImage.ini", kSection, L"BtnPlay(Back)", false }));
        EXPECT_EQ(recorder.reads()[1], (SkinReadRecorder::Read { L"ConfigImage.ini", kSection, L"StaticTitle(Back)", false }));
    }
    EXPECT_EQ(button->GetProperty().nBackDrawType, 1);
    EXPECT_FALSE(label->GetProperty().bmpBack.GetSafeHandle());

    // A relative name is found in the dialog's image folder; other keys are not read.
    m_skin.Image(kSection, L"BtnPlay(Back)", L"back.bmp").Image(kSection, L"StaticTitle(Back)", L"back.bmp");
    // A bait: the key exists in the section, so a loader that read more than the back image would
    // turn the font size into 30.
    m_skin.Value(kSection, L"BtnPlay(FontSize)", 30);
    m_dialog->LoadButtonBackImage(button, L"BtnPlay");
    m_dialog->LoadStaticBackImage(label, L"StaticTitle");
    EXPECT_EQ(button->GetProperty().nBackDrawType, 2);
    EXPECT_TRUE(button->GetProperty().bmpBack.GetSafeHandle());
    EXPECT_NE(button->GetProperty().nFontSize, 30);
    EXPECT_TRUE(label->GetProperty().bmpBack.GetSafeHandle());
}

TEST_F(LoadersLayoutTest, SliderImagesWithOnlyTheThumbPresent)
{
    m_skin.StripBmp(L"thumb.bmp", 10, 16, { RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4) });
    m_skin.Image(kSection, L"Seek(Bar)", L"thumb.bmp");
    CThemeSlider* slider = m_dialog->AddSlider(kSliderId, L"Seek");
    ASSERT_TRUE(slider);
    SkinReadRecorder recorder;
    m_dialog->LoadSliderImages(slider, L"Seek");
    std::vector<std::wstring> keys;
    for (const auto& read : recorder.reads())
        keys.push_back(read.key);
    // The two absent images are still asked for, in this order, and their absence does not stop
    // the thumb from loading. The exact comparison also rules out a read of any other key.
    EXPECT_EQ(keys, (std::vector<std::wstring> { L"Seek(Back)", L"Seek(BackProg)", L"Seek(Bar)" }));
    EXPECT_FALSE(slider->GetProperty().bmpBack.GetSafeHandle());
    EXPECT_FALSE(slider->GetProperty().bmpProg.GetSafeHandle());
    // The strip holds four blocks, and the thumb takes the size of one of them, 10 x 16, not the
    // size of the whole strip.
    EXPECT_EQ(slider->GetThumbSize(), CSize(10, 16));
}

TEST_F(LoadersLayoutTest, SaveLayoutWritesPlainPixels)
{
    m_dialog->MoveWindow(200, 100, 640, 480);
    m_dialog->AddThemeCtrl(kLabelId, L"StaticTitle");
    // Skinned in the per-mille and far-edge forms, saved as what they are now.
    m_skin.Pos(kSection, L"BtnWide(Pos)", 5000000, 20, -20, 48);
    // The position key has to be in the skin before this call, which applies it. In the 640 pixel
    // wide dialog 5000000 comes out as half the width, 320, and -20 as 640 - 20 = 620; 20 and 48
    // are plain pixels.
    m_dialog->AddThemeCtrl(kButtonId, L"BtnWide");
    m_dialog->AddThemeCtrl(kSecondLabelId, L"");
    m_dialog->AddMenu(4000, L"MenuPopup");

    m_dialog->SaveLayout();
    // The saved form is left, top, right, bottom: 200 + 640 = 840 and 100 + 480 = 580.
    EXPECT_EQ(PosOf(L"Dlg(Pos)"), L"200,100,840,580");
    EXPECT_EQ(PosOf(L"StaticTitle(Pos)"), L"10,20,110,40");
    EXPECT_EQ(PosOf(L"BtnWide(Pos)"), L"320,20,620,48");
    EXPECT_EQ(PosOf(L"Static1(Pos)"), L"10,80,110,100");
    EXPECT_EQ(PosOf(L"MenuPopup(Pos)"), L"") << "menus have no place to save";
}

TEST_F(LoadersLayoutTest, SaveLayoutWritesChildDialogsAndPlainWindows)
{
    m_dialog->MoveWindow(200, 100, 640, 480);
    // A child dialog placed by its holder and a top-level one, both with windows.
    FixtureDialog inner(kTemplate);
    ASSERT_TRUE(inner.Open(kTemplate, L"DlgInner"));
    // The flag decides the coordinates that are saved. With it the place is relative to the
    // holder's client area, so screen (250, 150) becomes (50, 50); the dialog named Floating goes
    // without it and keeps its screen coordinates.
    inner.SetChildDialog(TRUE);
    inner.MoveWindow(250, 150, 100, 50);
    m_dialog->AddChildDialog(&inner, L"Inner");
    FixtureDialog floating(kTemplate);
    ASSERT_TRUE(floating.Open(kTemplate, L"DlgFloating"));
    floating.MoveWindow(900, 50, 100, 50);
    m_dialog->AddChildDialog(&floating, L"Floating");
    // A child flagged as placed whose window is gone by the time of saving.
    auto gone = std::make_unique<FixtureDialog>(kTemplate);
    ASSERT_TRUE(gone->Open(kTemplate, L"DlgGone"));
    gone->SetChildDialog(TRUE);
    m_dialog->AddChildDialog(gone.get(), L"Gone");
    // The destructor destroys the window too, so at saving time there is no rectangle to ask for.
    // The fallback gives 10 - 200 = -190, 10 - 100 = -90, 100 - 200 = -100 and 100 - 100 = 0.
    gone.reset();

    // Plain windows: a child of the dialog, and one whose window is gone (its stored values).
    CWnd plain;
    plain.Attach(::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 30, 40, 20, 10, m_dialog->GetSafeHwnd(), nullptr, nullptr, nullptr));
    m_dialog->AddNoneThemeCtrl(&plain, L"Plain");
    m_skin.Pos(kSection, L"Vanished(Pos)", 1, 2, 3, 4);
    CWnd vanished;
    // A live window here would be saved as -200,-100,-195,-95, so the expected 1,2,3,4 cannot come
    // from its real place.
    vanished.Attach(::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr));
    m_dialog->AddNoneThemeCtrl(&vanished, L"Vanished");
    vanished.DestroyWindow();

    m_dialog->SaveLayout();
    EXPECT_EQ(PosOf(L"Inner(Pos)"), L"50,50,150,100");
    EXPECT_EQ(PosOf(L"Floating(Pos)"), L"900,50,1000,100");
    // (10, 10, 100, 100) taken as screen coordinates, then into the client area at (200, 100).
    EXPECT_EQ(PosOf(L"Gone(Pos)"), L"-190,-90,-100,0");
    EXPECT_EQ(PosOf(L"Plain(Pos)"), L"30,40,50,50");
    EXPECT_EQ(PosOf(L"Vanished(Pos)"), L"1,2,3,4");
    // The window is a child of m_dialog, which lives until TearDown, while the CWnd attached to it
    // is local. The window is ended here, before its wrapper goes out of scope.
    plain.DestroyWindow();
}

} // namespace
