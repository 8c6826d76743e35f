// ReloadSkin: the whole dialog skinned again from the current theme folder.
#include "FixtureDialog.h"
#include "FixtureSkin.h"
#include "ThemeButton.h"
#include "ThemeCombo.h"
#include "ThemeEdit.h"
#include "ThemeListCtrl.h"
#include "ThemePicture.h"
#include "ThemeRadio.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using morvel::DialogItem;
using skin::testing::FixtureDialog;
using skin::testing::FixtureSkin;
using skin::testing::ScopedTemplate;
using skin::testing::ScopedUserData;
using skin::testing::SkinReadRecorder;

enum : UINT { kButtonId = 1400, kRadio1Id, kRadio2Id, kEditId, kComboId, kListId, kPictureId };
constexpr const wchar_t* kSection = L"DlgReload";
constexpr const wchar_t* kChildSection = L"DlgReloadChild";

// Only the template is shared. Each test builds its own skins and dialogs as locals, since
// replacing one skin by another under an open dialog is what most of them are about; those dialogs
// are gone before TearDown unregisters the template.
class ReloadSkinTest : public morvel::PlatformTest {
protected:
    static constexpr int kTemplate = 30400;

    void SetUp() override
    {
        PlatformTest::SetUp();
        // The dialog is 400 x 300 pixels, which the layout test at the end counts on. WS_GROUP on
        // the first radio button alone puts both buttons in one group, so checking one can clear
        // the other.
        m_template = std::make_unique<ScopedTemplate>(kTemplate, morvel::DialogRect { 0, 0, 200, 150 },
            std::vector<DialogItem> {
                { L"Press", kButtonId, L"Button", BS_PUSHBUTTON | WS_VISIBLE, { 5, 5, 40, 14 } },
                { L"One", kRadio1Id, L"Button", BS_AUTORADIOBUTTON | WS_GROUP | WS_VISIBLE, { 5, 25, 60, 10 } },
                { L"Two", kRadio2Id, L"Button", BS_AUTORADIOBUTTON | WS_VISIBLE, { 5, 40, 60, 10 } },
                { L"", kEditId, L"Edit", WS_VISIBLE, { 80, 5, 60, 12 } },
                { L"", kComboId, L"ComboBox", CBS_DROPDOWNLIST | WS_VISIBLE, { 80, 25, 60, 40 } },
                { L"", kListId, L"SysListView32", LVS_REPORT | WS_VISIBLE, { 5, 60, 120, 50 } },
                { L"", kPictureId, L"Static", SS_BLACKFRAME | WS_VISIBLE, { 150, 5, 20, 20 } },
            });
    }
    void TearDown() override
    {
        m_template.reset();
        PlatformTest::TearDown();
    }

    ScopedUserData m_userData;
    std::unique_ptr<ScopedTemplate> m_template;
};

TEST_F(ReloadSkinTest, ControlsAreResetThenSkinnedAgain)
{
    // Held by pointer so that this skin can be ended in the middle of the test, before the second
    // one is built; the two never exist together.
    auto first = std::make_unique<FixtureSkin>();
    first->Color(kSection, L"Btn(Back)", 10, 20, 30).Value(kSection, L"Btn(FontSize)", 20).Value(kSection, L"RadioTwo(Check)", 1);
    FixtureDialog dialog(kTemplate);
    ASSERT_TRUE(dialog.Open(kTemplate, kSection));
    auto* button = static_cast<CThemeButton*>(dialog.AddThemeCtrl(kButtonId, L"Btn"));
    auto* one = static_cast<CThemeRadio*>(dialog.AddThemeCtrl(kRadio1Id, L"RadioOne"));
    auto* two = static_cast<CThemeRadio*>(dialog.AddThemeCtrl(kRadio2Id, L"RadioTwo"));
    // Shows that the first skin took effect. Without this, finding the default colour after the
    // reload would prove nothing.
    EXPECT_EQ(button->GetProperty().crBack[0], RGB(10, 20, 30));
    EXPECT_EQ(two->GetCheck(), 1);

    // The program checks the first radio button, which clears the second.
    one->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    PumpUntilIdle();
    // An ASSERT, because the later expectation that the second button is checked has meaning only
    // if it was cleared before the reload.
    ASSERT_EQ(two->GetCheck(), 0);

    // The new skin lost the back colour and keeps the font size and the check.
    first.reset();
    FixtureSkin second;
    second.Value(kSection, L"Btn(FontSize)", 20).Value(kSection, L"RadioTwo(Check)", 1);
    dialog.ReloadSkin();
    PumpUntilIdle();
    // A button that was never skinned supplies the default to compare with, so the test holds no
    // copy of the default colour.
    CThemeButton fresh;
    EXPECT_EQ(button->GetProperty().crBack[0], fresh.GetProperty().crBack[0]) << "a removed key brings back the default";
    // The reset alone would lose this value too; 20 shows that the keys are read again after it.
    EXPECT_EQ(button->GetProperty().nFontSize, 20);
    EXPECT_EQ(button->GetCaption(), L"Press") << "text set at creation is no skin property";
    // "(Check)" sets the second button's state alone: the first, checked by the program, stays.
    EXPECT_EQ(two->GetCheck(), 1);
    EXPECT_EQ(one->GetCheck(), 1);
}

TEST_F(ReloadSkinTest, EditsCombosListControlsAndPicturesAreResetThenSkinnedAgain)
{
    auto first = std::make_unique<FixtureSkin>();
    first->Color(kSection, L"Edit(Back)", 10, 20, 30)
        .Value(kSection, L"Edit(FontSize)", 18)
        .Value(kSection, L"Combo(ListBoxHeight)", 150)
        .Color(kSection, L"List(ItemFrame)", 1, 2, 3)
        .Value(kSection, L"List(ItemHeight)", 26)
        .Value(kSection, L"Picture(FontSize)", 19);
    FixtureDialog dialog(kTemplate);
    ASSERT_TRUE(dialog.Open(kTemplate, kSection));
    auto* edit = static_cast<CThemeEdit*>(dialog.AddThemeCtrl(kEditId, L"Edit"));
    auto* combo = static_cast<CThemeCombo*>(dialog.AddThemeCtrl(kComboId, L"Combo"));
    auto* list = static_cast<CThemeListCtrl*>(dialog.AddThemeCtrl(kListId, L"List"));
    auto* picture = static_cast<CThemePicture*>(dialog.AddThemeCtrl(kPictureId, L"Picture"));
    ASSERT_TRUE(edit && combo && list && picture);
    // These values differ from the defaults that the same getters are compared with after the
    // reload, so the first skin must have been applied.
    EXPECT_EQ(combo->GetListBoxHeight(), 150);
    EXPECT_EQ(list->GetFrameColor(), RGB(1, 2, 3));

    // The new skin keeps the edit's font size and the list's row height and loses the rest.
    first.reset();
    FixtureSkin second;
    second.Value(kSection, L"Edit(FontSize)", 18).Value(kSection, L"List(ItemHeight)", 26);
    // Created after the controls were first skinned, so it holds the reads of ReloadSkin and none
    // from AddThemeCtrl.
    SkinReadRecorder recorder;
    dialog.ReloadSkin();
    PumpUntilIdle();
    // Unskinned controls of each kind, used as the source of the default values below.
    CThemeEdit freshEdit;
    CThemeCombo freshCombo;
    CThemeListCtrl freshList;
    CThemePicture freshPicture;
    EXPECT_EQ(edit->GetBackColor(), freshEdit.GetBackColor());
    EXPECT_EQ(edit->GetFontSize(), 18);
    EXPECT_EQ(combo->GetListBoxHeight(), freshCombo.GetListBoxHeight());
    EXPECT_EQ(list->GetFrameColor(), freshList.GetFrameColor());
    EXPECT_EQ(list->GetItemHeight(), 26);
    EXPECT_EQ(picture->GetProperty().nFontSize, freshPicture.GetProperty().nFontSize);
    // In kind order: the edit (6), the combo box (8), the list control (10), the picture (13).
    std::vector<std::wstring> firstKeys;
    // Each control's position key serves as the mark of its turn. The dialog's own keys are left
    // out by their prefix, and as the lists are compared whole, a control skinned twice would fail
    // the test as well.
    for (const auto& read : recorder.reads())
        if (read.file == L"ConfigPos.ini" && read.key.ends_with(L"(Pos)") && !read.key.starts_with(L"Dlg"))
            firstKeys.push_back(read.key);
    EXPECT_EQ(firstKeys, (std::vector<std::wstring> { L"Edit(Pos)", L"Combo(Pos)", L"List(Pos)", L"Picture(Pos)" }));
}

TEST_F(ReloadSkinTest, ChildDialogsDepthFirstThenTheDialogsOwnKeysLast)
{
    FixtureSkin skin;
    // Both dialogs use the same template and the same control name, Btn. Their reads can be told
    // apart only by section, which is why the child gets one of its own.
    skin.Pos(kSection, L"Inner(Pos)", 0, 40, -1, -1).Value(kChildSection, L"Btn(FontSize)", 9);
    FixtureDialog outer(kTemplate);
    ASSERT_TRUE(outer.Open(kTemplate, kSection));
    outer.AddThemeCtrl(kButtonId, L"Btn");
    FixtureDialog inner(kTemplate);
    ASSERT_TRUE(inner.Open(kTemplate, kChildSection, &outer));
    inner.SetChildDialog(TRUE);
    inner.AddThemeCtrl(kButtonId, L"Btn");
    outer.AddChildDialog(&inner, L"Inner");
    FixtureDialog gone(kTemplate);
    ASSERT_TRUE(gone.Open(kTemplate, L"DlgGone", &outer));
    outer.AddChildDialog(&gone, L"Gone");
    // Only the window goes; the dialog object stays alive and stays registered with the outer
    // dialog.
    gone.DestroyWindow();

    // Changed after the child was added, so the new rectangle can only have come from the reload.
    // GetDlgPos gives it as written, with the far-edge values still negative.
    skin.Pos(kSection, L"Inner(Pos)", 10, 50, -10, -10);
    SkinReadRecorder recorder;
    outer.ReloadSkin();
    EXPECT_EQ(inner.GetDlgPos(), CRect(10, 50, -10, -10));

    // Index of the first read of a section and key prefix.
    const auto& reads = recorder.reads();
    // Gives the number of reads when nothing matches, so a missing read counts as later than any
    // real one. That is why the outcome is compared with the end below. The rfind call at position
    // 0 is a test for a prefix.
    auto first = [&](const std::wstring& section, const std::wstring& prefix) {
        const auto at = std::find_if(reads.begin(), reads.end(),
            [&](const SkinReadRecorder::Read& r) { return r.section == section && r.key.rfind(prefix, 0) == 0; });
        return static_cast<int>(at - reads.begin());
    };
    const int outerButton = first(kSection, L"Btn(");
    const int innerPos = first(kSection, L"Inner(Pos)");
    const int innerButton = first(kChildSection, L"Btn(");
    const int innerOwn = first(kChildSection, L"Dlg(");
    const int outerOwn = first(kSection, L"Dlg(");
    const int end = static_cast<int>(reads.size());
    ASSERT_LT(outerOwn, end);
    ASSERT_LT(innerOwn, end);
    // The chain of comparisons spells out the order: the outer dialog's controls, the child's
    // position, the child's controls, the child's own keys, and the outer dialog's own keys last.
    EXPECT_LT(outerButton, innerPos);
    EXPECT_LT(innerPos, innerButton);
    EXPECT_LT(innerButton, innerOwn);
    EXPECT_LT(innerOwn, outerOwn) << "the child finishes before the holder's own keys";
    EXPECT_EQ(first(kSection, L"Gone(Pos)"), end) << "a child whose window is gone is passed by";
    // The windows belonging to the outer dialog go with it while the child objects still exist.
    // Their destructors then destroy a window only if there still is one.
    outer.DestroyWindow();
}

TEST_F(ReloadSkinTest, PlainWindowsMoveWithTheLayoutTimer)
{
    auto first = std::make_unique<FixtureSkin>();
    // The same rectangle as the window is created with below, 10 + 50 = 60 and 10 + 20 = 30, so
    // the first skin leaves it where it is.
    first->Pos(kSection, L"Plain(Pos)", 10, 10, 60, 30);
    FixtureDialog dialog(kTemplate);
    ASSERT_TRUE(dialog.Open(kTemplate, kSection));
    CWnd plain;
    plain.Attach(::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, dialog.GetSafeHwnd(), nullptr, nullptr, nullptr));
    dialog.AddNoneThemeCtrl(&plain, L"Plain");
    CWnd vanished;
    vanished.Attach(::CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 5, 5, dialog.GetSafeHwnd(), nullptr, nullptr, nullptr));
    dialog.AddNoneThemeCtrl(&vanished, L"Vanished");
    vanished.DestroyWindow();
    // Lets any layout timer started by the set-up run out, so that the move seen later belongs to
    // the reload.
    AdvanceClock(20);

    first.reset();
    FixtureSkin second;
    second.Pos(kSection, L"Plain(Pos)", 5000000, 0, -10, 40);
    SkinReadRecorder recorder;
    dialog.ReloadSkin();
    // An entry whose window is gone is skipped before its key is read, not merely left unmoved.
    for (const auto& read : recorder.reads())
        EXPECT_NE(read.key, L"Vanished(Pos)");
    // ReloadSkin returns with the window still in its old place; code that needs the new one has
    // to let the timer run first.
    EXPECT_EQ(dialog.PlaceOf(plain.GetSafeHwnd()), CRect(10, 10, 60, 30)) << "nothing moves before the timer";
    AdvanceClock(20);
    PumpUntilIdle();
    // In the 400 pixel wide dialog 5000000 gives the middle, 200, and -10 gives 400 - 10 = 390.
    // The top and bottom are plain pixels.
    EXPECT_EQ(dialog.PlaceOf(plain.GetSafeHwnd()), CRect(200, 0, 390, 40));
    plain.DestroyWindow();
}

} // namespace
