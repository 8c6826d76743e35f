// The appliers of sliders and scroll bars: one table up to the page step, the scroll bar's
// arrow keys added. "(Pos)" is read twice: first from ConfigPos.ini as the placement, later
// from ConfigValue.ini as the position, after the range.
#include "ThemeSkinKeyTables.h"

#include "ThemeScroll.h"
#include "ThemeSlider.h"

#include <type_traits>

namespace skin {

using namespace keys;

namespace {

    template <class T>
    SkinKeys<T> RangeKeys()
    {
        // Known at compile time, so the if constexpr branches below are dropped for the class they
        // do not fit; that class then needs no setter of the name used there.
        constexpr bool scroll = std::is_same_v<T, CThemeScroll>;
        // ApplySkinKeys applies the rows in this order. With RangeMax 100 and the value "(Pos)"
        // 30, SetRangeMax(100) has run before SetPos(30); moving the row up would set a position
        // against the old range. A missing key calls no setter, so the control keeps what it had.
        SkinKeys<T> table {
            Placement<T>(),
            Text<T>(L"(ToolTip)", &T::SetToolTipText),
            Color<T>(L"(Back)", &T::SetBackColor),
            Color<T>(L"(Outline)", &T::SetOutlineColor),
            Color<T>(L"(OutlineLT)", &T::SetOutlineLTColor),
            Color<T>(L"(OutlineRB)", &T::SetOutlineRBColor),
            Value<T>(L"(Vertical)", &T::SetVertical),
            Value<T>(L"(BackDrawType)", &T::SetBackDrawType),
            Value<T>(L"(BackImageFillType)", &T::SetBackImageFillType),
            Value<T>(L"(BackImageAlignFormat)", &T::SetBackImageAlignFormat),
            Value<T>(L"(EdgeRoundValue)", &T::SetEdgeRoundValue),
            Value<T>(L"(OutlineThick)", &T::SetOutlineThick),
            Value<T>(L"(AutoToolTip)", &T::SetAutoToolTip),
            Value<T>(L"(BarImageBlockCount)", &T::SetBarImageBlockCount),
            Value<T>(L"(RangeMin)", &T::SetRangeMin),
            Value<T>(L"(RangeMax)", &T::SetRangeMax),
            Value<T>(L"(Pos)", &T::SetPos),
            // Stored as it is: no redraw, no relayout.
            Value<T>(L"(PageUnit)", &T::SetPageUnit),
        };
        if constexpr (scroll) {
            table.push_back(Value<T>(L"(LineUnit)", &T::SetLineUnit));
            table.push_back(Value<T>(L"(PrevImageBlockCount)", &T::SetPrevImageBlockCount));
            table.push_back(Value<T>(L"(NextImageBlockCount)", &T::SetNextImageBlockCount));
        }
        // The images follow this row, so they are set on a control that is already shown or
        // hidden.
        table.push_back(Visible<T>());
        table.push_back(Image<T>(L"(Back)", &T::SetBackImage));
        // Read by the slider alone, between the back image and the bar, so push_back has to happen
        // at this point to keep the reading order.
        if constexpr (!scroll)
            table.push_back(Image<T>(L"(BackProg)", &T::SetBackProgImage));
        table.push_back(Image<T>(L"(Bar)", &T::SetBarImage));
        if constexpr (scroll) {
            table.push_back(Image<T>(L"(Prev)", &T::SetPrevImage));
            table.push_back(Image<T>(L"(Next)", &T::SetNextImage));
        }
        return table;
    }

} // namespace

const SkinKeys<CThemeSlider>& SliderSkinKeys()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid and later calls build nothing.
    static const SkinKeys<CThemeSlider> table = RangeKeys<CThemeSlider>();
    return table;
}

const SkinKeys<CThemeScroll>& ScrollSkinKeys()
{
    static const SkinKeys<CThemeScroll> table = RangeKeys<CThemeScroll>();
    return table;
}

} // namespace skin

// The name is the front half of each key: "SliderSeek" and "(Bar)" are looked up as
// "SliderSeek(Bar)".
void CThemeDialog::ApplySliderSkin(CThemeSlider* pSlider, CString name) { skin::ApplySkinKeys(*this, pSlider, name, skin::SliderSkinKeys()); }
void CThemeDialog::ApplyScrollSkin(CThemeScroll* pScroll, CString name) { skin::ApplySkinKeys(*this, pScroll, name, skin::ScrollSkinKeys()); }
