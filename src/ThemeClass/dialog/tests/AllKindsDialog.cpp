/*
 * Builds one dialog holding the themed control kinds side by side, for tests. The work is in three
 * parts that meet through ids and skin names: the template object registers plain controls,
 * WriteAllKindsSkin writes pictures and keys into a fixture skin, and SkinAllKinds replaces the
 * controls of a created dialog and applies the keys. The template must therefore be registered
 * before the dialog is created, and the skin written before SkinAllKinds runs. A name has to be
 * spelled alike in the last two, since a key that is not found is skipped silently.
 */
#include "AllKindsDialog.h"

#include "ThemeButton.h"
#include "ThemeListCtrl.h"
#include "ThemeMenu.h"
#include "ThemeScroll.h"

#include <string>
#include <vector>

namespace skin::testing {

namespace {

    constexpr DWORD kShown = WS_VISIBLE;

} // namespace

AllKindsTemplate::AllKindsTemplate()
{
    // No font: one dialog unit is two pixels. Hidden until it is skinned.
    morvel::DialogTemplates::Unregister(kAllKindsTemplate);
    // 240 x 220 units are 480 x 440 pixels, the size that "Dlg(Pos)" gives in the skin. WS_GROUP
    // on the first radio button starts the group that the second one joins, so checking one clears
    // the other. The pop-up menu is no template item; SkinAllKinds adds it.
    morvel::DialogTemplates::Register({ kAllKindsTemplate, { 0, 0, 240, 220 }, WS_POPUP | WS_CLIPCHILDREN, 0, L"All kinds", {},
        {
            { L"Themed controls", kAllLabel, L"Static", SS_LEFT | kShown, { 6, 4, 120, 10 } },
            { L"Options", kAllGroup, L"Button", BS_GROUPBOX | kShown, { 6, 18, 110, 62 } },
            { L"Play", kAllButton, L"Button", BS_PUSHBUTTON | WS_TABSTOP | kShown, { 130, 18, 50, 14 } },
            { L"Loop", kAllCheck, L"Button", BS_AUTOCHECKBOX | WS_TABSTOP | kShown, { 12, 30, 90, 10 } },
            { L"Front", kAllRadio1, L"Button", BS_AUTORADIOBUTTON | WS_GROUP | kShown, { 12, 44, 90, 10 } },
            { L"Rear", kAllRadio2, L"Button", BS_AUTORADIOBUTTON | kShown, { 12, 58, 90, 10 } },
            { L"", kAllProgress, L"msctls_progress32", kShown, { 6, 88, 228, 10 } },
            { L"", kAllSlider, L"msctls_trackbar32", TBS_HORZ | kShown, { 6, 106, 228, 12 } },
            { L"", kAllScroll, L"ScrollBar", SBS_HORZ | kShown, { 6, 126, 228, 8 } },
            { L"Menu", kAllMenuButton, L"Button", BS_PUSHBUTTON | kShown, { 130, 40, 50, 14 } },
            { L"front.mp4", kAllEdit, L"Edit", ES_AUTOHSCROLL | WS_TABSTOP | kShown, { 6, 142, 100, 12 } },
            { L"Front", kAllCombo, L"ComboBox", CBS_DROPDOWNLIST | WS_TABSTOP | kShown, { 114, 142, 70, 12 }, 0,
                { L"Front", L"Rear", L"Both" } },
            { L"", kAllPicture, L"Static", SS_BLACKFRAME | kShown, { 192, 138, 42, 20 } },
            { L"", kAllListCtrl, L"SysListView32", LVS_REPORT | kShown, { 6, 162, 228, 52 } },
        } });
}

AllKindsTemplate::~AllKindsTemplate() { morvel::DialogTemplates::Unregister(kAllKindsTemplate); }

// The order of writing does not matter: the controls are skinned in the order of their key tables.
void WriteAllKindsSkin(FixtureSkin& skin)
{
    const CString s = kAllKindsSection;
    skin.StripBmp(L"button.bmp", 30, 28, { kButtonBlocks[0], kButtonBlocks[1], kButtonBlocks[2], kButtonBlocks[3] });
    // The track pictures as large as the slider: it copies them unscaled.
    skin.SolidBmp(L"track.bmp", 456, 24, RGB(70, 70, 80));
    // The size follows from the template: 228 x 12 units at two pixels each make 456 x 24.
    // Resizing the slider there means resizing both pictures.
    skin.SolidBmp(L"trackprog.bmp", 456, 24, RGB(240, 170, 30));
    skin.StripBmp(L"thumb.bmp", 12, 20, { RGB(230, 230, 230), RGB(255, 255, 255), RGB(180, 180, 180), RGB(120, 120, 120) });
    skin.StripBmp(L"arrows.bmp", 16, 16, { RGB(150, 150, 160), RGB(170, 170, 190), RGB(110, 110, 120), RGB(90, 90, 90) });
    skin.StripBmp(L"drop.bmp", 17, 24, { RGB(240, 170, 30), RGB(250, 200, 80), RGB(200, 130, 20), RGB(120, 120, 120) });
    // Three blocks of 28 x 40 side by side make 84 x 40, the size of the picture control: 42 x 20
    // units at two pixels each.
    skin.StripBmp(L"marker.bmp", 28, 40, { RGB(240, 170, 30), RGB(40, 110, 220), RGB(40, 160, 70) });

    // The dialog itself: where it stands and its back colour.
    skin.Pos(s, L"Dlg(Pos)", 100, 100, 580, 540).Color(s, L"Dlg(Back)", 34, 36, 42).Value(s, L"Dlg(BackDrawType)", 1);

    // The only control here with a placement key; the others have none and stay where the template
    // put them. The negative right edge counts from the dialog's right side: 480 - 12 = 468, which
    // makes the label 456 wide.
    skin.Pos(s, L"Title(Pos)", 12, 8, -12, 28)
        .Text(s, L"Title(Caption)", L"Every themed kind")
        .Color(s, L"Title(Back)", 40, 44, 52)
        .Color(s, L"Title(Font)", 250, 250, 250)
        .Color(s, L"Title(Shadow)", 20, 20, 20)
        .Value(s, L"Title(FontSize)", 15)
        .Value(s, L"Title(FontBold)", 1)
        .Value(s, L"Title(AlignFormat)", DT_LEFT | DT_VCENTER | DT_SINGLELINE);

    // The caption area lives in ConfigPos.ini too, but it is handed to the setter raw, with its
    // negative right edge, and is not decoded against the dialog.
    skin.Color(s, L"Options(Back)", 52, 56, 64)
        .Color(s, L"Options(Outline)", 120, 130, 150)
        .Color(s, L"Options(Font)", 220, 220, 220)
        .Value(s, L"Options(BackDrawType)", 1)
        .Pos(s, L"Options(CaptionArea)", 8, 2, -8, 16);

    // The block count has to match the four colours written into button.bmp above.
    skin.Image(s, L"BtnPlay(Back)", L"button.bmp")
        .Value(s, L"BtnPlay(BackImageFillType)", 1)
        .Value(s, L"BtnPlay(BackImageBlockCount)", 4)
        .Value(s, L"BtnPlay(OutlineThick)", 0)
        .Color(s, L"BtnPlay(Font)", 255, 255, 255)
        .Text(s, L"BtnPlay(ToolTip)", L"Play the recording");

    // Check box and radio buttons read the same key table, so one set of keys serves all three.
    for (const wchar_t* name : { L"CheckLoop", L"RadioFront", L"RadioRear" }) {
        skin.Color(s, CString(name) + L"(Back)", 52, 56, 64)
            .Color(s, CString(name) + L"(Font)", 230, 230, 230)
            .Color(s, CString(name) + L"(Mark)", 240, 170, 30)
            .Value(s, CString(name) + L"(OutlineThick)", 0);
    }
    // Only one radio button of the pair is checked; the other gets no "(Check)" key.
    skin.Value(s, L"CheckLoop(Check)", 1).Value(s, L"RadioFront(Check)", 1);

    // "(Pos)" is written here with Value, so it is the progress position and does not move the
    // control. The same goes for the slider and the scroll bar below.
    skin.Color(s, L"ProgressMerge(Bar)", 240, 170, 30)
        .Color(s, L"ProgressMerge(Back)", 30, 30, 36)
        .Color(s, L"ProgressMerge(Outline)", 120, 130, 150)
        .Value(s, L"ProgressMerge(Pos)", 60)
        .Value(s, L"ProgressMerge(DrawText)", 1)
        .Color(s, L"ProgressMerge(Font)", 255, 255, 255)
        .Text(s, L"ProgressMerge(TextUnit)", L"%");

    skin.Image(s, L"SliderSeek(Back)", L"track.bmp")
        .Image(s, L"SliderSeek(BackProg)", L"trackprog.bmp")
        .Image(s, L"SliderSeek(Bar)", L"thumb.bmp")
        .Value(s, L"SliderSeek(RangeMin)", 0)
        .Value(s, L"SliderSeek(RangeMax)", 100)
        .Value(s, L"SliderSeek(Pos)", 30);

    // There is no "(RangeMin)" key, so the scroll bar keeps the minimum it was created with.
    skin.Color(s, L"ScrollList(Back)", 40, 40, 48)
        .Value(s, L"ScrollList(RangeMax)", 50)
        .Value(s, L"ScrollList(Pos)", 20);

    skin.Text(s, L"EditName(Text)", L"front_0001.mp4")
        .Color(s, L"EditName(Back)", 30, 30, 36)
        .Color(s, L"EditName(Font)", 240, 240, 240)
        .Color(s, L"EditName(Outline)", 120, 130, 150);

    skin.Color(s, L"ComboChannel(Back)", 30, 30, 36)
        .Color(s, L"ComboChannel(Font)", 240, 240, 240)
        .Color(s, L"ComboChannel(Outline)", 120, 130, 150)
        .Color(s, L"ComboChannel(SelectBack)", 240, 170, 30)
        .Image(s, L"ComboChannel(Button)", L"drop.bmp");

    skin.Image(s, L"PicMarker(Back)", L"marker.bmp").Value(s, L"PicMarker(BackImageFillType)", 1);

    // Two different row colours and a third for the selection; the three rows added in
    // SkinAllKinds, with the second selected, bring all of them into view.
    skin.Color(s, L"ListFiles(Back)", 30, 30, 36)
        .Color(s, L"ListFiles(Frame)", 70, 74, 84)
        .Color(s, L"ListFiles(HeadBack)", 52, 56, 64)
        .Color(s, L"ListFiles(HeadFont)", 230, 230, 230)
        .Color(s, L"ListFiles(HeadFrame)", 120, 130, 150)
        .Color(s, L"ListFiles(Font)", 230, 230, 230)
        .Color(s, L"ListFiles(Normal1Back)", 40, 44, 52)
        .Color(s, L"ListFiles(Normal2Back)", 48, 52, 60)
        .Color(s, L"ListFiles(SelectBack)", 240, 170, 30)
        .Value(s, L"ListFiles(ItemHeight)", 20);

    skin.Color(s, L"MenuPopup(Back)", 40, 40, 48).Color(s, L"MenuPopup(Font)", 230, 230, 230).Value(s, L"MenuPopup(ItemHeight)", 24);
}

void SkinAllKinds(CThemeDialog& dialog)
{
    // Gives the dialog the section that the control keys are then read from, so it precedes every
    // control.
    dialog.LoadDialogSkin(kAllKindsSection);
    // Thirteen of the fourteen template items; the scroll bar is handled separately below.
    // "BtnMenu" has no keys in the skin, so that button shows what a control looks like when every
    // read comes back empty.
    const std::vector<std::pair<UINT, const wchar_t*>> controls = {
        { kAllLabel, L"Title" },
        { kAllGroup, L"Options" },
        { kAllButton, L"BtnPlay" },
        { kAllCheck, L"CheckLoop" },
        { kAllRadio1, L"RadioFront" },
        { kAllRadio2, L"RadioRear" },
        { kAllProgress, L"ProgressMerge" },
        { kAllSlider, L"SliderSeek" },
        { kAllMenuButton, L"BtnMenu" },
        { kAllEdit, L"EditName" },
        { kAllCombo, L"ComboChannel" },
        { kAllPicture, L"PicMarker" },
        { kAllListCtrl, L"ListFiles" },
    };
    for (const auto& [id, name] : controls)
        dialog.AddThemeCtrl(id, name);
    // A few rows, the second selected, to show the rows' colours.
    if (auto* list = dynamic_cast<CThemeListCtrl*>(dialog.GetDlgItem(kAllListCtrl))) {
        // The rows go in after the control was replaced, as the cast finds only the themed class;
        // on a plain list control it gives null and no rows are added.
        list->InsertColumn(0, L"NO", LVCFMT_LEFT, 60);
        list->InsertColumn(1, L"FILE", LVCFMT_LEFT, 300);
        for (int row = 0; row < 3; ++row) {
            // Inserting the item fills column 0 and creates the row, which must exist before
            // column 1 can be set. Row 0 becomes "1" and "REC_0001.MP4".
            list->InsertItem(row, std::to_wstring(row + 1).c_str());
            list->SetItemText(row, 1, (L"REC_000" + std::to_wstring(row + 1) + L".MP4").c_str());
        }
        list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    }
    // The scroll bar is skinned in two steps: AddScroll returns the control and the applier reads
    // its keys. If it returns null, the applier does nothing.
    dialog.ApplyScrollSkin(dialog.AddScroll(kAllScroll, L"ScrollList"), L"ScrollList");
    CThemeMenu* menu = dialog.AddMenu(kAllMenu, L"MenuPopup");
    dialog.ApplyMenuSkin(menu, L"MenuPopup");
}

} // namespace skin::testing
