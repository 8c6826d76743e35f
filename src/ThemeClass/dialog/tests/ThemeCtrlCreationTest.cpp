// Themed controls in place of template controls: the kind chosen from class and style, the
// default names, what each creator does with the template, and the menu without one.
#include "FixtureDialog.h"
#include "FixtureSkin.h"
#include "ThemeButton.h"
#include "ThemeCheck.h"
#include "ThemeCombo.h"
#include "ThemeCtrlKind.h"
#include "ThemeEdit.h"
#include "ThemeGrid.h"
#include "ThemeGroup.h"
#include "ThemeListBox.h"
#include "ThemeListCtrl.h"
#include "ThemeMenu.h"
#include "ThemePicture.h"
#include "ThemeProgress.h"
#include "ThemeRadio.h"
#include "ThemeScroll.h"
#include "ThemeSlider.h"
#include "ThemeStatic.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using morvel::DialogItem;
using skin::testing::ClassOf;
using skin::testing::FixtureDialog;
using skin::testing::FixtureSkin;
using skin::testing::ScopedTemplate;
using skin::testing::ScopedUserData;

// Each template item carries this, so the visibility checks below tell what the creators did and
// not how the template began.
constexpr DWORD kShown = WS_VISIBLE;
// The value is 15 and SS_BLACKFRAME is 7, so both have the three low bits set. SS_BITMAP (14) and
// SS_ETCHEDFRAME (18) do not, and the table below expects those two to stay plain statics.
constexpr DWORD kEnhMetafile = 0x0F; // SS_ENHMETAFILE

TEST(ThemeCtrlKindTest, ClassAndStyleChooseTheKind)
{
    // One row is a window class name, the style to pass with it and the kind that must come back.
    // No window is created for it.
    struct Case {
        const wchar_t* className;
        DWORD style;
        int kind;
    };
    // Only the self-toggling button types leave the plain button kind: BS_CHECKBOX is 2 and
    // BS_RADIOBUTTON is 4, while BS_AUTOCHECKBOX is 3 and BS_AUTORADIOBUTTON is 9. BS_OWNERDRAW is
    // 11, and 11 & 3 == 3, so it goes with the check boxes. WS_TABSTOP and WS_GROUP sit in the
    // high bits and must not sway the choice. The made-up trackbar class shows that this one name
    // is matched by a part of it.
    const std::vector<Case> cases = {
        { L"Button", BS_PUSHBUTTON, THEME_CTRL_BUTTON },
        { L"Button", BS_DEFPUSHBUTTON, THEME_CTRL_BUTTON },
        { L"Button", BS_CHECKBOX, THEME_CTRL_BUTTON },
        { L"Button", BS_RADIOBUTTON, THEME_CTRL_BUTTON },
        { L"Button", BS_3STATE, THEME_CTRL_BUTTON },
        { L"Button", BS_AUTO3STATE, THEME_CTRL_BUTTON },
        { L"Button", BS_USERBUTTON, THEME_CTRL_BUTTON },
        { L"Button", BS_PUSHBOX, THEME_CTRL_BUTTON },
        { L"Button", BS_AUTOCHECKBOX, THEME_CTRL_CHECK },
        { L"Button", BS_OWNERDRAW, THEME_CTRL_CHECK },
        { L"Button", BS_AUTORADIOBUTTON, THEME_CTRL_RADIO },
        // 7 & 3 == 3, yet the group box test runs first.
        { L"Button", BS_GROUPBOX, THEME_CTRL_GROUP },
        { L"Button", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, THEME_CTRL_CHECK },
        { L"Static", SS_LEFT, THEME_CTRL_STATIC },
        { L"Static", SS_CENTER, THEME_CTRL_STATIC },
        { L"Static", SS_ETCHEDFRAME, THEME_CTRL_STATIC },
        { L"Static", SS_BITMAP, THEME_CTRL_STATIC },
        { L"Static", SS_BLACKFRAME, THEME_CTRL_PICTURE },
        { L"Static", kEnhMetafile, THEME_CTRL_PICTURE },
        { L"Edit", ES_AUTOHSCROLL, THEME_CTRL_EDIT },
        { L"ListBox", 0, THEME_CTRL_LISTBOX },
        { L"ComboBox", CBS_DROPDOWNLIST, THEME_CTRL_COMBO },
        { L"msctls_progress32", 0, THEME_CTRL_PROGRESS },
        { L"msctls_trackbar32", TBS_VERT, THEME_CTRL_SLIDER },
        { L"my_trackbar_of_sorts", 0, THEME_CTRL_SLIDER },
        { L"SysListView32", LVS_REPORT, THEME_CTRL_LISTCTRL },
        // Exact, case-sensitive names; unknown classes are not themed.
        { L"button", BS_PUSHBUTTON, THEME_CTRL_NONE },
        { L"STATIC", SS_LEFT, THEME_CTRL_NONE },
        { L"ButtonX", BS_PUSHBUTTON, THEME_CTRL_NONE },
        { L"ScrollBar", SBS_HORZ, THEME_CTRL_NONE },
        { L"SysHeader32", 0, THEME_CTRL_NONE },
        { L"", 0, THEME_CTRL_NONE },
    };
    // The expectation is not fatal, so one run reports each wrong row, with its class and its
    // style as a decimal number.
    for (const Case& c : cases)
        EXPECT_EQ(ThemeCtrlKindOf(c.className, c.style), c.kind) << std::wstring(c.className) << L" style " << c.style;
}

TEST(ThemeCtrlKindTest, DefaultNamesPerKind)
{
    // The index is the kind's number, so the order here must follow the THEME_CTRL values. Index 0
    // is the kind without a name. A new kind needs its entry here too, or the loop below reads
    // past the end of the vector.
    const std::vector<std::wstring> names = { L"", L"Static3", L"Group3", L"Btn3", L"Check3", L"Radio3", L"Edit3", L"ListBox3", L"Combo3",
        L"Progress3", L"ListCtrl3", L"Slider3", L"Scroll3", L"Picture3", L"Grid3", L"Menu3" };
    for (int kind = 0; kind <= kThemeCtrlKinds; ++kind)
        EXPECT_EQ(ThemeCtrlDefaultName(kind, 3), names[kind]);
    // The table ends at index 15, so 16 is the first number past the known kinds. It gives an
    // empty name rather than a bare number.
    EXPECT_EQ(ThemeCtrlDefaultName(16, 0), L"");
}

// Ids run upward from 1100 in this order, so kPictureId is 1115. kMissingId is set apart by hand
// and must stay out of the template, as one test needs an id that no control has.
enum : UINT {
    kLabelId = 1100,
    kGroupId,
    kButtonId,
    kCheckId,
    kRadioId,
    kProgressId,
    kScrollBarId,
    kButton2Id,
    kButton3Id,
    kButton4Id,
    kSliderId,
    kListBoxId,
    kEditId,
    kComboId,
    kListCtrlId,
    kPictureId,
    kMissingId = 1999,
};

// Registers one template with a control of each sort before a test and removes it afterwards. The
// tests open their own dialogs on it and swap single controls, so what one test replaces is whole
// again in the next.
class ThemeCtrlCreationTest : public morvel::PlatformTest {
protected:
    // The tests give this id both to the FixtureDialog constructor and to Open, and it must be the
    // id the template is registered under in SetUp.
    static constexpr int kTemplate = 30100;

    void SetUp() override
    {
        PlatformTest::SetUp();
        // Made here and not in a member initializer, so that it starts after the base SetUp and
        // can end before the base TearDown. Several items carry text or styles only to show
        // whether a creator takes them over: the list view's LVS_SINGLESEL, the edit's text, the
        // check box's BS_LEFTTEXT.
        m_template = std::make_unique<ScopedTemplate>(kTemplate, morvel::DialogRect { 10, 10, 300, 200 },
            std::vector<DialogItem> {
                { L"Label text", kLabelId, L"Static", SS_LEFT | kShown, { 5, 5, 60, 10 } },
                { L"Group text", kGroupId, L"Button", BS_GROUPBOX | kShown, { 5, 20, 100, 60 } },
                { L"Press", kButtonId, L"Button", BS_PUSHBUTTON | WS_TABSTOP | kShown, { 110, 5, 40, 14 } },
                { L"Check it", kCheckId, L"Button", BS_AUTOCHECKBOX | BS_LEFTTEXT | kShown, { 110, 25, 60, 10 } },
                { L"Pick", kRadioId, L"Button", BS_AUTORADIOBUTTON | WS_GROUP | kShown, { 110, 40, 60, 10 } },
                { L"", kProgressId, L"msctls_progress32", kShown, { 5, 90, 100, 8 } },
                { L"", kScrollBarId, L"ScrollBar", SBS_HORZ | kShown, { 5, 105, 100, 8 } },
                { L"Two", kButton2Id, L"Button", BS_PUSHBUTTON | kShown, { 160, 5, 40, 14 } },
                { L"Three", kButton3Id, L"Button", BS_PUSHBUTTON | kShown, { 160, 25, 40, 14 } },
                { L"Four", kButton4Id, L"Button", BS_PUSHBUTTON | kShown, { 160, 45, 40, 14 } },
                { L"", kSliderId, L"msctls_trackbar32", TBS_VERT | kShown, { 220, 5, 12, 80 } },
                { L"Not taken", kListBoxId, L"ListBox", kShown, { 240, 5, 50, 60 } },
                { L"Edit text", kEditId, L"Edit", ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP | kShown, { 5, 120, 100, 12 } },
                { L"", kComboId, L"ComboBox", CBS_DROPDOWNLIST | WS_TABSTOP | kShown, { 110, 120, 80, 60 }, 0,
                    { L"Front", L"Rear", L"Both" } },
                { L"", kListCtrlId, L"SysListView32", LVS_REPORT | LVS_SINGLESEL | kShown, { 5, 140, 140, 50 } },
                { L"Frame text", kPictureId, L"Static", SS_BLACKFRAME | kShown, { 200, 120, 40, 30 } },
            });
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the template goes while the base fixture is still up.
        // Left to the destructor, it would go only after the base TearDown.
        m_template.reset();
        PlatformTest::TearDown();
    }

    std::unique_ptr<ScopedTemplate> m_template;
    // Declared before m_skin, so it is constructed first and destroyed last, and the skin fixture
    // lives wholly within it. Both outlast TearDown.
    ScopedUserData m_userData;
    FixtureSkin m_skin;
};

// Swaps ten controls one after another in the same dialog, so each step also runs beside the
// controls already themed. The combo, slider and scroll bar are left to later tests because their
// templates survive.
TEST_F(ThemeCtrlCreationTest, EachKindTakesThePlaceOfItsTemplate)
{
    FixtureDialog dialog(kTemplate);
    ASSERT_TRUE(dialog.Open(kTemplate, L"DlgFixture"));
    struct Case {
        UINT id;
        int kind;
        const CRuntimeClass* themed;
        // Serves twice, as the label of a failing case and as the expected default name. Each ends
        // in 0 because the control is the first of its kind in this dialog.
        const char* name;
    };
    const std::vector<Case> cases = {
        { kLabelId, THEME_CTRL_STATIC, RUNTIME_CLASS(CThemeStatic), "Static0" },
        { kGroupId, THEME_CTRL_GROUP, RUNTIME_CLASS(CThemeGroup), "Group0" },
        { kButtonId, THEME_CTRL_BUTTON, RUNTIME_CLASS(CThemeButton), "Btn0" },
        { kCheckId, THEME_CTRL_CHECK, RUNTIME_CLASS(CThemeCheck), "Check0" },
        { kRadioId, THEME_CTRL_RADIO, RUNTIME_CLASS(CThemeRadio), "Radio0" },
        { kProgressId, THEME_CTRL_PROGRESS, RUNTIME_CLASS(CThemeProgress), "Progress0" },
        { kListBoxId, THEME_CTRL_LISTBOX, RUNTIME_CLASS(CThemeListBox), "ListBox0" },
        { kEditId, THEME_CTRL_EDIT, RUNTIME_CLASS(CThemeEdit), "Edit0" },
        { kListCtrlId, THEME_CTRL_LISTCTRL, RUNTIME_CLASS(CThemeListCtrl), "ListCtrl0" },
        { kPictureId, THEME_CTRL_PICTURE, RUNTIME_CLASS(CThemePicture), "Picture0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be fetched before the control is added: the new control has the same id, so a later
        // lookup could no longer give the old handle.
        HWND templ = ::GetDlgItem(dialog.GetSafeHwnd(), c.id);
        ASSERT_TRUE(templ);
        // Measured now because the template window is gone after the next call.
        const CRect place = dialog.PlaceOf(templ);
        // No row expects -1, so an output the call never wrote cannot pass for a kind.
        int kind = -1;
        CWnd* control = dialog.AddThemeCtrlByClass(c.id, &kind, L"");
        ASSERT_TRUE(control);
        EXPECT_EQ(kind, c.kind);
        EXPECT_TRUE(control->IsKindOf(c.themed));
        EXPECT_EQ(control->GetDlgCtrlID(), static_cast<int>(c.id));
        EXPECT_EQ(dialog.PlaceOf(control->GetSafeHwnd()), place);
        EXPECT_TRUE(control->IsWindowVisible());
        // Every one of these destroys its template: the themed control is the only child left.
        EXPECT_FALSE(::IsWindow(templ));
        EXPECT_EQ(dialog.ChildrenWithId(c.id), std::vector<HWND> { control->GetSafeHwnd() });
        // The size is a fatal check because the next lines index element 0. It also shows that a
        // control is listed under its own kind and listed once.
        ASSERT_EQ(dialog.OwnedCtrls(c.kind).size(), 1u);
        EXPECT_EQ(dialog.OwnedCtrls(c.kind)[0]->GetWnd(), control);
        EXPECT_EQ(dialog.OwnedCtrls(c.kind)[0]->GetName(), CString(c.name));
    }
    // static_cast checks nothing at run time, so these lines lean on the IsKindOf checks in the
    // loop. A case dropped from the table would leave its list empty here and the [0] invalid.
    auto* label = static_cast<CThemeStatic*>(dialog.OwnedCtrls(THEME_CTRL_STATIC)[0]->GetWnd());
    auto* group = static_cast<CThemeGroup*>(dialog.OwnedCtrls(THEME_CTRL_GROUP)[0]->GetWnd());
    auto* button = static_cast<CThemeButton*>(dialog.OwnedCtrls(THEME_CTRL_BUTTON)[0]->GetWnd());
    auto* check = static_cast<CThemeCheck*>(dialog.OwnedCtrls(THEME_CTRL_CHECK)[0]->GetWnd());
    auto* radio = static_cast<CThemeRadio*>(dialog.OwnedCtrls(THEME_CTRL_RADIO)[0]->GetWnd());
    EXPECT_EQ(label->GetCaption(), L"Label text");
    EXPECT_EQ(group->GetCaption(), L"Group text");
    EXPECT_EQ(button->GetCaption(), L"Press");
    EXPECT_EQ(check->GetCaption(), L"Check it");
    EXPECT_EQ(radio->GetCaption(), L"Pick");
    // Check boxes and radio buttons keep the template's own style bits beside their own.
    EXPECT_EQ(check->GetStyle() & (BS_LEFTTEXT | WS_TABSTOP), static_cast<DWORD>(BS_LEFTTEXT | WS_TABSTOP));
    // The template gave this radio button WS_GROUP, so finding it here means it was carried over.
    // In the check box above, BS_LEFTTEXT comes from the template too, but WS_TABSTOP is not in
    // its item and so is added by the creator.
    EXPECT_EQ(radio->GetStyle() & WS_GROUP, static_cast<DWORD>(WS_GROUP));
    // The others take the fixed style only.
    EXPECT_EQ(label->GetStyle() & (WS_CHILD | WS_VISIBLE | WS_TABSTOP), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP));

    // An edit keeps the template's style, which reaches its inner edit, but not its text.
    auto* edit = static_cast<CThemeEdit*>(dialog.OwnedCtrls(THEME_CTRL_EDIT)[0]->GetWnd());
    EXPECT_EQ(edit->GetStyle() & (ES_PASSWORD | WS_TABSTOP), static_cast<DWORD>(ES_PASSWORD | WS_TABSTOP));
    // Fatal, since the next line goes through the pointer.
    ASSERT_TRUE(edit->GetInnerEdit());
    EXPECT_TRUE(edit->GetInnerEdit()->GetStyle() & ES_PASSWORD);
    // The template item does have a text, "Edit text", so an empty result proves that it was not
    // copied.
    CString editText;
    edit->GetText(editText);
    EXPECT_TRUE(editText.IsEmpty());
    // A list control is a bordered owner-drawn report list, whatever the template said.
    auto* list = static_cast<CThemeListCtrl*>(dialog.OwnedCtrls(THEME_CTRL_LISTCTRL)[0]->GetWnd());
    // LVS_SINGLESEL is in the mask but not in the expected value. The template sets it, so its
    // absence shows that the template's style was dropped and not merely added to.
    EXPECT_EQ(list->GetStyle() & (WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SINGLESEL),
        static_cast<DWORD>(WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED));
    // A picture takes the frame's text as its caption, not its frame style.
    auto* picture = static_cast<CThemePicture*>(dialog.OwnedCtrls(THEME_CTRL_PICTURE)[0]->GetWnd());
    EXPECT_EQ(picture->GetCaption(), L"Frame text");
    // SS_BLACKFRAME is 7, so a zero result needs all three low bits clear, not just a different
    // frame type.
    EXPECT_EQ(picture->GetStyle() & SS_BLACKFRAME, 0u);
}

TEST_F(ThemeCtrlCreationTest, ComboTakesTextAndItemsInOrderAndKeepsItsTemplateHidden)
{
    FixtureDialog dialog(kTemplate);
    ASSERT_TRUE(dialog.Open(kTemplate, L"DlgFixture"));
    // Taken before the swap, because afterwards two children answer to this id.
    HWND templ = ::GetDlgItem(dialog.GetSafeHwnd(), kComboId);
    ASSERT_TRUE(templ);
    // A drop-down list shows its selected item as its text.
    ::SendMessageW(templ, CB_SETCURSEL, 1, 0);
    const CRect place = dialog.PlaceOf(templ);
    int kind = -1;
    auto* combo = static_cast<CThemeCombo*>(dialog.AddThemeCtrlByClass(kComboId, &kind, L""));
    ASSERT_TRUE(combo);
    EXPECT_EQ(kind, THEME_CTRL_COMBO);
    EXPECT_TRUE(combo->IsKindOf(RUNTIME_CLASS(CThemeCombo)));
    EXPECT_EQ(combo->GetName(), L"Combo0");
    // Where the template stood, as high as its own edit part.
    const CRect at = dialog.PlaceOf(combo->GetSafeHwnd());
    EXPECT_EQ(at.TopLeft(), place.TopLeft());
    EXPECT_EQ(at.Width(), place.Width());
    // Only the width is compared with the template. The height follows the control's own edit
    // part.
    EXPECT_EQ(at.Height(), combo->GetEditPartHeight());
    // Fatal, so the loop below asks for indexes 0 to 2 only when they exist.
    ASSERT_EQ(combo->GetCount(), 3);
    const wchar_t* items[] = { L"Front", L"Rear", L"Both" };
    for (int i = 0; i < 3; ++i) {
        CString item;
        combo->GetLBText(i, item);
        EXPECT_EQ(item, items[i]);
    }
    // The template's text but not its selection, and its type: a drop-down list reads only.
    CString text;
    // The selection sent above was index 1, which is "Rear" in the list. That string arrives as
    // text alone: the themed combo has no selected index, so GetCurSel gives CB_ERR although the
    // same string is among its items.
    combo->GetText(text);
    EXPECT_EQ(text, L"Rear");
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    // CBS_DROPDOWNLIST is 3, two bits, so the masked value is compared in full. CBS_DROPDOWN is 2
    // and would pass a mere test for nonzero.
    EXPECT_EQ(combo->GetStyle() & CBS_DROPDOWNLIST, static_cast<DWORD>(CBS_DROPDOWNLIST));
    EXPECT_TRUE(combo->GetEdit()->GetInnerEdit()->GetStyle() & ES_READONLY);
    const std::vector<HWND> withId = dialog.ChildrenWithId(kComboId);
    ASSERT_EQ(withId.size(), 2u);
    // The order of the two children is left open, so the template is searched for by handle. The
    // new control is the other one, and a lookup by id has two candidates from here on.
    EXPECT_NE(std::find(withId.begin(), withId.end(), templ), withId.end());
    EXPECT_EQ(ClassOf(templ), L"ComboBox");
    EXPECT_FALSE(::IsWindowVisible(templ));
}

TEST_F(ThemeCtrlCreationTest, SlidersAndScrollBarsKeepTheirTemplateHidden)
{
    FixtureDialog dialog(kTemplate);
    ASSERT_TRUE(dialog.Open(kTemplate, L"DlgFixture"));
    struct Case {
        const char* what;
        UINT id;
        // A callable, because the two controls have different entry points: choosing by class
        // gives no themed kind for a scroll bar, so that one needs AddScroll. The lambdas hold the
        // dialog by reference and are called while it is open.
        std::function<CWnd*()> create;
        const CRuntimeClass* themed;
        const wchar_t* templateClass;
        DWORD templateBits;
    };
    // The slider row passes nullptr for the kind, so this call also covers a caller that does not
    // want it back.
    const std::vector<Case> cases = {
        { "slider by class", kSliderId, [&] { return dialog.AddThemeCtrlByClass(kSliderId, nullptr, L""); }, RUNTIME_CLASS(CThemeSlider),
            L"msctls_trackbar32", TBS_VERT },
        { "scroll bar by its creator", kScrollBarId, [&] { return dialog.AddScroll(kScrollBarId, L""); }, RUNTIME_CLASS(CThemeScroll),
            L"ScrollBar", SBS_HORZ },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND templ = ::GetDlgItem(dialog.GetSafeHwnd(), c.id);
        // Read before the creator runs, so the place compared below is the template's own, before
        // it is hidden.
        const CRect place = dialog.PlaceOf(templ);
        CWnd* control = c.create();
        ASSERT_TRUE(control);
        EXPECT_TRUE(control->IsKindOf(c.themed));
        EXPECT_EQ(dialog.PlaceOf(control->GetSafeHwnd()), place);
        EXPECT_EQ(control->GetStyle() & c.templateBits, c.templateBits) << "the template's style bits are kept";
        // Two children with the id now: the themed control and the hidden template.
        const std::vector<HWND> withId = dialog.ChildrenWithId(c.id);
        ASSERT_EQ(withId.size(), 2u);
        EXPECT_NE(std::find(withId.begin(), withId.end(), templ), withId.end());
        EXPECT_EQ(ClassOf(templ), c.templateClass);
        EXPECT_FALSE(::IsWindowVisible(templ));
    }
    // Goes beyond the style bit checked in the loop: the slider must also act on it. Both default
    // names end in 0 because sliders and scroll bars are numbered apart.
    EXPECT_TRUE(static_cast<CThemeSlider*>(dialog.OwnedCtrls(THEME_CTRL_SLIDER)[0]->GetWnd())->IsVertical()) << "TBS_VERT kept";
    EXPECT_EQ(dialog.OwnedCtrls(THEME_CTRL_SLIDER)[0]->GetName(), L"Slider0");
    EXPECT_EQ(dialog.OwnedCtrls(THEME_CTRL_SCROLL)[0]->GetName(), L"Scroll0");
}

// A slider built from a middle, a left and a right name, each with a background and a progress
// image, and placed by the arguments of the call.
TEST_F(ThemeCtrlCreationTest, SliderWithThreeImagePairs)
{
    m_skin.SolidBmp(L"mid.bmp", 8, 6, RGB(0, 0, 200));
    m_skin.SolidBmp(L"midprog.bmp", 8, 6, RGB(0, 200, 0));
    m_skin.SolidBmp(L"left.bmp", 4, 6, RGB(200, 0, 0));
    m_skin.SolidBmp(L"right.bmp", 4, 6, RGB(200, 200, 0));
    // Two of the six images, MergeL(BackProg) and MergeR(Back), are left out on purpose to see a
    // gap on either side. Merge(Pos) is there to be ignored: it must not show up among the reads,
    // and the place must come from the call.
    m_skin.Image(L"DlgFixture", L"Merge(Back)", L"mid.bmp")
        .Image(L"DlgFixture", L"Merge(BackProg)", L"midprog.bmp")
        .Image(L"DlgFixture", L"MergeL(Back)", L"left.bmp")
        .Image(L"DlgFixture", L"MergeR(BackProg)", L"right.bmp")
        .Pos(L"DlgFixture", L"Merge(Pos)", 1, 2, 3, 4);
    FixtureDialog dialog(kTemplate);
    ASSERT_TRUE(dialog.Open(kTemplate, L"DlgFixture"));
    // Starts after Open, so what the dialog reads for itself stays out of the list compared below.
    skin::testing::SkinReadRecorder recorder;
    // Half the width plus 10 from the left, 40 short of the bottom, to the right edge.
    auto* slider = static_cast<CThemeSlider*>(dialog.AddThemeCtrlEx(kSliderId, L"MergeL", L"Merge", L"MergeR", 5000010, -40, 10000000, -20));
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->GetName(), L"Merge");
    // The slider keeps the coordinates as they were passed, not the pixels worked out from them.
    // The next check is the one for pixels.
    EXPECT_EQ(slider->GetSkinRect(), CRect(5000010, -40, 10000000, -20));
    // The client area is 600 x 400. 5000010 is half of 600 plus 10, so 310; -40 is 400 - 40, so
    // 360; 10000000 is the full width, 600; -20 is 400 - 20, so 380.
    EXPECT_EQ(dialog.PlaceOf(slider->GetSafeHwnd()), CRect(310, 360, 600, 380));
    std::vector<std::wstring> keys;
    for (const auto& read : recorder.reads())
        keys.push_back(read.file + L" " + read.key);
    // The whole list is compared, so order counts: the middle name first, then left, then right,
    // each with Back before BackProg. The two missing images are still asked for, and nothing else
    // is read.
    EXPECT_EQ(keys, (std::vector<std::wstring> { L"ConfigImage.ini Merge(Back)", L"ConfigImage.ini Merge(BackProg)",
                        L"ConfigImage.ini MergeL(Back)", L"ConfigImage.ini MergeL(BackProg)", L"ConfigImage.ini MergeR(Back)",
                        L"ConfigImage.ini MergeR(BackProg)" }));
    // Four handles are set and two stay empty, in line with the entries written above. A missing
    // image leaves its own slot empty and does not borrow from the other side or the middle.
    const auto& p = slider->GetProperty();
    EXPECT_TRUE(p.bmpBack.GetSafeHandle());
    EXPECT_TRUE(p.bmpProg.GetSafeHandle());
    EXPECT_TRUE(p.bmpBackLeft.GetSafeHandle());
    EXPECT_FALSE(p.bmpProgLeft.GetSafeHandle());
    EXPECT_FALSE(p.bmpBackRight.GetSafeHandle());
    EXPECT_TRUE(p.bmpProgRight.GetSafeHandle());

    // Not a track bar: created as its kind, nothing read, not placed.
    recorder.Clear();
    // Taken first, as the template button does not outlive the call.
    const CRect buttonPlace = dialog.PlaceOf(::GetDlgItem(dialog.GetSafeHwnd(), kButtonId));
    CWnd* button = dialog.AddThemeCtrlEx(kButtonId, L"MergeL", L"Merge", L"MergeR", 5000010, -40, 10000000, -20);
    ASSERT_TRUE(button && button->IsKindOf(RUNTIME_CLASS(CThemeButton)));
    EXPECT_TRUE(recorder.reads().empty());
    EXPECT_EQ(dialog.PlaceOf(button->GetSafeHwnd()), buttonPlace);
}

// A grid has no template class of its own in this dialog, so the list box stands in and gives up
// its place and id.
TEST_F(ThemeCtrlCreationTest, GridsTakeTheTemplatesPlaceAndTellListViewsApart)
{
    FixtureDialog dialog(kTemplate);
    ASSERT_TRUE(dialog.Open(kTemplate, L"DlgFixture"));
    const CRect place = dialog.PlaceOf(::GetDlgItem(dialog.GetSafeHwnd(), kListBoxId));
    CThemeGrid* grid = dialog.AddGrid(kListBoxId, L"");
    ASSERT_TRUE(grid && grid->GetSafeHwnd());
    EXPECT_EQ(grid->GetName(), L"Grid0");
    EXPECT_EQ(ClassOf(grid->GetSafeHwnd()), L"MFCGridCtrl");
    EXPECT_EQ(dialog.PlaceOf(grid->GetSafeHwnd()), place);
    // WS_BORDER and WS_TABSTOP are not in the list box item, so they come from the grid's creator.
    EXPECT_EQ(grid->GetStyle() & (WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP));
    EXPECT_EQ(grid->GetRowCount(), 0);
    EXPECT_FALSE(grid->GetListViewNotify()) << "a list box is no list view";
    // One child with the id is left, so the grid removes its template, unlike the slider and the
    // combo.
    EXPECT_EQ(dialog.ChildrenWithId(kListBoxId), std::vector<HWND> { grid->GetSafeHwnd() });
}

TEST_F(ThemeCtrlCreationTest, NoTemplateOrNoThemedClassCreatesNothing)
{
    FixtureDialog dialog(kTemplate);
    ASSERT_TRUE(dialog.Open(kTemplate, L"DlgFixture"));

    // Starts at -1 to show that the kind is written even when nothing is created.
    int kind = -1;
    EXPECT_EQ(dialog.AddThemeCtrlByClass(kMissingId, &kind, L"Ghost"), nullptr);
    EXPECT_EQ(kind, THEME_CTRL_NONE);
    // The message names the id asked for, which is kMissingId. The full trace is printed on
    // failure, as a bare "not found" would tell little.
    EXPECT_NE(traceText().find(L"*ERR* no template control 1999"), std::wstring::npos) << traceText();
    EXPECT_EQ(dialog.AddButton(kMissingId, L"Ghost"), nullptr);
    EXPECT_EQ(dialog.AddThemeCtrl(kMissingId, L"Ghost"), nullptr);
    // Three failed calls must leave no entry behind, even though one of them was AddButton, which
    // knows its kind without looking at a template.
    EXPECT_TRUE(dialog.OwnedCtrls(THEME_CTRL_BUTTON).empty());

    // A scroll bar template is no themed kind: it stays as it was, visible.
    HWND scrollBar = ::GetDlgItem(dialog.GetSafeHwnd(), kScrollBarId);
    // Set back to -1, because the first call has already left THEME_CTRL_NONE here and the next
    // check would otherwise prove nothing.
    kind = -1;
    EXPECT_EQ(dialog.AddThemeCtrlByClass(kScrollBarId, &kind, L""), nullptr);
    EXPECT_EQ(kind, THEME_CTRL_NONE);
    EXPECT_EQ(dialog.AddThemeCtrl(kScrollBarId, L""), nullptr);
    EXPECT_TRUE(::IsWindow(scrollBar));
    EXPECT_TRUE(::IsWindowVisible(scrollBar));
    // Starts at 1 since kind 0 has no controls. It covers the missing id and the scroll bar
    // together.
    for (int k = 1; k <= kThemeCtrlKinds; ++k)
        EXPECT_TRUE(dialog.OwnedCtrls(k).empty()) << k;
}

TEST_F(ThemeCtrlCreationTest, DefaultNamesCountPerDialogAndPerKind)
{
    FixtureDialog first(kTemplate);
    ASSERT_TRUE(first.Open(kTemplate, L"DlgFixture"));
    EXPECT_EQ(first.AddButton(kButtonId, L"")->GetName(), L"Btn0");
    // A named button still counts, and a label does not.
    EXPECT_EQ(first.AddButton(kButton2Id, L"BtnPlay")->GetName(), L"BtnPlay");
    EXPECT_EQ(first.AddStatic(kLabelId, L"")->GetName(), L"Static0");
    // The number is how many buttons the dialog already has, not how many default names were
    // given: Btn0 and BtnPlay came before, so this one is Btn2 and no Btn1 exists. The label in
    // between has its own count.
    EXPECT_EQ(first.AddButton(kButton3Id, L"")->GetName(), L"Btn2");
    // The caller's name is not changed by a default given to the control.
    CString empty;
    EXPECT_EQ(first.AddButton(kButton4Id, empty)->GetName(), L"Btn3");
    EXPECT_TRUE(empty.IsEmpty());

    // Opened while the first dialog and its four buttons are still there, so Btn0 below shows that
    // the count belongs to the dialog and not to the process.
    FixtureDialog second(kTemplate);
    ASSERT_TRUE(second.Open(kTemplate, L"DlgFixture"));
    EXPECT_EQ(second.AddButton(kButton2Id, L"")->GetName(), L"Btn0");
}

TEST_F(ThemeCtrlCreationTest, ToggleButtonsComeOnlyFromTheToggleVariant)
{
    FixtureDialog dialog(kTemplate);
    ASSERT_TRUE(dialog.Open(kTemplate, L"DlgFixture"));
    int kind = 0;
    // Both buttons come from BS_PUSHBUTTON items, so the last argument alone makes the difference
    // between them.
    auto* toggling = static_cast<CThemeButton*>(dialog.AddThemeCtrlByClassEx(kButtonId, &kind, L"", TRUE));
    ASSERT_TRUE(toggling);
    EXPECT_EQ(kind, THEME_CTRL_BUTTON);
    EXPECT_TRUE(toggling->IsToggled());
    auto* plain = static_cast<CThemeButton*>(dialog.AddThemeCtrlByClass(kButton2Id, &kind, L""));
    EXPECT_FALSE(plain->IsToggled());
    // The flag means nothing to other kinds.
    EXPECT_TRUE(dialog.AddThemeCtrlByClassEx(kCheckId, &kind, L"", TRUE)->IsKindOf(RUNTIME_CLASS(CThemeCheck)));
    EXPECT_EQ(kind, THEME_CTRL_CHECK);
}

TEST_F(ThemeCtrlCreationTest, MenuIsAHiddenTenByTenChildWithoutTemplate)
{
    FixtureDialog dialog(kTemplate);
    ASSERT_TRUE(dialog.Open(kTemplate, L"DlgFixture"));
    // The id is free of any template item, and the call must succeed all the same. This is the
    // reverse of the creators above, which return null without one.
    CThemeMenu* menu = dialog.AddMenu(4321, L"");
    ASSERT_TRUE(menu && menu->GetSafeHwnd());
    EXPECT_EQ(menu->GetName(), L"Menu0");
    EXPECT_EQ(menu->GetDlgCtrlID(), 4321);
    EXPECT_FALSE(menu->IsWindowVisible());
    EXPECT_EQ(dialog.PlaceOf(menu->GetSafeHwnd()), CRect(0, 0, 10, 10));
    // WS_VISIBLE is in the mask but not expected, so the menu's own bit must be clear.
    // IsWindowVisible alone would not show that, as it is also false under a hidden parent.
    EXPECT_EQ(menu->GetStyle() & (WS_CHILD | WS_TABSTOP | WS_VISIBLE), static_cast<DWORD>(WS_CHILD | WS_TABSTOP));
    // The template's controls are untouched.
    EXPECT_TRUE(::IsWindow(::GetDlgItem(dialog.GetSafeHwnd(), kButtonId)));
    EXPECT_EQ(dialog.AddMenu(4322, L"MenuMore")->GetName(), L"MenuMore");
    // The second menu does not replace the first, and a given name changes nothing about being
    // listed.
    EXPECT_EQ(dialog.OwnedCtrls(THEME_CTRL_MENU).size(), 2u);
}

TEST_F(ThemeCtrlCreationTest, ControlsGoWithTheDialog)
{
    // On the heap, so that the window and the object can end in two separate steps.
    auto dialog = std::make_unique<FixtureDialog>(kTemplate);
    ASSERT_TRUE(dialog->Open(kTemplate, L"DlgFixture"));
    // The raw handles are kept rather than the control pointers, since IsWindow can still be asked
    // about a handle after its window is gone.
    HWND button = dialog->AddThemeCtrl(kButtonId, L"")->GetSafeHwnd();
    HWND check = dialog->AddThemeCtrl(kCheckId, L"")->GetSafeHwnd();
    dialog->DestroyWindow();
    EXPECT_FALSE(::IsWindow(button));
    EXPECT_FALSE(::IsWindow(check));
    // The lists are emptied when the window is destroyed and do not wait for the dialog object,
    // which is still alive here.
    EXPECT_TRUE(dialog->OwnedCtrls(THEME_CTRL_BUTTON).empty());
    // The destructor runs with the window gone and the button list already empty, the state in
    // which a dialog closed earlier is deleted.
    dialog.reset();
}

} // namespace
