// The appliers of the labels, group boxes, pictures, push buttons, check boxes, radio buttons,
// progress bars and menus: one key table per class, run by ApplySkinKeys. Within a table the placement
// comes first and the images last, so an image that loads decides the background mode over
// an earlier "(BackDrawType)"; where two keys reach one setter the later one wins.
#include "ThemeSkinKeyTables.h"

#include "ThemeButton.h"
#include "ThemeCheck.h"
#include "ThemeGroup.h"
#include "ThemeMenu.h"
#include "ThemePicture.h"
#include "ThemeProgress.h"
#include "ThemeRadio.h"
#include "ThemeStatic.h"

namespace skin {

using namespace keys;

namespace {

    // Labels and group boxes share one property layout; a label reads its tip first.
    template <class T>
    SkinKeys<T> LabelKeys()
    {
        // Every member named here must exist in each class the template is used with, or that use
        // does not compile. "(Back)" appears twice on purpose: once as a colour and once, at the
        // end, as an image, each with its own setter. The fill and align values come before the
        // image, so they are already in place when it is loaded. A key added here reaches labels
        // and group boxes alike.
        return {
            Placement<T>(),
            Area<T>(L"(CaptionArea)", &T::SetCaptionArea),
            Text<T>(L"(Caption)", &T::SetCaption),
            Color<T>(L"(Back)", &T::SetBackColor),
            Color<T>(L"(Outline)", &T::SetOutlineColor),
            Color<T>(L"(OutlineLT)", &T::SetOutlineLTColor),
            Color<T>(L"(OutlineRB)", &T::SetOutlineRBColor),
            Color<T>(L"(Font)", &T::SetFontColor),
            Color<T>(L"(Shadow)", &T::SetShadowColor),
            Value<T>(L"(FontSize)", &T::SetFontSize),
            Value<T>(L"(AlignFormat)", &T::SetAlignFormat),
            Value<T>(L"(FontBold)", &T::SetFontBold),
            Value<T>(L"(BackDrawType)", &T::SetBackDrawType),
            Value<T>(L"(BackImageFillType)", &T::SetBackImageFillType),
            Value<T>(L"(BackImageAlignFormat)", &T::SetBackImageAlignFormat),
            Value<T>(L"(EdgeRoundValue)", &T::SetEdgeRoundValue),
            Value<T>(L"(OutlineThick)", &T::SetOutlineThick),
            Visible<T>(),
            Image<T>(L"(Back)", &T::SetBackImage),
        };
    }

} // namespace

// Builds the label table from the shared one, with the tip in front of it. The tip can't go into
// LabelKeys, because group boxes use that list and read no tip.
const SkinKeys<CThemeStatic>& StaticSkinKeys()
{
    // The lambda runs once, on the first call, and C++ makes that first run safe between threads.
    // Later calls get the finished table.
    static const SkinKeys<CThemeStatic> table = [] {
        SkinKeys<CThemeStatic> keys { Text<CThemeStatic>(L"(ToolTip)", &CThemeStatic::SetToolTipText) };
        // The list returned by LabelKeys is a temporary that the loop keeps alive to its end, so
        // its entries can be moved out instead of copied. Their order is kept, which the
        // placement-first and image-last rule depends on.
        for (SkinKey<CThemeStatic>& key : LabelKeys<CThemeStatic>())
            keys.push_back(std::move(key));
        return keys;
    }();
    // A reference to a static, so callers may hold it for as long as the program runs, and every
    // label shares the one table.
    return table;
}

const SkinKeys<CThemeGroup>& GroupSkinKeys()
{
    // The shared list unchanged. Its element type is tied to CThemeGroup, so it is a separate
    // table from the labels' and not a view of it.
    static const SkinKeys<CThemeGroup> table = LabelKeys<CThemeGroup>();
    return table;
}

// A picture has no outline and no draw type: its image, when one loads, is what it shows.
const SkinKeys<CThemePicture>& PictureSkinKeys()
{
    using T = CThemePicture;
    // Written out instead of taken from LabelKeys, since that list needs outline, edge and draw
    // type setters that this table does without. Here the tip follows the caption. "(Back)" is
    // again both a colour and an image, the image last.
    static const SkinKeys<T> table {
        Placement<T>(),
        Area<T>(L"(CaptionArea)", &T::SetCaptionArea),
        Text<T>(L"(Caption)", &T::SetCaption),
        Text<T>(L"(ToolTip)", &T::SetToolTipText),
        Color<T>(L"(Back)", &T::SetBackColor),
        Color<T>(L"(Font)", &T::SetFontColor),
        Color<T>(L"(Shadow)", &T::SetShadowColor),
        Value<T>(L"(FontSize)", &T::SetFontSize),
        Value<T>(L"(AlignFormat)", &T::SetAlignFormat),
        Value<T>(L"(FontBold)", &T::SetFontBold),
        Value<T>(L"(BackImageFillType)", &T::SetBackImageFillType),
        Value<T>(L"(BackImageAlignFormat)", &T::SetBackImageAlignFormat),
        Visible<T>(),
        Image<T>(L"(Back)", &T::SetBackImage),
    };
    return table;
}

const SkinKeys<CThemeButton>& ButtonSkinKeys()
{
    using T = CThemeButton;
    // "(Font)" and "(Shadow)" go through StateColor and stand before their Hover, Pressed and
    // Disabled keys. Keep that order, so that a key for a single state has the last word wherever
    // both touch that state. "(Back)" has no such separate keys. The block count is set before the
    // image, so it is already known when the image is loaded.
    static const SkinKeys<T> table {
        Placement<T>(),
        Area<T>(L"(CaptionArea)", &T::SetCaptionArea),
        Text<T>(L"(Caption)", &T::SetCaption),
        Text<T>(L"(ToolTip)", &T::SetToolTipText),
        StateColor<T>(L"(Back)", &T::SetBackColor),
        Color<T>(L"(Outline)", &T::SetOutlineColor),
        Color<T>(L"(OutlineLT)", &T::SetOutlineLTColor),
        Color<T>(L"(OutlineRB)", &T::SetOutlineRBColor),
        StateColor<T>(L"(Font)", &T::SetFontColor),
        Color<T>(L"(FontHover)", &T::SetFontHoverColor),
        Color<T>(L"(FontPressed)", &T::SetFontPressedColor),
        Color<T>(L"(FontDisabled)", &T::SetFontDisabledColor),
        StateColor<T>(L"(Shadow)", &T::SetShadowColor),
        Color<T>(L"(ShadowHover)", &T::SetShadowHoverColor),
        Color<T>(L"(ShadowPressed)", &T::SetShadowPressedColor),
        Color<T>(L"(ShadowDisabled)", &T::SetShadowDisabledColor),
        Value<T>(L"(FontSize)", &T::SetFontSize),
        Value<T>(L"(AlignFormat)", &T::SetAlignFormat),
        Value<T>(L"(FontBold)", &T::SetFontBold),
        Value<T>(L"(BackDrawType)", &T::SetBackDrawType),
        Value<T>(L"(BackImageFillType)", &T::SetBackImageFillType),
        Value<T>(L"(BackImageAlignFormat)", &T::SetBackImageAlignFormat),
        Value<T>(L"(BackImageBlockCount)", &T::SetBackImageBlockCount),
        Value<T>(L"(EdgeRoundValue)", &T::SetEdgeRoundValue),
        Value<T>(L"(OutlineThick)", &T::SetOutlineThick),
        Visible<T>(),
        Image<T>(L"(Back)", &T::SetBackImage),
    };
    return table;
}

// Radio buttons read these too, through the setters they share with check boxes.
const SkinKeys<CThemeCheck>& CheckSkinKeys()
{
    using T = CThemeCheck;
    // The button's keys plus those of the mark, in the same order of general before single-state
    // colours. "(Mark)" is used twice, as a colour and as an image. "(MarkDrawType)" comes before
    // the mark image, as "(BackDrawType)" comes before the background image, so an image that
    // loads is applied after the type the skin names. A key added here also reaches radio buttons,
    // so its setter must suit both.
    static const SkinKeys<T> table {
        Placement<T>(),
        Area<T>(L"(CaptionArea)", &T::SetCaptionArea),
        Text<T>(L"(Caption)", &T::SetCaption),
        Text<T>(L"(ToolTip)", &T::SetToolTipText),
        StateColor<T>(L"(Back)", &T::SetBackColor),
        Color<T>(L"(Outline)", &T::SetOutlineColor),
        Color<T>(L"(OutlineLT)", &T::SetOutlineLTColor),
        Color<T>(L"(OutlineRB)", &T::SetOutlineRBColor),
        StateColor<T>(L"(Font)", &T::SetFontColor),
        Color<T>(L"(FontHover)", &T::SetFontHoverColor),
        Color<T>(L"(FontPressed)", &T::SetFontPressedColor),
        Color<T>(L"(FontDisabled)", &T::SetFontDisabledColor),
        StateColor<T>(L"(Shadow)", &T::SetShadowColor),
        Color<T>(L"(ShadowHover)", &T::SetShadowHoverColor),
        Color<T>(L"(ShadowPressed)", &T::SetShadowPressedColor),
        Color<T>(L"(ShadowDisabled)", &T::SetShadowDisabledColor),
        Color<T>(L"(Mark)", &T::SetMarkColor),
        Value<T>(L"(FontSize)", &T::SetFontSize),
        Value<T>(L"(AlignFormat)", &T::SetAlignFormat),
        Value<T>(L"(FontBold)", &T::SetFontBold),
        Value<T>(L"(BackDrawType)", &T::SetBackDrawType),
        Value<T>(L"(BackImageFillType)", &T::SetBackImageFillType),
        Value<T>(L"(BackImageAlignFormat)", &T::SetBackImageAlignFormat),
        Value<T>(L"(BackImageBlockCount)", &T::SetBackImageBlockCount),
        Value<T>(L"(EdgeRoundValue)", &T::SetEdgeRoundValue),
        Value<T>(L"(OutlineThick)", &T::SetOutlineThick),
        // The state alone: no check message, so a radio group keeps its other buttons.
        Value<T>(L"(Check)", &T::SetCheck),
        Value<T>(L"(PushLike)", &T::SetPushLike),
        Value<T>(L"(MarkDrawType)", &T::SetMarkDrawType),
        Visible<T>(),
        Image<T>(L"(Back)", &T::SetBackImage),
        Image<T>(L"(Mark)", &T::SetMarkImage),
    };
    return table;
}

// A progress bar's table has no image keys, so the placement-first rule and the range order below
// are what matter here.
const SkinKeys<CThemeProgress>& ProgressSkinKeys()
{
    using T = CThemeProgress;
    // The range must be set before the position. With a "(RangeMax)" of 200 and a "(Pos)" of 150,
    // the position is set when the maximum is already 200; the other way round it would meet
    // whatever range the bar had before. "(RangeMin)" and "(RangeMax)" are separate calls, so
    // between them the bar briefly holds the new minimum with its previous maximum.
    static const SkinKeys<T> table {
        Placement<T>(),
        Color<T>(L"(Bar)", &T::SetBarColor),
        Color<T>(L"(Bar1)", &T::SetBar1Color),
        Color<T>(L"(Bar2)", &T::SetBar2Color),
        Color<T>(L"(Bar1Up)", &T::SetBar1UpColor),
        Color<T>(L"(Bar1Down)", &T::SetBar1DownColor),
        Color<T>(L"(Bar1Outline)", &T::SetBar1OutlineColor),
        Color<T>(L"(Bar2Up)", &T::SetBar2UpColor),
        Color<T>(L"(Bar2Down)", &T::SetBar2DownColor),
        Color<T>(L"(Bar2Outline)", &T::SetBar2OutlineColor),
        Color<T>(L"(Back)", &T::SetBackColor),
        Color<T>(L"(Outline)", &T::SetOutlineColor),
        Color<T>(L"(OutlineLT)", &T::SetOutlineLTColor),
        Color<T>(L"(OutlineRB)", &T::SetOutlineRBColor),
        Color<T>(L"(Font)", &T::SetFontColor),
        Color<T>(L"(Shadow)", &T::SetShadowColor),
        Text<T>(L"(TextUnit)", &T::SetTextUnit),
        Text<T>(L"(ToolTip)", &T::SetToolTipText),
        Value<T>(L"(ColorChangePercent)", &T::SetColorChangePercent),
        Value<T>(L"(Gradient)", &T::SetGradient),
        Value<T>(L"(OutlineThick)", &T::SetOutlineThick),
        Value<T>(L"(RangeMin)", &T::SetRangeMin),
        Value<T>(L"(RangeMax)", &T::SetRangeMax),
        // The position value of ConfigValue.ini, after the range; not the placement.
        Value<T>(L"(Pos)", &T::SetPos),
        Value<T>(L"(DrawText)", &T::SetDrawText),
        Value<T>(L"(FontSize)", &T::SetFontSize),
        Value<T>(L"(FontBold)", &T::SetFontBold),
        Visible<T>(),
    };
    return table;
}

const SkinKeys<CThemeMenu>& MenuSkinKeys()
{
    using T = CThemeMenu;
    // "(Font)" and "(FontEnable)" both reach SetFontColor. If a skin gives red for the first and
    // black for the second, the setter is called with red, then black, and the text ends up black.
    // "(ItemImageCount)" stands before the item image so that the count is set when the image is
    // loaded. Unlike the control tables above, this one has no visibility entry.
    static const SkinKeys<T> table {
        Placement<T>(),
        Color<T>(L"(Back)", &T::SetBackColor),
        Color<T>(L"(Font)", &T::SetFontColor),
        Color<T>(L"(FontEnable)", &T::SetFontColor),
        Color<T>(L"(FontDisable)", &T::SetFontDisableColor),
        Color<T>(L"(NormalBack)", &T::SetNormalBackColor),
        Color<T>(L"(HoverBack)", &T::SetHoverBackColor),
        Color<T>(L"(PressedBack)", &T::SetPressedBackColor),
        Color<T>(L"(Outline)", &T::SetOutlineColor),
        Color<T>(L"(OutlineLT)", &T::SetOutlineLTColor),
        Color<T>(L"(OutlineRB)", &T::SetOutlineRBColor),
        Value<T>(L"(BackThick)", &T::SetBackThick),
        Value<T>(L"(FontSize)", &T::SetFontSize),
        Value<T>(L"(ItemHeight)", &T::SetItemHeight),
        Value<T>(L"(ItemImageCount)", &T::SetItemImageCount),
        Value<T>(L"(LeftGap)", &T::SetLeftGap),
        Value<T>(L"(RightGap)", &T::SetRightGap),
        Value<T>(L"(OutlineThick)", &T::SetOutlineThick),
        Value<T>(L"(SeperateHeight)", &T::SetSeperateHeight),
        Value<T>(L"(Transparent)", &T::SetTransparent),
        Image<T>(L"(Item)", &T::SetItemImage),
        Image<T>(L"(Seperate)", &T::SetSeperateImage),
    };
    // The key strings are matched against the skin's text, so spellings such as "(Seperate)" and
    // "(SeperateHeight)" must stay as they are, or skins written with them lose those values.
    return table;
}

} // namespace skin

// Each applier below only pairs a control with its class's table; reading the skin and calling the
// setters is left to ApplySkinKeys. The first use of a kind also builds its table.
void CThemeDialog::ApplyStaticSkin(CThemeStatic* pStatic, CString name) { skin::ApplySkinKeys(*this, pStatic, name, skin::StaticSkinKeys()); }
void CThemeDialog::ApplyGroupSkin(CThemeGroup* pGroup, CString name) { skin::ApplySkinKeys(*this, pGroup, name, skin::GroupSkinKeys()); }
void CThemeDialog::ApplyPictureSkin(CThemePicture* pPicture, CString name) { skin::ApplySkinKeys(*this, pPicture, name, skin::PictureSkinKeys()); }
void CThemeDialog::ApplyButtonSkin(CThemeButton* pButton, CString name) { skin::ApplySkinKeys(*this, pButton, name, skin::ButtonSkinKeys()); }
void CThemeDialog::ApplyCheckSkin(CThemeCheck* pCheck, CString name) { skin::ApplySkinKeys(*this, pCheck, name, skin::CheckSkinKeys()); }
// The radio pointer converts to its base CThemeCheck, so the check table serves without a second
// copy. A change to ApplyCheckSkin or its table therefore changes radio buttons too.
void CThemeDialog::ApplyRadioSkin(CThemeRadio* pRadio, CString name) { ApplyCheckSkin(pRadio, name); }
void CThemeDialog::ApplyProgressSkin(CThemeProgress* pProgress, CString name) { skin::ApplySkinKeys(*this, pProgress, name, skin::ProgressSkinKeys()); }
void CThemeDialog::ApplyMenuSkin(CThemeMenu* pMenu, CString name) { skin::ApplySkinKeys(*this, pMenu, name, skin::MenuSkinKeys()); }
