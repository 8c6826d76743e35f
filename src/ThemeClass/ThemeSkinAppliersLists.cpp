// The appliers of the list and text-entry kinds: list boxes, edits, combo boxes and list
// controls. Where two keys reach one setter the later one wins ("(ItemFrame)" over "(Frame)",
// "(NormalFont)" over "(Font)", "(CheckBox)" over "(Check)").
#include "ThemeSkinKeyTables.h"

#include "ThemeListBox.h"

namespace skin {

using namespace keys;

const SkinKeys<CThemeListBox>& ListBoxSkinKeys()
{
    using T = CThemeListBox;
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

} // namespace skin

void CThemeDialog::ApplyListBoxSkin(CThemeListBox* pList, CString name) { skin::ApplySkinKeys(*this, pList, name, skin::ListBoxSkinKeys()); }
