// The grid's applier: reached only through ReloadSkin, never when the grid is created. Most
// values are fields the grid shows at its next paint; the counts come before the default cell
// sizes so that the sizes reach every row and column the skin creates.
#include "ThemeSkinKeyTables.h"

#include "ThemeGrid.h"

namespace skin {

using namespace keys;

const SkinKeys<CThemeGrid>& GridSkinKeys()
{
    using T = CThemeGrid;
    static const SkinKeys<T> table {
        Placement<T>(),
        Text<T>(L"(ToolTip)", &T::SetToolTipText),
        Color<T>(L"(FixedFont)", &T::SetFixedFontColor),
        Color<T>(L"(FixedBack)", &T::SetFixedBackColor),
        Color<T>(L"(FixedFrame)", &T::SetFixedFrameColor),
        Color<T>(L"(FixedFrameLT)", &T::SetFixedFrameLTColor),
        Color<T>(L"(FixedFrameRB)", &T::SetFixedFrameRBColor),
        Color<T>(L"(Font)", &T::SetFontColor),
        Color<T>(L"(NormalFont)", &T::SetNormalFontColor),
        Color<T>(L"(NormalBack)", &T::SetNormalBackColor),
        Color<T>(L"(Frame)", &T::SetFrameColor),
        Color<T>(L"(Back)", &T::SetBackColor),
        Value<T>(L"(RowCount)", &T::SetRowCount),
        Value<T>(L"(ColCount)", &T::SetColCount),
        Value<T>(L"(FixedRowCount)", &T::SetFixedRowCount),
        Value<T>(L"(FixedColCount)", &T::SetFixedColCount),
        Value<T>(L"(Editable)", &T::SetEditable),
        Value<T>(L"(EditDblClk)", &T::SetEditDblClk),
        Value<T>(L"(SingleRowSelect)", &T::SetSingleRowSelect),
        Value<T>(L"(HeadSort)", &T::SetHeadSort),
        Value<T>(L"(AlignFormat)", &T::SetAlignFormat),
        Value<T>(L"(CellHeight)", &T::SetCellHeight),
        Value<T>(L"(CellWidth)", &T::SetCellWidth),
        Value<T>(L"(ListMode)", &T::SetListMode),
        Value<T>(L"(FontSize)", &T::SetFontSize),
        Visible<T>(),
        Image<T>(L"(Check)", &T::SetCheckImage),
        Image<T>(L"(CheckBox)", &T::SetCheckImage),
    };
    return table;
}

} // namespace skin

void CThemeDialog::ApplyGridSkin(CThemeGrid* pGrid, CString name) { skin::ApplySkinKeys(*this, pGrid, name, skin::GridSkinKeys()); }
