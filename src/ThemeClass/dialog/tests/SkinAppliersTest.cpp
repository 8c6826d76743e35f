// The skin appliers: the exact keys each kind reads, in order and from which file, and which
// value wins where keys meet; NULL controls, empty names and missing skins.
#include "FixtureDialog.h"
#include "FixtureSkin.h"
#include "ThemeButton.h"
#include "ThemeCheck.h"
#include "ThemeCombo.h"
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
#include "ThemeSkinKey.h"
#include "ThemeStatic.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using morvel::DialogItem;
using skin::testing::FixtureDialog;
using skin::testing::FixtureSkin;
using skin::testing::ScopedTemplate;
using skin::testing::ScopedUserData;
using skin::testing::SkinReadRecorder;

// (file, property) in reading order, as the skin files hold them.
using KeyList = std::vector<std::pair<std::wstring, std::wstring>>;
// These names are compared as whole strings with what SkinFileName() returns and with the file the
// recorder notes, so their spelling must match exactly. They stand above the key lists because
// globals of one file are built in order of definition. A list placed higher would copy strings
// that do not exist yet.
const std::wstring P = L"ConfigPos.ini";
const std::wstring T = L"ConfigText.ini";
const std::wstring C = L"ConfigColor.ini";
const std::wstring V = L"ConfigValue.ini";
const std::wstring I = L"ConfigImage.ini";

// The order here is part of the expectation, since the lists are compared as sequences. "(Back)"
// appears twice: the pair with the file tells the colour in ConfigColor.ini from the image in
// ConfigImage.ini.
const KeyList kButtonKeys = { { P, L"(Pos)" }, { P, L"(CaptionArea)" }, { T, L"(Caption)" }, { T, L"(ToolTip)" }, { C, L"(Back)" },
    { C, L"(Outline)" }, { C, L"(OutlineLT)" }, { C, L"(OutlineRB)" }, { C, L"(Font)" }, { C, L"(FontHover)" }, { C, L"(FontPressed)" },
    { C, L"(FontDisabled)" }, { C, L"(Shadow)" }, { C, L"(ShadowHover)" }, { C, L"(ShadowPressed)" }, { C, L"(ShadowDisabled)" },
    { V, L"(FontSize)" }, { V, L"(AlignFormat)" }, { V, L"(FontBold)" }, { V, L"(BackDrawType)" }, { V, L"(BackImageFillType)" },
    { V, L"(BackImageAlignFormat)" }, { V, L"(BackImageBlockCount)" }, { V, L"(EdgeRoundValue)" }, { V, L"(OutlineThick)" },
    { V, L"(Visible)" }, { I, L"(Back)" } };

// The button's keys with the mark's added: its colour after the shadows, its three values before
// "(Visible)" and its image at the end. Check boxes and radio buttons are both held to this list,
// so a key added for one must be read by the other as well.
const KeyList kCheckKeys = { { P, L"(Pos)" }, { P, L"(CaptionArea)" }, { T, L"(Caption)" }, { T, L"(ToolTip)" }, { C, L"(Back)" },
    { C, L"(Outline)" }, { C, L"(OutlineLT)" }, { C, L"(OutlineRB)" }, { C, L"(Font)" }, { C, L"(FontHover)" }, { C, L"(FontPressed)" },
    { C, L"(FontDisabled)" }, { C, L"(Shadow)" }, { C, L"(ShadowHover)" }, { C, L"(ShadowPressed)" }, { C, L"(ShadowDisabled)" },
    { C, L"(Mark)" }, { V, L"(FontSize)" }, { V, L"(AlignFormat)" }, { V, L"(FontBold)" }, { V, L"(BackDrawType)" },
    { V, L"(BackImageFillType)" }, { V, L"(BackImageAlignFormat)" }, { V, L"(BackImageBlockCount)" }, { V, L"(EdgeRoundValue)" },
    { V, L"(OutlineThick)" }, { V, L"(Check)" }, { V, L"(PushLike)" }, { V, L"(MarkDrawType)" }, { V, L"(Visible)" }, { I, L"(Back)" },
    { I, L"(Mark)" } };

// A group box has one font and one shadow colour where a button has four of each, and it has no
// tooltip or block count. LabelKeys() builds on this list, so a change here also changes what
// labels are expected to read.
const KeyList kGroupKeys = { { P, L"(Pos)" }, { P, L"(CaptionArea)" }, { T, L"(Caption)" }, { C, L"(Back)" }, { C, L"(Outline)" },
    { C, L"(OutlineLT)" }, { C, L"(OutlineRB)" }, { C, L"(Font)" }, { C, L"(Shadow)" }, { V, L"(FontSize)" }, { V, L"(AlignFormat)" },
    { V, L"(FontBold)" }, { V, L"(BackDrawType)" }, { V, L"(BackImageFillType)" }, { V, L"(BackImageAlignFormat)" },
    { V, L"(EdgeRoundValue)" }, { V, L"(OutlineThick)" }, { V, L"(Visible)" }, { I, L"(Back)" } };

// A label reads what a group box reads, but takes the tooltip first, even ahead of its placement.
// Deriving the list keeps the two kinds from drifting apart.
KeyList LabelKeys()
{
    KeyList keys { { T, L"(ToolTip)" } };
    keys.insert(keys.end(), kGroupKeys.begin(), kGroupKeys.end());
    return keys;
}

const KeyList kProgressKeys = { { P, L"(Pos)" }, { C, L"(Bar)" }, { C, L"(Bar1)" }, { C, L"(Bar2)" }, { C, L"(Bar1Up)" },
    { C, L"(Bar1Down)" }, { C, L"(Bar1Outline)" }, { C, L"(Bar2Up)" }, { C, L"(Bar2Down)" }, { C, L"(Bar2Outline)" }, { C, L"(Back)" },
    { C, L"(Outline)" }, { C, L"(OutlineLT)" }, { C, L"(OutlineRB)" }, { C, L"(Font)" }, { C, L"(Shadow)" }, { T, L"(TextUnit)" },
    { T, L"(ToolTip)" }, { V, L"(ColorChangePercent)" }, { V, L"(Gradient)" }, { V, L"(OutlineThick)" }, { V, L"(RangeMin)" },
    { V, L"(RangeMax)" }, { V, L"(Pos)" }, { V, L"(DrawText)" }, { V, L"(FontSize)" }, { V, L"(FontBold)" }, { V, L"(Visible)" } };

// A menu has neither "(ToolTip)" nor "(Visible)". "(Seperate)" and "(SeperateHeight)" are spelled
// as the skin files hold them; correcting the spelling here would make the comparison fail.
const KeyList kMenuKeys = { { P, L"(Pos)" }, { C, L"(Back)" }, { C, L"(Font)" }, { C, L"(FontEnable)" }, { C, L"(FontDisable)" },
    { C, L"(NormalBack)" }, { C, L"(HoverBack)" }, { C, L"(PressedBack)" }, { C, L"(Outline)" }, { C, L"(OutlineLT)" },
    { C, L"(OutlineRB)" }, { V, L"(BackThick)" }, { V, L"(FontSize)" }, { V, L"(ItemHeight)" }, { V, L"(ItemImageCount)" },
    { V, L"(LeftGap)" }, { V, L"(RightGap)" }, { V, L"(OutlineThick)" }, { V, L"(SeperateHeight)" }, { V, L"(Transparent)" },
    { I, L"(Item)" }, { I, L"(Seperate)" } };

// The one kind besides the edit and the progress bar that reads nothing from ConfigImage.ini.
const KeyList kListBoxKeys = { { P, L"(Pos)" }, { T, L"(ToolTip)" }, { C, L"(Back)" }, { C, L"(Outline)" }, { C, L"(OutlineLT)" },
    { C, L"(OutlineRB)" }, { C, L"(Font)" }, { C, L"(FontState1)" }, { C, L"(FontState2)" }, { C, L"(FontState3)" },
    { C, L"(SelectFont)" }, { C, L"(SelectBack)" }, { C, L"(NormalBack)" }, { C, L"(Normal1Back)" }, { C, L"(Normal2Back)" },
    { C, L"(Frame)" }, { V, L"(FontSize)" }, { V, L"(AlignFormat)" }, { V, L"(FontBold)" }, { V, L"(ItemHeight)" },
    { V, L"(LeftGap)" }, { V, L"(RightGap)" }, { V, L"(OutlineThick)" }, { V, L"(VScroll)" }, { V, L"(Visible)" } };

// A picture has no outline or draw type keys; its back is a colour and an image.
const KeyList kPictureKeys = { { P, L"(Pos)" }, { P, L"(CaptionArea)" }, { T, L"(Caption)" }, { T, L"(ToolTip)" }, { C, L"(Back)" },
    { C, L"(Font)" }, { C, L"(Shadow)" }, { V, L"(FontSize)" }, { V, L"(AlignFormat)" }, { V, L"(FontBold)" },
    { V, L"(BackImageFillType)" }, { V, L"(BackImageAlignFormat)" }, { V, L"(Visible)" }, { I, L"(Back)" } };

// An edit takes its content from "(Text)", where the captioned kinds use "(Caption)".
const KeyList kEditKeys = { { P, L"(Pos)" }, { T, L"(Text)" }, { T, L"(ToolTip)" }, { C, L"(Back)" }, { C, L"(Outline)" },
    { C, L"(OutlineLT)" }, { C, L"(OutlineRB)" }, { C, L"(Font)" }, { V, L"(FontSize)" }, { V, L"(FontBold)" }, { V, L"(OutlineThick)" },
    { V, L"(Visible)" } };

// "(NormalBack)" comes before "(Normal1Back)" and "(Normal2Back)", so a skin can set both row
// colours at once and then change one of them.
const KeyList kComboKeys = { { P, L"(Pos)" }, { T, L"(ToolTip)" }, { C, L"(Back)" }, { C, L"(Outline)" }, { C, L"(OutlineLT)" },
    { C, L"(OutlineRB)" }, { C, L"(Font)" }, { C, L"(SelectFont)" }, { C, L"(SelectBack)" }, { C, L"(NormalBack)" },
    { C, L"(Normal1Back)" }, { C, L"(Normal2Back)" }, { C, L"(Frame)" }, { V, L"(FontSize)" }, { V, L"(AlignFormat)" },
    { V, L"(FontBold)" }, { V, L"(ItemHeight)" }, { V, L"(LeftGap)" }, { V, L"(RightGap)" }, { V, L"(OutlineThick)" },
    { V, L"(ListBoxHeight)" }, { V, L"(Visible)" }, { I, L"(Button)" } };

// Three pairs overlap here and depend on this order: "(Frame)" before "(ItemFrame)", "(Font)"
// before "(NormalFont)", and "(NormalFont)" before "(Normal1Font)" and "(Normal2Font)".
// ListCtrlKeysWhereTheyMeet checks the values that result.
const KeyList kListCtrlKeys = { { P, L"(Pos)" }, { T, L"(ToolTip)" }, { C, L"(Back)" }, { C, L"(Frame)" }, { C, L"(ItemFrame)" },
    { C, L"(HeadBack)" }, { C, L"(HeadFont)" }, { C, L"(HeadFrame)" }, { C, L"(Font)" }, { C, L"(NormalFont)" }, { C, L"(NormalBack)" },
    { C, L"(Normal1Font)" }, { C, L"(Normal1Back)" }, { C, L"(Normal2Font)" }, { C, L"(Normal2Back)" }, { C, L"(SelectBack)" },
    { C, L"(SelectFont)" }, { V, L"(CheckBoxOn)" }, { V, L"(FontSize)" }, { V, L"(HeadCheckBoxOn)" }, { V, L"(ItemHeight)" },
    { V, L"(EditDblClk)" }, { V, L"(SortType)" }, { V, L"(Visible)" }, { I, L"(Check)" }, { I, L"(CheckBox)" } };

// The counts come before "(CellHeight)" and "(CellWidth)", because the sizes must reach rows and
// columns that already exist. GridKeys checks that effect.
const KeyList kGridKeys = { { P, L"(Pos)" }, { T, L"(ToolTip)" }, { C, L"(FixedFont)" }, { C, L"(FixedBack)" }, { C, L"(FixedFrame)" },
    { C, L"(FixedFrameLT)" }, { C, L"(FixedFrameRB)" }, { C, L"(Font)" }, { C, L"(NormalFont)" }, { C, L"(NormalBack)" },
    { C, L"(Frame)" }, { C, L"(Back)" }, { V, L"(RowCount)" }, { V, L"(ColCount)" }, { V, L"(FixedRowCount)" },
    { V, L"(FixedColCount)" }, { V, L"(Editable)" }, { V, L"(EditDblClk)" }, { V, L"(SingleRowSelect)" }, { V, L"(HeadSort)" },
    { V, L"(AlignFormat)" }, { V, L"(CellHeight)" }, { V, L"(CellWidth)" }, { V, L"(ListMode)" }, { V, L"(FontSize)" },
    { V, L"(Visible)" }, { I, L"(Check)" }, { I, L"(CheckBox)" } };

// Sliders and scroll bars share a long beginning and differ at the end. The common part stops
// before "(Visible)", because a scroll bar reads its line unit and the two arrow block counts
// ahead of it.
KeyList RangeKeys(bool scroll)
{
    KeyList keys = { { P, L"(Pos)" }, { T, L"(ToolTip)" }, { C, L"(Back)" }, { C, L"(Outline)" }, { C, L"(OutlineLT)" },
        { C, L"(OutlineRB)" }, { V, L"(Vertical)" }, { V, L"(BackDrawType)" }, { V, L"(BackImageFillType)" },
        { V, L"(BackImageAlignFormat)" }, { V, L"(EdgeRoundValue)" }, { V, L"(OutlineThick)" }, { V, L"(AutoToolTip)" },
        { V, L"(BarImageBlockCount)" }, { V, L"(RangeMin)" }, { V, L"(RangeMax)" }, { V, L"(Pos)" }, { V, L"(PageUnit)" } };
    const KeyList slider = { { V, L"(Visible)" }, { I, L"(Back)" }, { I, L"(BackProg)" }, { I, L"(Bar)" } };
    const KeyList scrollBar = { { V, L"(LineUnit)" }, { V, L"(PrevImageBlockCount)" }, { V, L"(NextImageBlockCount)" },
        { V, L"(Visible)" }, { I, L"(Back)" }, { I, L"(Bar)" }, { I, L"(Prev)" }, { I, L"(Next)" } };
    // Both operands are named lists of the same type, so the reference binds to one of them
    // without a copy.
    const KeyList& tail = scroll ? scrollBar : slider;
    keys.insert(keys.end(), tail.begin(), tail.end());
    return keys;
}

// The ids count up from 1200, so the picture is 1214. The menu stands apart at 1290 because no
// template item carries its id, and MenuKeys also uses 1291 for a second menu.
enum : UINT {
    kLabelId = 1200,
    kGroupId,
    kButtonId,
    kCheckId,
    kRadioId,
    kRadio2Id,
    kProgressId,
    kSliderId,
    kScrollId,
    kListBoxId,
    kGridId,
    kEditId,
    kComboId,
    kListCtrlId,
    kPictureId,
    kMenuId = 1290
};

// The dialog is opened with this section and the keys are written under it. If the two differed,
// every lookup would miss and the controls would fall back to their defaults.
constexpr const wchar_t* kSection = L"DlgFixture";

// GoogleTest builds a new fixture object for each test, so keys written by one test do not reach
// the next through m_skin. The tests follow one path: write keys, let AddThemeCtrl() or an applier
// read them, then look at the control or at the recorded reads.
class SkinAppliersTest : public morvel::PlatformTest {
protected:
    static constexpr int kTemplate = 30200;

    // The order matters: the platform first, then the template, then the dialog that is opened
    // from it.
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The window class and the button style of each item decide which kind AddThemeCtrl()
        // makes of it. Some details are relied on further down: "One" starts a radio group that
        // "Two" belongs to, the combo box brings two entries, and the item for the grid is a list
        // view. Every item is visible, so a hidden control must have been hidden by its skin.
        m_template = std::make_unique<ScopedTemplate>(kTemplate, morvel::DialogRect { 0, 0, 300, 200 },
            std::vector<DialogItem> {
                { L"Label", kLabelId, L"Static", SS_LEFT | WS_VISIBLE, { 5, 5, 60, 10 } },
                { L"Group", kGroupId, L"Button", BS_GROUPBOX | WS_VISIBLE, { 5, 20, 100, 60 } },
                { L"Press", kButtonId, L"Button", BS_PUSHBUTTON | WS_VISIBLE, { 110, 5, 40, 14 } },
                { L"Check", kCheckId, L"Button", BS_AUTOCHECKBOX | WS_VISIBLE, { 110, 25, 60, 10 } },
                { L"One", kRadioId, L"Button", BS_AUTORADIOBUTTON | WS_GROUP | WS_VISIBLE, { 110, 40, 60, 10 } },
                { L"Two", kRadio2Id, L"Button", BS_AUTORADIOBUTTON | WS_VISIBLE, { 110, 52, 60, 10 } },
                { L"", kProgressId, L"msctls_progress32", WS_VISIBLE, { 5, 90, 100, 8 } },
                { L"", kSliderId, L"msctls_trackbar32", WS_VISIBLE, { 5, 100, 100, 12 } },
                { L"", kScrollId, L"ScrollBar", SBS_HORZ | WS_VISIBLE, { 5, 115, 100, 8 } },
                { L"", kListBoxId, L"ListBox", WS_VISIBLE, { 160, 80, 100, 60 } },
                { L"", kGridId, L"SysListView32", LVS_REPORT | WS_VISIBLE, { 160, 145, 100, 50 } },
                { L"Typed", kEditId, L"Edit", ES_AUTOHSCROLL | WS_VISIBLE, { 5, 130, 80, 12 } },
                { L"", kComboId, L"ComboBox", CBS_DROPDOWNLIST | WS_VISIBLE, { 90, 130, 60, 40 }, 0, { L"One", L"Two" } },
                { L"", kListCtrlId, L"SysListView32", LVS_REPORT | WS_VISIBLE, { 5, 150, 140, 45 } },
                { L"", kPictureId, L"Static", SS_BLACKFRAME | WS_VISIBLE, { 270, 5, 25, 25 } },
            });
        m_dialog = std::make_unique<FixtureDialog>(kTemplate);
        // A fatal failure in SetUp() makes GoogleTest skip the test body but still run TearDown(),
        // so TearDown() has to cope with a dialog that did not open.
        ASSERT_TRUE(m_dialog->Open(kTemplate, kSection));
    }
    void TearDown() override
    {
        // The reverse of SetUp(): the dialog is destroyed while its template and the platform are
        // still there.
        m_dialog.reset();
        m_template.reset();
        PlatformTest::TearDown();
    }

    // Writes every key of the list under `name`, with a value of its file's form.
    void WriteEvery(const CString& name, const KeyList& keys)
    {
        // Picks a value the reader of that file can parse: four numbers for a placement, three for
        // a colour, a word for a text. Plain values get 7, so a range becomes 7 to 7 and
        // "(Visible)" is non-zero. The image name belongs to no bitmap the calling tests create,
        // so the key is found although no image loads.
        for (const auto& [file, property] : keys) {
            CString value = L"7";
            if (file == P)
                value = L"1,2,30,20";
            else if (file == C)
                value = L"10,20,30";
            else if (file == T)
                value = L"text";
            else if (file == I)
                value = L"absent.bmp";
            // The key is the control's name directly followed by the property, for example
            // "BtnPlay(Pos)".
            m_skin.Raw(file.c_str(), kSection, name + property.c_str(), value);
        }
    }

    // The reads the recorder saw, as (file, property) after the name.
    static KeyList ReadsAfter(const SkinReadRecorder& recorder, const std::wstring& name, bool* allFound)
    {
        // Turns recorded reads back into the form of the key lists by cutting the name off each
        // key. With no reads at all, allFound stays true, so callers must compare the returned
        // list as well.
        KeyList reads;
        *allFound = true;
        for (const auto& read : recorder.reads()) {
            // These checks do not stop the loop, so a read under a wrong section or name is
            // reported and still ends up in the list.
            EXPECT_EQ(read.section, kSection);
            EXPECT_EQ(read.key.substr(0, name.size()), name);
            // Cuts by length, not by content. A key shorter than the name would make substr()
            // throw, which fails the test.
            reads.emplace_back(read.file, read.key.substr(name.size()));
            *allFound = *allFound && read.found;
        }
        return reads;
    }

    // Members are destroyed in reverse order of declaration, so the user data outlives the skin.
    // m_skin also exists before SetUp() runs, and therefore before any dialog opens.
    ScopedUserData m_userData;
    FixtureSkin m_skin;
    std::unique_ptr<ScopedTemplate> m_template;
    std::unique_ptr<FixtureDialog> m_dialog;
};

// Puts the key table that the appliers' side publishes for a kind into the same form as the lists
// above, so both can be compared with one EXPECT_EQ. It keeps the table's order.
KeyList NamesOf(int kind)
{
    KeyList names;
    for (const skin::SkinKeyName& key : ThemeSkinKeyNames(kind))
        names.emplace_back(skin::SkinFileName(key.file), key.property);
    return names;
}

// Each expected list is checked twice: against the published table for that kind and against what
// the control really reads. A key added to an applier alone, to the table alone or to this test
// alone therefore fails.
TEST_F(SkinAppliersTest, EachKindReadsItsKeysInOrderFromTheirFiles)
{
    using Make = std::function<CWnd*(FixtureDialog&, const CString&)>;
    // Builds the creator for kinds that AddThemeCtrl() chooses by window class. The inner lambda
    // must capture id by value, because it runs long after this call has returned.
    auto byClass = [](UINT id) { return Make([id](FixtureDialog& d, const CString& name) { return d.AddThemeCtrl(id, name); }); };
    // The name serves both as the control's name and as the prefix of its keys.
    struct Case {
        const char* what;
        int kind;
        const wchar_t* name;
        KeyList keys;
        Make make;
    };
    // All cases share one dialog and one skin, so each needs its own name and its own control id.
    // Check box and radio button have equal key lists and are told apart by name alone.
    const std::vector<Case> cases = {
        { "label", THEME_CTRL_STATIC, L"StaticTitle", LabelKeys(), byClass(kLabelId) },
        { "group box", THEME_CTRL_GROUP, L"GroupBox", kGroupKeys, byClass(kGroupId) },
        { "push button", THEME_CTRL_BUTTON, L"BtnPlay", kButtonKeys, byClass(kButtonId) },
        { "check box", THEME_CTRL_CHECK, L"CheckLoop", kCheckKeys, byClass(kCheckId) },
        { "radio button", THEME_CTRL_RADIO, L"RadioOne", kCheckKeys, byClass(kRadioId) },
        { "progress bar", THEME_CTRL_PROGRESS, L"ProgressMerge", kProgressKeys, byClass(kProgressId) },
        { "list box", THEME_CTRL_LISTBOX, L"ListFiles", kListBoxKeys, byClass(kListBoxId) },
        { "edit", THEME_CTRL_EDIT, L"EditName", kEditKeys, byClass(kEditId) },
        { "combo box", THEME_CTRL_COMBO, L"ComboRate", kComboKeys, byClass(kComboId) },
        { "list control", THEME_CTRL_LISTCTRL, L"ListCtrlFiles", kListCtrlKeys, byClass(kListCtrlId) },
        { "picture", THEME_CTRL_PICTURE, L"PicChPos", kPictureKeys, byClass(kPictureId) },
        { "slider", THEME_CTRL_SLIDER, L"SliderSeek", RangeKeys(false), byClass(kSliderId) },
        // Never chosen by class: created by their own creators, skinned by their appliers.
        { "scroll bar", THEME_CTRL_SCROLL, L"ScrollList", RangeKeys(true),
            [](FixtureDialog& d, const CString& name) {
                // Creation and skinning are separate steps for this kind. AddScroll() must not
                // read keys itself, or they would show up in the record ahead of the applier's and
                // the lists would differ.
                CThemeScroll* scroll = d.AddScroll(kScrollId, name);
                d.ApplyScrollSkin(scroll, name);
                return scroll;
            } },
        { "grid", THEME_CTRL_GRID, L"GridCells", kGridKeys,
            [](FixtureDialog& d, const CString& name) {
                // The same two steps as for the scroll bar: the creator takes over the list view
                // item and the applier reads the keys.
                CThemeGrid* grid = d.AddGrid(kGridId, name);
                d.ApplyGridSkin(grid, name);
                return grid;
            } },
        { "menu", THEME_CTRL_MENU, L"MenuPopup", kMenuKeys,
            [](FixtureDialog& d, const CString& name) {
                // No template item is involved; the menu is made under an id of its own.
                CThemeMenu* menu = d.AddMenu(kMenuId, name);
                d.ApplyMenuSkin(menu, name);
                return menu;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared before any control is made, so a fault in the table is reported separately from
        // a fault in the applier.
        EXPECT_EQ(NamesOf(c.kind), c.keys);
        // The keys must be in place before the control is made, because AddThemeCtrl() reads them
        // during creation.
        WriteEvery(c.name, c.keys);
        // A new recorder for each case keeps the reads of earlier controls out of the list.
        SkinReadRecorder recorder;
        ASSERT_TRUE(c.make(*m_dialog, c.name));
        bool allFound = false;
        // Comparing sequences catches a missing key, an extra one, one read twice and one read out
        // of turn. Reading "(OutlineLT)" before "(Outline)" would fail here although the set of
        // keys is the same.
        EXPECT_EQ(ReadsAfter(recorder, c.name, &allFound), c.keys);
        // The record also holds lookups that found nothing. This makes sure that each key was
        // looked up where WriteEvery() put it.
        EXPECT_TRUE(allFound);
    }
}

// A failed window creation is not detected by the creators: the control they return has no
// window, and skinning it must still be safe.
TEST_F(SkinAppliersTest, ControlsWithoutWindowsTakeEveryKey)
{
    // Every kind gets its full list, so each setter is reached. The radio button has no entry, as
    // it is skinned with the check box's keys.
    for (const auto& [name, keys] : std::vector<std::pair<CString, KeyList>> { { L"Label", LabelKeys() }, { L"Group", kGroupKeys },
             { L"Button", kButtonKeys }, { L"Check", kCheckKeys }, { L"Progress", kProgressKeys }, { L"Slider", RangeKeys(false) },
             { L"Scroll", RangeKeys(true) }, { L"List", kListBoxKeys }, { L"Grid", kGridKeys }, { L"Menu", kMenuKeys },
             { L"Edit", kEditKeys }, { L"Combo", kComboKeys }, { L"ListCtrl", kListCtrlKeys }, { L"Picture", kPictureKeys } })
        WriteEvery(name, keys);
    // The controls are constructed but no window is created for them. A setter that sends a
    // message or invalidates without looking at the handle first would fail here.
    CThemeStatic label;
    CThemeGroup group;
    CThemeButton button;
    CThemeCheck check;
    CThemeRadio radio;
    CThemeProgress progress;
    CThemeSlider slider;
    CThemeScroll scroll;
    CThemeListBox list;
    CThemeGrid grid;
    CThemeMenu menu;
    CThemeEdit edit;
    CThemeCombo combo;
    CThemeListCtrl listCtrl;
    CThemePicture picture;
    SkinReadRecorder recorder;
    m_dialog->ApplyEditSkin(&edit, L"Edit");
    m_dialog->ApplyComboSkin(&combo, L"Combo");
    m_dialog->ApplyListCtrlSkin(&listCtrl, L"ListCtrl");
    m_dialog->ApplyPictureSkin(&picture, L"Picture");
    m_dialog->ApplyStaticSkin(&label, L"Label");
    m_dialog->ApplyGroupSkin(&group, L"Group");
    m_dialog->ApplyButtonSkin(&button, L"Button");
    m_dialog->ApplyCheckSkin(&check, L"Check");
    // Uses the keys written for "Check", which works because both kinds read the same list.
    m_dialog->ApplyRadioSkin(&radio, L"Check");
    m_dialog->ApplyProgressSkin(&progress, L"Progress");
    m_dialog->ApplySliderSkin(&slider, L"Slider");
    m_dialog->ApplyScrollSkin(&scroll, L"Scroll");
    m_dialog->ApplyListBoxSkin(&list, L"List");
    m_dialog->ApplyGridSkin(&grid, L"Grid");
    m_dialog->ApplyMenuSkin(&menu, L"Menu");
    // Guards against passing for nothing: if the appliers turned back on a missing window, no key
    // would be read.
    EXPECT_FALSE(recorder.reads().empty());
    // "1,2,30,20" from WriteEvery() is kept although there is no window to move.
    EXPECT_EQ(button.GetSkinRect(), CRect(1, 2, 30, 20));
    EXPECT_EQ(button.GetCaption(), L"text");
    // Applying a skin must not create a window as a side effect.
    EXPECT_FALSE(button.GetSafeHwnd());
    EXPECT_EQ(listCtrl.GetSkinRect(), CRect(1, 2, 30, 20));
    EXPECT_EQ(picture.GetCaption(), L"text");
}

// The test for NULL has to come before the first read, not just before the first use of the
// control. Lookups of absent keys are recorded too, so an empty record means that nothing was
// looked up, even though no keys were written.
TEST_F(SkinAppliersTest, NullControlsReadNothing)
{
    SkinReadRecorder recorder;
    m_dialog->ApplyStaticSkin(nullptr, L"StaticTitle");
    m_dialog->ApplyGroupSkin(nullptr, L"GroupBox");
    m_dialog->ApplyButtonSkin(nullptr, L"BtnPlay");
    m_dialog->ApplyCheckSkin(nullptr, L"CheckLoop");
    m_dialog->ApplyRadioSkin(nullptr, L"RadioOne");
    m_dialog->ApplyProgressSkin(nullptr, L"ProgressMerge");
    m_dialog->ApplyMenuSkin(nullptr, L"MenuPopup");
    m_dialog->ApplySliderSkin(nullptr, L"SliderSeek");
    m_dialog->ApplyListBoxSkin(nullptr, L"ListFiles");
    m_dialog->ApplyGridSkin(nullptr, L"GridCells");
    m_dialog->ApplyScrollSkin(nullptr, L"ScrollList");
    m_dialog->ApplyEditSkin(nullptr, L"EditName");
    m_dialog->ApplyComboSkin(nullptr, L"ComboRate");
    m_dialog->ApplyListCtrlSkin(nullptr, L"ListCtrlFiles");
    m_dialog->ApplyPictureSkin(nullptr, L"PicChPos");
    // The image loaders can be called without their appliers, so each must handle NULL itself.
    m_dialog->LoadSliderImages(nullptr, L"SliderSeek");
    m_dialog->LoadSliderImageSets(nullptr, L"SliderLeft", L"SliderSeek", L"SliderRight", CRect(1, 2, 3, 4));
    m_dialog->LoadButtonBackImage(nullptr, L"BtnPlay");
    m_dialog->LoadStaticBackImage(nullptr, L"StaticTitle");
    EXPECT_TRUE(recorder.reads().empty());
}

TEST_F(SkinAppliersTest, AnEmptyNameReadsKeysOfTheBarePropertyWhileTheControlGetsItsDefaultName)
{
    // With an empty name the prefix vanishes and the key is the bare property.
    m_skin.Pos(kSection, L"(Pos)", 12, 14, 92, 44);
    SkinReadRecorder recorder;
    CWnd* button = m_dialog->AddThemeCtrl(kButtonId, L"");
    ASSERT_TRUE(button);
    // AddThemeCtrl() returns a plain CWnd pointer and static_cast does not check the type. The
    // cast holds because the item with this id is a push button, and every similar cast in these
    // tests depends on the matching template item.
    EXPECT_EQ(static_cast<CThemeButton*>(button)->GetName(), L"Btn0");
    // Must be fatal, because the next line takes the first element.
    ASSERT_FALSE(recorder.reads().empty());
    EXPECT_EQ(recorder.reads()[0].key, L"(Pos)");
    // The placement found under the bare key is carried out, so the default name is not the one
    // used for the lookup.
    EXPECT_EQ(m_dialog->PlaceOf(button->GetSafeHwnd()), CRect(12, 14, 92, 44));
}

TEST_F(SkinAppliersTest, PlacementKeepsTheRawValuesAndMovesToTheDecodedRectangle)
{
    // 50 % of 600 plus 10 from the left, 20 from the top, 30 short of the right, 40 high.
    m_skin.Pos(kSection, L"BtnPlay(Pos)", 5000010, 20, -30, 60);
    auto* button = static_cast<CThemeButton*>(m_dialog->AddThemeCtrl(kButtonId, L"BtnPlay"));
    // The control keeps the encoded numbers, so a different dialog size can be worked out from
    // them again.
    EXPECT_EQ(button->GetSkinRect(), CRect(5000010, 20, -30, 60));
    // The left edge is 300 + 10 = 310 and the right edge 600 - 30 = 570. Top and bottom are plain
    // distances from the top and pass through as they are.
    EXPECT_EQ(m_dialog->PlaceOf(button->GetSafeHwnd()), CRect(310, 20, 570, 60));
}

// Each case writes a few keys that touch the same property and checks which one wins. The rule
// throughout is that the key read later wins, so these results follow from the order in
// kButtonKeys.
TEST_F(SkinAppliersTest, ButtonValuesWhereKeysMeet)
{
    // The keys are written through one function and checked through the other, with the dialog and
    // the button created between the two calls.
    struct Case {
        const char* what;
        std::function<void(FixtureSkin&)> write;
        std::function<void(const CThemeButton::ST_SKIN_PROPERTY&)> expect;
    };
    const std::vector<Case> cases = {
        { "one font colour for all four states", [](FixtureSkin& s) { s.Color(kSection, L"Btn(Font)", 1, 2, 3); },
            [](const auto& p) {
                for (COLORREF c : p.crFont)
                    EXPECT_EQ(c, RGB(1, 2, 3));
            } },
        { "the hover colour over the common one",
            [](FixtureSkin& s) { s.Color(kSection, L"Btn(Font)", 1, 2, 3).Color(kSection, L"Btn(FontHover)", 4, 5, 6); },
            [](const auto& p) {
                // "(Font)" fills all four states, then "(FontHover)" replaces one. In the opposite
                // order the hover colour would be lost.
                EXPECT_EQ(p.crFont[kStateNormal], RGB(1, 2, 3));
                EXPECT_EQ(p.crFont[kStateHover], RGB(4, 5, 6));
                EXPECT_EQ(p.crFont[kStatePressed], RGB(1, 2, 3));
                EXPECT_EQ(p.crFont[kStateSelected], RGB(1, 2, 3));
            } },
        { "one back colour for all states", [](FixtureSkin& s) { s.Color(kSection, L"Btn(Back)", 7, 8, 9); },
            [](const auto& p) {
                for (COLORREF c : p.crBack)
                    EXPECT_EQ(c, RGB(7, 8, 9));
                // No draw type is written in this case: the back colour by itself switches the
                // button to type 1.
                EXPECT_EQ(p.nBackDrawType, 1);
            } },
        { "the draw type read after the back colour",
            [](FixtureSkin& s) { s.Color(kSection, L"Btn(Back)", 7, 8, 9).Value(kSection, L"Btn(BackDrawType)", 0); },
            [](const auto& p) { EXPECT_EQ(p.nBackDrawType, 0); } },
        { "an image that loads over the draw type",
            [](FixtureSkin& s) { s.Value(kSection, L"Btn(BackDrawType)", 1).Image(kSection, L"Btn(Back)", L"btn.bmp"); },
            [](const auto& p) {
                // The skin asks for type 1, but images are read last and one that loads sets the
                // type to 2.
                EXPECT_EQ(p.nBackDrawType, 2);
                EXPECT_TRUE(p.bmpBack.GetSafeHandle());
            } },
        { "an image named by its absolute path",
            [](FixtureSkin& s) { s.Value(kSection, L"Btn(BackDrawType)", 1).Image(kSection, L"Btn(Back)", s.Folder() + L"btn.bmp"); },
            [](const auto& p) { EXPECT_EQ(p.nBackDrawType, 2); } },
        { "the later outline keys over the common one",
            [](FixtureSkin& s) { s.Color(kSection, L"Btn(Outline)", 1, 1, 1).Color(kSection, L"Btn(OutlineRB)", 2, 2, 2); },
            [](const auto& p) {
                // "(Outline)" sets both edges to 1,1,1, then "(OutlineRB)" replaces the right and
                // bottom one, leaving the other as it was.
                EXPECT_EQ(p.crOutlineLT, RGB(1, 1, 1));
                EXPECT_EQ(p.crOutlineRB, RGB(2, 2, 2));
            } },
        { "values and the caption area as read",
            [](FixtureSkin& s) {
                s.Value(kSection, L"Btn(FontSize)", 15)
                    .Value(kSection, L"Btn(AlignFormat)", DT_RIGHT | DT_BOTTOM)
                    .Value(kSection, L"Btn(BackImageBlockCount)", 2)
                    .Pos(kSection, L"Btn(CaptionArea)", 3, 4, -3, -4)
                    .Text(kSection, L"Btn(Caption)", L"Go");
            },
            [](const auto& p) {
                EXPECT_EQ(p.nFontSize, 15);
                // The DT_ flags combine to a signed int, and the cast keeps the comparison between
                // equal types.
                EXPECT_EQ(p.nAlignFormat, static_cast<UINT>(DT_RIGHT | DT_BOTTOM));
                EXPECT_EQ(p.nBackImageBlockCount, 2);
                // Negative values stay as written; the property holds them undecoded, as the
                // control's placement does.
                EXPECT_EQ(p.rcCaptionArea, CRect(3, 4, -3, -4));
                EXPECT_EQ(p.strCaption, L"Go");
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases all use the name "Btn", so each needs an empty skin. With a shared one, the
        // colours of one case would leak into the next.
        FixtureSkin skin;
        // Created for every case, including those that name no image, so the file's presence alone
        // must not change the draw type.
        skin.StripBmp(L"btn.bmp", 10, 10, { RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(9, 9, 9) });
        c.write(skin);
        // A button is taken over once per dialog, so each case opens its own. The template
        // registered in SetUp() serves them all.
        FixtureDialog dialog(kTemplate);
        ASSERT_TRUE(dialog.Open(kTemplate, kSection));
        // Must come before AddThemeCtrl(), which loads the images. It lets "btn.bmp" be found by
        // its bare name. The case with the absolute path appends the name straight to Folder(),
        // which therefore has to end in a separator.
        dialog.SetImagePath(skin.Folder());
        auto* button = static_cast<CThemeButton*>(dialog.AddThemeCtrl(kButtonId, L"Btn"));
        ASSERT_TRUE(button);
        c.expect(button->GetProperty());
    }
}

// IsWindowVisible() also needs the parent to be visible, so the second expectation relies on the
// dialog being on screen after Open().
TEST_F(SkinAppliersTest, VisibleShowsAndHides)
{
    m_skin.Value(kSection, L"Hidden(Visible)", 0).Value(kSection, L"Shown(Visible)", 1);
    CWnd* hidden = m_dialog->AddThemeCtrl(kButtonId, L"Hidden");
    CWnd* shown = m_dialog->AddThemeCtrl(kLabelId, L"Shown");
    EXPECT_FALSE(hidden->IsWindowVisible());
    EXPECT_TRUE(shown->IsWindowVisible());
}

TEST_F(SkinAppliersTest, CheckAndRadioKeys)
{
    m_skin.Value(kSection, L"Check(PushLike)", 0)
        .Value(kSection, L"Check(MarkDrawType)", 0)
        .Value(kSection, L"Check(Check)", 1)
        .Color(kSection, L"Check(Mark)", 9, 8, 7)
        .Value(kSection, L"RadioTwo(Check)", 1);
    auto* check = static_cast<CThemeCheck*>(m_dialog->AddThemeCtrl(kCheckId, L"Check"));
    // "(PushLike)" is written as 0 and read first; "(MarkDrawType)" comes later and overrides it.
    EXPECT_EQ(check->GetProperty().nPushLike, 1) << "a drawn mark of type 0 forces the push-like look";
    EXPECT_EQ(check->GetCheck(), 1);
    EXPECT_EQ(check->GetProperty().crMark, RGB(9, 8, 7));

    // The program checks the first radio button; the skin checks the second without a check
    // message, so the first stays checked.
    auto* one = static_cast<CThemeRadio*>(m_dialog->AddThemeCtrl(kRadioId, L"RadioOne"));
    // "RadioOne" has no keys in this skin, so its check comes from this message alone.
    one->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    // Lets any queued messages finish before the second radio button is made, so the two steps
    // cannot mix.
    PumpUntilIdle();
    auto* two = static_cast<CThemeRadio*>(m_dialog->AddThemeCtrl(kRadio2Id, L"RadioTwo"));
    PumpUntilIdle();
    EXPECT_EQ(two->GetCheck(), 1);
    EXPECT_EQ(one->GetCheck(), 1);
}

TEST_F(SkinAppliersTest, LabelKeys)
{
    // A tooltip alone leaves everything else at the class defaults.
    m_skin.Text(kSection, L"Tip(ToolTip)", L"Just a tip");
    auto* tipped = static_cast<CThemeStatic*>(m_dialog->AddThemeCtrl(kLabelId, L"Tip"));
    // A newly constructed control supplies the defaults, so this test need not change when the
    // defaults do.
    CThemeStatic fresh;
    EXPECT_EQ(tipped->GetProperty().crFont, fresh.GetProperty().crFont);
    EXPECT_EQ(tipped->GetProperty().nBackDrawType, fresh.GetProperty().nBackDrawType);
    // Without a "(Caption)" key the text of the template item stays.
    EXPECT_EQ(tipped->GetProperty().strCaption, L"Label");

    // Without a tooltip the other keys are read all the same; a colour selects colour mode and a
    // later draw type overrides it.
    m_skin.Color(kSection, L"Group(Back)", 40, 50, 60).Value(kSection, L"Group(BackDrawType)", 0).Text(kSection, L"Group(Caption)", L"Set");
    auto* group = static_cast<CThemeGroup*>(m_dialog->AddThemeCtrl(kGroupId, L"Group"));
    EXPECT_EQ(group->GetProperty().crBack, RGB(40, 50, 60));
    EXPECT_EQ(group->GetProperty().nBackDrawType, 0);
    EXPECT_EQ(group->GetCaption(), L"Set");
}

TEST_F(SkinAppliersTest, ProgressKeys)
{
    // One common key and one particular key are enough to show both the spread of "(Bar)" over all
    // six colours and the exception.
    m_skin.Color(kSection, L"Bar(Bar)", 1, 1, 1)
        .Color(kSection, L"Bar(Bar2Up)", 2, 2, 2)
        .Value(kSection, L"Bar(ColorChangePercent)", 75)
        .Value(kSection, L"Bar(RangeMin)", 0)
        .Value(kSection, L"Bar(RangeMax)", 100)
        .Value(kSection, L"Bar(Pos)", 40);
    auto* bar = static_cast<CThemeProgress*>(m_dialog->AddThemeCtrl(kProgressId, L"Bar"));
    const auto& p = bar->GetProperty();
    EXPECT_EQ(p.crBar[0][0], RGB(1, 1, 1));
    EXPECT_EQ(p.crBar[0][1], RGB(1, 1, 1));
    EXPECT_EQ(p.crBar[0][2], RGB(1, 1, 1));
    // "(Bar2Up)" changes this one element of the second bar; its neighbours keep the 1,1,1 from
    // "(Bar)".
    EXPECT_EQ(p.crBar[1][0], RGB(2, 2, 2));
    EXPECT_EQ(p.crBar[1][1], RGB(1, 1, 1));
    EXPECT_EQ(p.crBar[1][2], RGB(1, 1, 1));
    EXPECT_DOUBLE_EQ(bar->GetColorChangePercent(), 75.0);
    // The position 40 lies within 0 to 100. It is kept because both ends of the range are read
    // before it.
    EXPECT_EQ(bar->GetPos(), 40);
    // The ConfigValue "(Pos)" is the position, not the placement: the bar stays where it was.
    EXPECT_EQ(bar->GetSkinRect(), CRect(-1, -1, -1, -1));
}

TEST_F(SkinAppliersTest, RangeKeys)
{
    // The position value comes after the range; the placement is another key of another file.
    m_skin.Value(kSection, L"Seek(RangeMin)", 0)
        .Value(kSection, L"Seek(RangeMax)", 1000)
        .Value(kSection, L"Seek(Pos)", 400)
        .Value(kSection, L"Seek(PageUnit)", 50)
        .Pos(kSection, L"Seek(Pos)", 10, 200, -10, 224);
    auto* slider = static_cast<CThemeSlider*>(m_dialog->AddThemeCtrl(kSliderId, L"Seek"));
    ASSERT_TRUE(slider);
    // Starting from -1, which is neither expected result, shows that GetRange() really writes
    // both.
    int low = -1;
    int high = -1;
    slider->GetRange(&low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 1000);
    // 400 lies far outside a range of 0 to 100, so it depends on "(RangeMax)" having been applied
    // first.
    EXPECT_EQ(slider->GetPos(), 400);
    EXPECT_EQ(slider->GetSkinRect(), CRect(10, 200, -10, 224));
    // The right edge of -10 is measured from the far side: 600 - 10 = 590. The other edges are
    // plain distances.
    EXPECT_EQ(m_dialog->PlaceOf(slider->GetSafeHwnd()), CRect(10, 200, 590, 224));

    // Placement alone: the position keeps its default.
    m_skin.Pos(kSection, L"Volume(Pos)", 10, 230, 110, 250);
    CThemeScroll* scroll = m_dialog->AddScroll(kScrollId, L"Volume");
    // Taken between creation and skinning, so the comparison shows the effect of the applier
    // alone.
    const int before = scroll->GetPos();
    m_dialog->ApplyScrollSkin(scroll, L"Volume");
    EXPECT_EQ(scroll->GetPos(), before);
    EXPECT_EQ(m_dialog->PlaceOf(scroll->GetSafeHwnd()), CRect(10, 230, 110, 250));
}

TEST_F(SkinAppliersTest, GridKeys)
{
    m_skin.Color(kSection, L"Grid(Font)", 1, 1, 1)
        .Color(kSection, L"Grid(NormalFont)", 2, 2, 2)
        .Value(kSection, L"Grid(RowCount)", 5)
        .Value(kSection, L"Grid(ColCount)", 3)
        .Value(kSection, L"Grid(FixedRowCount)", 1)
        .Value(kSection, L"Grid(CellHeight)", 22)
        .Value(kSection, L"Grid(CellWidth)", 50);
    CThemeGrid* grid = m_dialog->AddGrid(kGridId, L"Grid");
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->GetListViewNotify()) << "its template was a list view";
    m_dialog->ApplyGridSkin(grid, L"Grid");
    EXPECT_EQ(grid->GetNormalTextColor(), RGB(2, 2, 2)) << "\"(NormalFont)\" is read after \"(Font)\"";
    // The fixed row is one of the five and is not added to them.
    EXPECT_EQ(grid->GetRowCount(), 5);
    EXPECT_EQ(grid->GetColCount(), 3);
    // The default sizes come after the counts and reach every row and column made from them.
    EXPECT_EQ(grid->GetDefCellHeight(), 22);
    // Indexes start at zero, so row 4 and column 2 are the last ones. Checking the last shows that
    // the sizes reached the whole grid.
    EXPECT_EQ(grid->GetRowHeight(4), 22);
    EXPECT_EQ(grid->GetColumnWidth(2), 50);
}

TEST_F(SkinAppliersTest, MenuKeys)
{
    m_skin.Color(kSection, L"Menu(Font)", 1, 1, 1)
        .Color(kSection, L"Menu(FontEnable)", 2, 2, 2)
        .Color(kSection, L"Menu(Outline)", 3, 3, 3)
        .Color(kSection, L"Menu(OutlineRB)", 4, 4, 4)
        .Value(kSection, L"Menu(Transparent)", 200);
    CThemeMenu* menu = m_dialog->AddMenu(kMenuId, L"Menu");
    m_dialog->ApplyMenuSkin(menu, L"Menu");
    const auto& p = menu->GetProperty();
    // "(Font)" and "(FontEnable)" write the same colour, and the second is read later. The outline
    // works as for a button: the common key first, then the single edge over it.
    EXPECT_EQ(p.level.crFont, RGB(2, 2, 2));
    EXPECT_EQ(p.level.crOutlineLT, RGB(3, 3, 3));
    EXPECT_EQ(p.level.crOutlineRB, RGB(4, 4, 4));
    EXPECT_EQ(p.nAlpha, 200);

    // A name with no keys keeps every default.
    CThemeMenu* plain = m_dialog->AddMenu(kMenuId + 1, L"Nothing");
    m_dialog->ApplyMenuSkin(plain, L"Nothing");
    CThemeMenu fresh;
    EXPECT_EQ(plain->GetProperty().level.crFont, fresh.GetProperty().level.crFont);
    EXPECT_EQ(plain->GetProperty().level.nItemHeight, fresh.GetProperty().level.nItemHeight);
}

TEST_F(SkinAppliersTest, ListCtrlKeysWhereTheyMeet)
{
    m_skin.SolidBmp(L"check.bmp", 26, 13, RGB(0, 120, 0));
    m_skin.Color(kSection, L"List(Frame)", 1, 1, 1)
        .Color(kSection, L"List(ItemFrame)", 2, 2, 2)
        .Color(kSection, L"List(Font)", 3, 3, 3)
        .Color(kSection, L"List(NormalFont)", 4, 4, 4)
        .Color(kSection, L"List(Normal2Font)", 5, 5, 5)
        .Value(kSection, L"List(ItemHeight)", 24)
        .Value(kSection, L"List(SortType)", 2)
        .Image(kSection, L"List(Check)", L"check.bmp");
    // The images are named by file name alone, so the folder must be known before the control is
    // created and skinned.
    m_dialog->SetImagePath(m_skin.Folder());
    auto* list = static_cast<CThemeListCtrl*>(m_dialog->AddThemeCtrl(kListCtrlId, L"List"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetFrameColor(), RGB(2, 2, 2)) << "\"(ItemFrame)\" is read after \"(Frame)\"";
    // The 3,3,3 from "(Font)" is replaced here for the first kind of row. For the second,
    // "(Normal2Font)" is read later still and gives 5,5,5.
    EXPECT_EQ(list->GetNormal1FontColor(), RGB(4, 4, 4)) << "\"(NormalFont)\" is read after \"(Font)\"";
    EXPECT_EQ(list->GetNormal2FontColor(), RGB(5, 5, 5));
    EXPECT_EQ(list->GetItemHeight(), 24);
    EXPECT_EQ(list->GetHeader().GetSortType(), 2) << "passed on to the header";
    EXPECT_TRUE(list->HasCheckImage()) << "the image named by its file in the image folder";
}

TEST_F(SkinAppliersTest, EditComboAndPictureKeys)
{
    // Four blocks of 17 pixels side by side make an image 68 wide. The combo box must arrive at 68
    // / 4 = 17 for its button, not at the full width.
    m_skin.SolidBmp(L"drop.bmp", 4 * 17, 22, RGB(90, 90, 200));
    m_skin.SolidBmp(L"marker.bmp", 30, 20, RGB(200, 90, 90));
    m_skin.Text(kSection, L"Name(Text)", L"front.mp4")
        .Color(kSection, L"Name(Back)", 10, 20, 30)
        .Value(kSection, L"Name(FontSize)", 15)
        .Value(kSection, L"Rate(ListBoxHeight)", 120)
        .Image(kSection, L"Rate(Button)", L"drop.bmp")
        .Text(kSection, L"Marker(Caption)", L"CH")
        .Image(kSection, L"Marker(Back)", L"marker.bmp")
        .Value(kSection, L"Hidden(Visible)", 0);
    m_dialog->SetImagePath(m_skin.Folder());

    // The skin's text replaces the template's, which an edit never takes.
    auto* edit = static_cast<CThemeEdit*>(m_dialog->AddThemeCtrl(kEditId, L"Name"));
    ASSERT_TRUE(edit);
    // GetText() returns its result through this argument.
    CString text;
    edit->GetText(text);
    EXPECT_EQ(text, L"front.mp4");
    EXPECT_EQ(edit->GetBackColor(), RGB(10, 20, 30));
    EXPECT_EQ(edit->GetFontSize(), 15);

    // The drop button takes its block's width from the image.
    auto* combo = static_cast<CThemeCombo*>(m_dialog->AddThemeCtrl(kComboId, L"Rate"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->GetListBoxHeight(), 120);
    EXPECT_EQ(combo->GetButtonWidth(), 17);
    // The entries "One" and "Two" of the template item survive the change to the themed control.
    EXPECT_EQ(combo->GetCount(), 2);

    auto* picture = static_cast<CThemePicture*>(m_dialog->AddThemeCtrl(kPictureId, L"Marker"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetCaption(), L"CH");
    // 30 by 20 is the size of marker.bmp, so the size comes from the image and not from the
    // template item.
    EXPECT_EQ(picture->GetSize(), CSize(30, 20)) << "the back image is loaded and shown";

    // Without "(Button)" the combo keeps its default drop button; "(Visible)" 0 hides a list control.
    FixtureDialog other(kTemplate);
    ASSERT_TRUE(other.Open(kTemplate, kSection));
    auto* plain = static_cast<CThemeCombo*>(other.AddThemeCtrl(kComboId, L"Plain"));
    CThemeCombo fresh;
    EXPECT_EQ(plain->GetButtonWidth(), fresh.GetButtonWidth());
    CWnd* hidden = other.AddThemeCtrl(kListCtrlId, L"Hidden");
    EXPECT_FALSE(hidden->IsWindowVisible());
}

TEST_F(SkinAppliersTest, WithoutASkinControlsKeepTheTemplateAndTheirDefaults)
{
    // The folder does not exist, so every key is missing. The path has to be set before the button
    // is created, as the keys are read then.
    gf_SetThemePath(m_skin.Folder() + L"missing\\");
    // Measured on the template's own control before it is taken over; afterwards there would be
    // nothing to compare with.
    const CRect place = m_dialog->PlaceOf(::GetDlgItem(m_dialog->GetSafeHwnd(), kButtonId));
    auto* button = static_cast<CThemeButton*>(m_dialog->AddThemeCtrl(kButtonId, L"BtnPlay"));
    CThemeButton fresh;
    EXPECT_EQ(m_dialog->PlaceOf(button->GetSafeHwnd()), place);
    EXPECT_EQ(button->GetCaption(), L"Press");
    EXPECT_EQ(button->GetProperty().nBackDrawType, fresh.GetProperty().nBackDrawType);
    EXPECT_EQ(button->GetProperty().crBack[0], fresh.GetProperty().crBack[0]);
    EXPECT_EQ(button->GetSkinRect(), CRect(-1, -1, -1, -1));
}

// Values no setter can take: the skin applies, paints and closes without a crash or a hang.
TEST_F(SkinAppliersTest, ASkinOfImpossibleValuesApplies)
{
    // The values are strings so that they go into the file exactly as written. They sit at the
    // edges where arithmetic breaks: -2147483648 cannot be negated in an int, 2147483647 cannot be
    // increased, zero counts would be divisors, and the range runs backwards from 500 to -500.
    const std::vector<std::pair<const wchar_t*, const wchar_t*>> values = {
        { L"(BackImageBlockCount)", L"0" }, { L"(FontSize)", L"-2147483648" }, { L"(OutlineThick)", L"99999999" },
        { L"(EdgeRoundValue)", L"-5" }, { L"(ItemHeight)", L"0" }, { L"(SeperateHeight)", L"-10" }, { L"(ItemImageCount)", L"0" },
        { L"(Transparent)", L"0" }, { L"(BackThick)", L"-7" }, { L"(RangeMin)", L"500" }, { L"(RangeMax)", L"-500" },
        { L"(Pos)", L"2147483647" }, { L"(ColorChangePercent)", L"-1" }, { L"(BackImageFillType)", L"42" },
        { L"(BackDrawType)", L"9" }, { L"(MarkDrawType)", L"-1" }, { L"(AlignFormat)", L"-1" }, { L"(LeftGap)", L"-100000" },
        { L"(BarImageBlockCount)", L"0" }, { L"(PrevImageBlockCount)", L"-3" }, { L"(NextImageBlockCount)", L"100000" },
        { L"(PageUnit)", L"-2147483648" }, { L"(LineUnit)", L"0" }, { L"(Vertical)", L"7" },
        { L"(RowCount)", L"5000000" }, { L"(ColCount)", L"3000000" }, { L"(FixedRowCount)", L"2000000000" },
        { L"(FixedColCount)", L"-4" }, { L"(CellHeight)", L"-1" }, { L"(CellWidth)", L"0" },
    };
    for (const wchar_t* name : { L"Static0", L"Group0", L"Btn0", L"Check0", L"Radio0", L"Progress0", L"Slider0", L"Scroll0", L"ListBox0",
             L"Grid0", L"Menu0", L"Edit0", L"Combo0", L"ListCtrl0", L"Picture0" }) {
        // Every name gets every property, whether or not its kind reads it.
        for (const auto& [property, value] : values)
            m_skin.Raw(L"ConfigValue.ini", kSection, CString(name) + property, value);
        // An overlarge number, the smallest int, a word and an empty last field in one value.
        m_skin.Raw(L"ConfigPos.ini", kSection, CString(name) + L"(Pos)", L"2147483647,-2147483648,garbage,");
        m_skin.Raw(L"ConfigPos.ini", kSection, CString(name) + L"(CaptionArea)", L",,,");
        // One part above 255, one negative and one that is not a number.
        m_skin.Raw(L"ConfigColor.ini", kSection, CString(name) + L"(Font)", L"999,-4,x");
        m_skin.Raw(L"ConfigImage.ini", kSection, CString(name) + L"(Back)", L"..\\..\\nowhere.bmp");
        m_skin.Raw(L"ConfigImage.ini", kSection, CString(name) + L"(Button)", L"..\\..\\nowhere.bmp");
        m_skin.Raw(L"ConfigImage.ini", kSection, CString(name) + L"(CheckBox)", L"..\\..\\nowhere.bmp");
        for (const wchar_t* property : { L"(ListBoxHeight)", L"(SortType)", L"(HeadCheckBoxOn)", L"(RightGap)" })
            m_skin.Raw(L"ConfigValue.ini", kSection, CString(name) + property, L"-2147483648");
    }
    for (UINT id : { kLabelId, kGroupId, kButtonId, kCheckId, kRadioId, kProgressId, kSliderId, kListBoxId, kEditId, kComboId, kListCtrlId,
             kPictureId })
        ASSERT_TRUE(m_dialog->AddThemeCtrl(id, L""));
    // The control is created with an empty name, but the applier is given "Scroll0", so it reads
    // the values written above. The grid and the menu below are handled the same way.
    m_dialog->ApplyScrollSkin(m_dialog->AddScroll(kScrollId, L""), L"Scroll0");
    CThemeGrid* grid = m_dialog->AddGrid(kGridId, L"");
    m_dialog->ApplyGridSkin(grid, L"Grid0");
    // The counts asked for would make 5,000,000 x 3,000,000 cells, which is 15 million million.
    // The cast comes before the multiplication, so the product is formed in 64 bits and cannot
    // wrap round to a small number.
    EXPECT_LT(static_cast<long long>(grid->GetRowCount()) * grid->GetColCount(), 1000000LL) << "no grid of millions of cells";
    CThemeMenu* menu = m_dialog->AddMenu(kMenuId, L"");
    m_dialog->ApplyMenuSkin(menu, L"Menu0");
    // Bad values may do no harm until they are used in drawing, so the dialog is made to paint.
    m_dialog->Invalidate(TRUE);
    m_dialog->UpdateWindow();
    // UpdateWindow() paints the dialog itself; RDW_ALLCHILDREN brings in the controls, and
    // RDW_UPDATENOW has them painted before the call returns.
    m_dialog->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpUntilIdle();
    // A change of size sends the dialog through its layout and painting once more, now with less
    // room.
    m_dialog->MoveWindow(0, 0, 300, 200);
    PumpUntilIdle();
}

} // namespace
