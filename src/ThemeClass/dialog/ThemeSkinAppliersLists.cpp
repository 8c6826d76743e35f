// The appliers of the list and text-entry kinds: list boxes, edits, combo boxes and list
// controls. Where two keys reach one setter the later one wins ("(ItemFrame)" over "(Frame)",
// "(NormalFont)" over "(Font)", "(CheckBox)" over "(Check)").
#include "ThemeSkinKeyTables.h"

#include "ThemeCombo.h"
#include "ThemeEdit.h"
#include "ThemeListBox.h"
#include "ThemeListCtrl.h"

namespace skin {

using namespace keys;

// An edit reads no image and no alignment.
const SkinKeys<CThemeEdit>& EditSkinKeys()
{
    using T = CThemeEdit;
    // The content key is "(Text)", not "(Caption)" as on labels and buttons, and there is no
    // caption area. Applying the skin again calls SetText again wherever the skin gives that key.
    static const SkinKeys<T> table {
        Placement<T>(),
        Text<T>(L"(Text)", &T::SetText),
        Text<T>(L"(ToolTip)", &T::SetToolTipText),
        Color<T>(L"(Back)", &T::SetBackColor),
        Color<T>(L"(Outline)", &T::SetOutlineColor),
        Color<T>(L"(OutlineLT)", &T::SetOutlineLTColor),
        Color<T>(L"(OutlineRB)", &T::SetOutlineRBColor),
        Color<T>(L"(Font)", &T::SetFontColor),
        Value<T>(L"(FontSize)", &T::SetFontSize),
        Value<T>(L"(FontBold)", &T::SetFontBold),
        Value<T>(L"(OutlineThick)", &T::SetOutlineThick),
        Visible<T>(),
    };
    // Built on the first call and shared by every edit, so nothing belonging to one control may be
    // stored in it.
    return table;
}

const SkinKeys<CThemeListBox>& ListBoxSkinKeys()
{
    using T = CThemeListBox;
    // "(Outline)" and "(Frame)" are separate here, each with its own setter, so neither replaces
    // the other. The same holds for "(Font)" and the three "(FontState...)" colours. Since no
    // entry is an image, nothing read later can override the background colour through the image
    // route.
    static const SkinKeys<T> table {
        Placement<T>(),
        Text<T>(L"(ToolTip)", &T::SetToolTipText),
        Color<T>(L"(Back)", &T::SetBackColor),
        Color<T>(L"(Outline)", &T::SetOutlineColor),
        Color<T>(L"(OutlineLT)", &T::SetOutlineLTColor),
        Color<T>(L"(OutlineRB)", &T::SetOutlineRBColor),
        Color<T>(L"(Font)", &T::SetFontColor),
        Color<T>(L"(FontState1)", &T::SetFontState1Color),
        Color<T>(L"(FontState2)", &T::SetFontState2Color),
        Color<T>(L"(FontState3)", &T::SetFontState3Color),
        Color<T>(L"(SelectFont)", &T::SetSelectFontColor),
        Color<T>(L"(SelectBack)", &T::SetSelectBackColor),
        Color<T>(L"(NormalBack)", &T::SetNormalBackColor),
        Color<T>(L"(Normal1Back)", &T::SetNormal1BackColor),
        Color<T>(L"(Normal2Back)", &T::SetNormal2BackColor),
        Color<T>(L"(Frame)", &T::SetFrameColor),
        Value<T>(L"(FontSize)", &T::SetFontSize),
        Value<T>(L"(AlignFormat)", &T::SetAlignFormat),
        Value<T>(L"(FontBold)", &T::SetFontBold),
        Value<T>(L"(ItemHeight)", &T::SetItemHeight),
        Value<T>(L"(LeftGap)", &T::SetLeftGap),
        Value<T>(L"(RightGap)", &T::SetRightGap),
        Value<T>(L"(OutlineThick)", &T::SetOutlineThick),
        Value<T>(L"(VScroll)", &T::SetVScroll),
        Visible<T>(),
    };
    return table;
}

// Most values reach the edit part and the drop-down list alike; the list keeps its own item
// state colours and scroll setting.
const SkinKeys<CThemeCombo>& ComboSkinKeys()
{
    using T = CThemeCombo;
    // Close to the list box table, but without the three font state colours and "(VScroll)". It
    // adds "(ListBoxHeight)", which follows "(ItemHeight)", so the item height is already set when
    // the height of the list is. "(Frame)" has its own setter here, unlike in the list control
    // table, where two keys share one.
    static const SkinKeys<T> table {
        Placement<T>(),
        Text<T>(L"(ToolTip)", &T::SetToolTipText),
        Color<T>(L"(Back)", &T::SetBackColor),
        Color<T>(L"(Outline)", &T::SetOutlineColor),
        Color<T>(L"(OutlineLT)", &T::SetOutlineLTColor),
        Color<T>(L"(OutlineRB)", &T::SetOutlineRBColor),
        Color<T>(L"(Font)", &T::SetFontColor),
        Color<T>(L"(SelectFont)", &T::SetSelectFontColor),
        Color<T>(L"(SelectBack)", &T::SetSelectBackColor),
        Color<T>(L"(NormalBack)", &T::SetNormalBackColor),
        Color<T>(L"(Normal1Back)", &T::SetNormal1BackColor),
        Color<T>(L"(Normal2Back)", &T::SetNormal2BackColor),
        Color<T>(L"(Frame)", &T::SetFrameColor),
        Value<T>(L"(FontSize)", &T::SetFontSize),
        Value<T>(L"(AlignFormat)", &T::SetAlignFormat),
        Value<T>(L"(FontBold)", &T::SetFontBold),
        Value<T>(L"(ItemHeight)", &T::SetItemHeight),
        Value<T>(L"(LeftGap)", &T::SetLeftGap),
        Value<T>(L"(RightGap)", &T::SetRightGap),
        Value<T>(L"(OutlineThick)", &T::SetOutlineThick),
        Value<T>(L"(ListBoxHeight)", &T::SetListBoxHeight),
        Visible<T>(),
        Image<T>(L"(Button)", &T::SetButtonImage),
    };
    // The button image is the table's one image and stays last, after the colours and sizes.
    return table;
}

const SkinKeys<CThemeListCtrl>& ListCtrlSkinKeys()
{
    using T = CThemeListCtrl;
    // Three pairs share a setter, and their order decides the result. With "(Frame)" grey and
    // "(ItemFrame)" black, SetFrameColor is called with grey, then black, and black stays.
    // "(NormalFont)" follows "(Font)" in the same way, and "(CheckBox)" follows "(Check)".
    // Swapping a pair would change how skins that give both keys look. The Normal1 and Normal2
    // colours have their own setters and are not part of this rule.
    static const SkinKeys<T> table {
        Placement<T>(),
        Text<T>(L"(ToolTip)", &T::SetToolTipText),
        Color<T>(L"(Back)", &T::SetBackColor),
        Color<T>(L"(Frame)", &T::SetFrameColor),
        Color<T>(L"(ItemFrame)", &T::SetFrameColor),
        Color<T>(L"(HeadBack)", &T::SetHeadBackColor),
        Color<T>(L"(HeadFont)", &T::SetHeadFontColor),
        Color<T>(L"(HeadFrame)", &T::SetHeadFrameColor),
        Color<T>(L"(Font)", &T::SetFontColor),
        Color<T>(L"(NormalFont)", &T::SetFontColor),
        Color<T>(L"(NormalBack)", &T::SetNormalBackColor),
        Color<T>(L"(Normal1Font)", &T::SetNormal1FontColor),
        Color<T>(L"(Normal1Back)", &T::SetNormal1BackColor),
        Color<T>(L"(Normal2Font)", &T::SetNormal2FontColor),
        Color<T>(L"(Normal2Back)", &T::SetNormal2BackColor),
        Color<T>(L"(SelectBack)", &T::SetSelectBackColor),
        Color<T>(L"(SelectFont)", &T::SetSelectFontColor),
        Value<T>(L"(CheckBoxOn)", &T::SetCheckBoxOn),
        Value<T>(L"(FontSize)", &T::SetFontSize),
        Value<T>(L"(HeadCheckBoxOn)", &T::SetHeadCheckBoxOn),
        Value<T>(L"(ItemHeight)", &T::SetItemHeight),
        Value<T>(L"(EditDblClk)", &T::SetEditDblClk),
        Value<T>(L"(SortType)", &T::SetSortType),
        Visible<T>(),
        Image<T>(L"(Check)", &T::SetCheckImage),
        Image<T>(L"(CheckBox)", &T::SetCheckImage),
    };
    // Handed out as const, because one table serves all list controls and a change to it would
    // reach each of them.
    return table;
}

} // namespace skin

// These four differ only in the control type and its table; the template argument of ApplySkinKeys
// follows from both, so a table of another class does not compile.
void CThemeDialog::ApplyEditSkin(CThemeEdit* pEdit, CString name) { skin::ApplySkinKeys(*this, pEdit, name, skin::EditSkinKeys()); }
void CThemeDialog::ApplyListBoxSkin(CThemeListBox* pList, CString name) { skin::ApplySkinKeys(*this, pList, name, skin::ListBoxSkinKeys()); }
void CThemeDialog::ApplyComboSkin(CThemeCombo* pCombo, CString name) { skin::ApplySkinKeys(*this, pCombo, name, skin::ComboSkinKeys()); }
// Running this again on a live control repeats every setter whose key the skin gives, in table
// order, so the pairs that share a setter end with the same winner each time.
void CThemeDialog::ApplyListCtrlSkin(CThemeListCtrl* pList, CString name) { skin::ApplySkinKeys(*this, pList, name, skin::ListCtrlSkinKeys()); }
