// Themed controls in place of a dialog template's controls: the kind chosen from the template
// control's class and style, one creator per kind, and AddThemeCtrl, which runs the kind's
// applier on what the creator made.
//
// Every creator follows one recipe: take the template's rectangle (in the dialog's client
// coordinates), text and style; hide it, then destroy it (combo boxes, sliders and scroll bars
// keep it as a hidden child with the same id); create the themed window with the template's id
// and rectangle; set its caption, then its skin name; hand it to the dialog's list of its kind.
// A failed window creation is not tested: the control is still named, owned and returned.
#include "ThemeDialog.h"

#include "ThemeButton.h"
#include "ThemeCheck.h"
#include "ThemeCombo.h"
#include "ThemeCtrlHolder.h"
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
#include "SkinPosition.h"
#include "ThemeStatic.h"

#include <optional>
#include <type_traits>
#include <vector>

namespace {

constexpr DWORD kThemedStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP; // 0x50010000
constexpr DWORD kBorderedStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP; // 0x50810000
constexpr DWORD kMenuStyle = WS_CHILD | WS_TABSTOP;                 // 0x40010000
// Window class names are at most 256 characters, so the buffer holds a full name and its
// terminator.
constexpr int kClassNameLength = 260;

// Decides whether the template window is still there once RetireTemplate returns. A finishing step
// that reads from the window, as CopyComboItems does, needs KeptHidden.
enum class TemplateAfter { Destroyed, KeptHidden };
// Own uses the recipe's style bits alone and drops the template's. TemplateAndOwn joins both, so
// settings made in the dialog editor survive.
enum class StyleFrom { Own, TemplateAndOwn };

// One row of data per kind. ReplaceTemplate reads it instead of branching on the kind, so a new
// kind normally needs only a recipe and a one-line creator.
struct Recipe {
    int kind;
    const char* creator; // names the creator in error traces
    DWORD style;
    StyleFrom styleFrom;
    bool takesText;
    TemplateAfter after;
};

// What a creator keeps of the template control.
struct TemplateCtrl {
    HWND kept { nullptr }; // the hidden template, when the recipe keeps it
    CRect rect;            // in the dialog's client coordinates
    CString text;
    DWORD style { 0 };
    CString className;
};

CString ClassNameOf(HWND window)
{
    // The buffer starts zeroed, so a failed GetClassNameW gives an empty string rather than stray
    // characters.
    wchar_t name[kClassNameLength] {};
    ::GetClassNameW(window, name, kClassNameLength);
    return name;
}

// Takes what the themed control needs from the template, then hides the template and
// destroys it unless the recipe keeps it. No template with that id: an error trace, nothing.
std::optional<TemplateCtrl> RetireTemplate(CThemeDialog& dialog, UINT nID, const Recipe& recipe)
{
    // A dialog without a window and an id without a control both end in the same trace and an
    // empty result, before anything has been changed.
    HWND window = dialog.GetSafeHwnd() ? ::GetDlgItem(dialog.GetSafeHwnd(), static_cast<int>(nID)) : nullptr;
    if (!window) {
        TRACE_ERR_AT(recipe.creator, L"no template control %u in the dialog\n", nID);
        return std::nullopt;
    }
    TemplateCtrl found;
    ::GetWindowRect(window, &found.rect);
    // GetWindowRect answers in screen coordinates, while a child window is created in its parent's
    // client coordinates. Without this step the themed control would be offset by the dialog's
    // position on the screen.
    dialog.ScreenToClient(&found.rect);
    // Text, style and class name are all read before the window is hidden and perhaps destroyed.
    // Hiding clears WS_VISIBLE, and after destruction there is nothing left to ask.
    CWnd::FromHandle(window)->GetWindowText(found.text);
    found.style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
    found.className = ClassNameOf(window);
    ::ShowWindow(window, SW_HIDE);
    if (recipe.after == TemplateAfter::Destroyed)
        ::DestroyWindow(window);
    else
        found.kept = window;
    return found;
}

CString SkinNameOr(const CThemeDialog& dialog, int kind, const CString& name)
{
    // The default name is built from the number of controls of this kind already owned: with two
    // buttons in the list, the next unnamed one gets the name for index 2. It therefore has to be
    // worked out before Own adds the control.
    return name.IsEmpty() ? ThemeCtrlDefaultName(kind, static_cast<int>(dialog.OwnedCtrls(kind).size())) : name;
}

template <class T>
T* Own(CThemeDialog& dialog, int kind, std::unique_ptr<T> control)
{
    // The plain pointer is taken before the move empties `control`. The holder in the dialog's
    // list owns the object from then on, so callers must not delete what they get back.
    T* raw = control.get();
    dialog.AddOwnedCtrl(kind, std::make_unique<ThemeCtrlHolder<T>>(std::move(control)));
    return raw;
}

// The template's text as the kind shows it: a caption, or a combo box's edit text.
template <class T>
void TakeText(T& control, const CString& text)
{
    // The choice is made at compile time. A kind that has both setters gets the caption only, and
    // a kind with neither compiles to nothing.
    if constexpr (requires { control.SetCaption(text); })
        control.SetCaption(text);
    else if constexpr (requires { control.SetText(text); })
        control.SetText(text);
}

// General case for kinds whose Create takes these four arguments. The plain overloads below win
// over the template when the match is equally good, which is how a kind with another creation call
// is fitted in.
template <class T>
void CreateThemedWindow(T& control, DWORD style, const CRect& rect, CWnd* dialog, UINT nID)
{
    control.Create(style, rect, dialog, nID);
}

void CreateThemedWindow(CThemeGrid& grid, DWORD style, const CRect& rect, CWnd* dialog, UINT nID)
{
    grid.Create(style, rect, dialog, nID);
}

// This overload sends list controls through CreateList, which the template above would not call.
void CreateThemedWindow(CThemeListCtrl& list, DWORD style, const CRect& rect, CWnd* dialog, UINT nID)
{
    list.CreateList(style, rect, dialog, nID);
}

// The kept template's list items, in order; item data and selection stay behind.
void CopyComboItems(CThemeCombo& combo, const TemplateCtrl& found)
{
    // The items are read from the template window itself, so the combo recipe has to keep it
    // alive. An error answer is negative, and the loop then does not run.
    const int count = static_cast<int>(::SendMessageW(found.kept, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT length = ::SendMessageW(found.kept, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        // A failed length query returns a negative value. Converted to size_t, -1 plus 1 would
        // wrap to 0 and leave no room for the text, so the item is skipped.
        if (length < 0)
            continue;
        // The reported length leaves out the terminator that CB_GETLBTEXT writes: an item of 5
        // characters needs 6.
        std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
        ::SendMessageW(found.kept, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        combo.AddString(text.data());
    }
}

// The recipe's steps for one control; `finish` runs after the name (combo items, grid flag).
template <class T>
T* ReplaceTemplate(CThemeDialog& dialog, const Recipe& recipe, UINT nID, CString name, std::unique_ptr<T> control,
    std::type_identity_t<void (*)(T&, const TemplateCtrl&)> finish = nullptr)
{
    // The name is fixed first, while the count of owned controls does not yet include this one.
    // `finish` is declared through type_identity_t so that T is deduced from the control alone and
    // a lambda or a plain function can be passed.
    const CString skinName = SkinNameOr(dialog, recipe.kind, name);
    const std::optional<TemplateCtrl> found = RetireTemplate(dialog, nID, recipe);
    // On this path the unique_ptr frees the unused control, and the dialog's lists stay as they
    // were.
    if (!found)
        return nullptr;
    // For a check box template with style 0x50030003, joining the recipe's 0x50010003 gives
    // 0x50030003, so the template's WS_GROUP bit is kept. A recipe with StyleFrom::Own would drop
    // that bit.
    const DWORD style = recipe.styleFrom == StyleFrom::TemplateAndOwn ? found->style | recipe.style : recipe.style;
    CreateThemedWindow(*control, style, found->rect, &dialog, nID);
    if (recipe.takesText)
        TakeText(*control, found->text);
    control->SetName(skinName);
    // By now the control has gone through window creation, text and name, so a finishing step may
    // work on all three. Combo items, for example, can be added only to an existing window.
    if (finish)
        finish(*control, *found);
    // Ownership passes on last. `control` is empty after this call, so any further step on it
    // belongs above.
    return Own(dialog, recipe.kind, std::move(control));
}

// The values follow the order of Recipe's fields; the bare true or false is takesText.
constexpr Recipe kStatic { THEME_CTRL_STATIC, "CThemeDialog::AddStatic", kThemedStyle, StyleFrom::Own, true, TemplateAfter::Destroyed };
constexpr Recipe kGroup { THEME_CTRL_GROUP, "CThemeDialog::AddGroup", kThemedStyle, StyleFrom::Own, true, TemplateAfter::Destroyed };
constexpr Recipe kButton { THEME_CTRL_BUTTON, "CThemeDialog::AddButton", kThemedStyle, StyleFrom::Own, true, TemplateAfter::Destroyed };
// The template's style is joined in, and the button type bits are added whatever the template had.
constexpr Recipe kCheck { THEME_CTRL_CHECK, "CThemeDialog::AddCheck", kThemedStyle | BS_AUTOCHECKBOX, StyleFrom::TemplateAndOwn, true,
    TemplateAfter::Destroyed };
constexpr Recipe kRadio { THEME_CTRL_RADIO, "CThemeDialog::AddRadio", kThemedStyle | BS_AUTORADIOBUTTON, StyleFrom::TemplateAndOwn, true,
    TemplateAfter::Destroyed };
// Sliders take no text, and their template window stays behind as a hidden child.
constexpr Recipe kSlider { THEME_CTRL_SLIDER, "CThemeDialog::AddSlider", kThemedStyle, StyleFrom::TemplateAndOwn, false,
    TemplateAfter::KeptHidden };
constexpr Recipe kScroll { THEME_CTRL_SCROLL, "CThemeDialog::AddScroll", kThemedStyle, StyleFrom::TemplateAndOwn, false,
    TemplateAfter::KeptHidden };
// The template's own bits, such as ES_MULTILINE, carry over, but its text does not: the themed
// edit box is not given what the template held.
constexpr Recipe kEdit { THEME_CTRL_EDIT, "CThemeDialog::AddEdit", kThemedStyle, StyleFrom::TemplateAndOwn, false, TemplateAfter::Destroyed };
// KeptHidden is required here, because CopyComboItems reads the list from the template after the
// themed combo box has been created.
constexpr Recipe kCombo { THEME_CTRL_COMBO, "CThemeDialog::AddCombo", kThemedStyle, StyleFrom::TemplateAndOwn, true, TemplateAfter::KeptHidden };
// List controls and grids use the bordered style and none of the template's bits, so view settings
// made in the dialog editor are not carried over.
constexpr Recipe kListCtrl { THEME_CTRL_LISTCTRL, "CThemeDialog::AddListCtrl", kBorderedStyle, StyleFrom::Own, false,
    TemplateAfter::Destroyed };
constexpr Recipe kPicture { THEME_CTRL_PICTURE, "CThemeDialog::AddPicture", kThemedStyle, StyleFrom::Own, true, TemplateAfter::Destroyed };
constexpr Recipe kListBox { THEME_CTRL_LISTBOX, "CThemeDialog::AddListBox", kThemedStyle, StyleFrom::Own, false,
    TemplateAfter::Destroyed };
constexpr Recipe kGrid { THEME_CTRL_GRID, "CThemeDialog::AddGrid", kBorderedStyle, StyleFrom::Own, false, TemplateAfter::Destroyed };
constexpr Recipe kProgress { THEME_CTRL_PROGRESS, "CThemeDialog::AddProgress", kThemedStyle, StyleFrom::Own, false,
    TemplateAfter::Destroyed };

// The creator of the template's kind; a push button toggles when `toggle` is given.
CWnd* ReplaceByClass(CThemeDialog& dialog, UINT nID, int* pType, const CString& name, std::optional<BOOL> toggle)
{
    // pType may be null. The local variable gives the reference something to bind to, so the rest
    // of the function writes the kind without testing.
    int unused = 0;
    int& kind = pType ? *pType : unused;
    // Cleared first, so each early return reports THEME_CTRL_NONE even if the caller's variable
    // held an older value.
    kind = THEME_CTRL_NONE;
    HWND window = dialog.GetSafeHwnd() ? ::GetDlgItem(dialog.GetSafeHwnd(), static_cast<int>(nID)) : nullptr;
    if (!window) {
        TRACE_ERR_AT("CThemeDialog::AddThemeCtrlByClass", L"no template control %u in the dialog\n", nID);
        return nullptr;
    }
    // The class name alone does not settle the kind: push buttons, check boxes, radio buttons and
    // group boxes all share the Button class and differ in style. Both are read now because the
    // creator may destroy the window.
    const int chosen = ThemeCtrlKindOf(ClassNameOf(window), static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)));
    CWnd* control = nullptr;
    switch (chosen) {
    case THEME_CTRL_STATIC:
        control = dialog.AddStatic(nID, name);
        break;
    case THEME_CTRL_GROUP:
        control = dialog.AddGroup(nID, name);
        break;
    case THEME_CTRL_BUTTON:
        // An absent toggle and a FALSE one take different paths: nullopt calls AddButton, FALSE
        // calls AddButtonEx with FALSE.
        control = toggle ? dialog.AddButtonEx(nID, name, *toggle) : dialog.AddButton(nID, name);
        break;
    case THEME_CTRL_CHECK:
        control = dialog.AddCheck(nID, name);
        break;
    case THEME_CTRL_RADIO:
        control = dialog.AddRadio(nID, name);
        break;
    case THEME_CTRL_EDIT:
        control = dialog.AddEdit(nID, name);
        break;
    case THEME_CTRL_LISTBOX:
        control = dialog.AddListBox(nID, name);
        break;
    case THEME_CTRL_COMBO:
        control = dialog.AddCombo(nID, name);
        break;
    case THEME_CTRL_PROGRESS:
        control = dialog.AddProgress(nID, name);
        break;
    case THEME_CTRL_LISTCTRL:
        control = dialog.AddListCtrl(nID, name);
        break;
    case THEME_CTRL_SLIDER:
        control = dialog.AddSlider(nID, name);
        break;
    case THEME_CTRL_PICTURE:
        control = dialog.AddPicture(nID, name);
        break;
    // Kinds without a case, such as scroll bars, grids and menus, leave the control null and the
    // template untouched. They are made through their own creators.
    default:
        break;
    }
    // The kind is reported only together with a control, so a caller that sees a real kind may
    // cast the pointer without testing it for null.
    if (control)
        kind = chosen;
    return control;
}

} // namespace

CThemeStatic* CThemeDialog::AddStatic(UINT nID, CString name)
{
    return ReplaceTemplate(*this, kStatic, nID, name, std::make_unique<CThemeStatic>());
}

CThemeGroup* CThemeDialog::AddGroup(UINT nID, CString name)
{
    return ReplaceTemplate(*this, kGroup, nID, name, std::make_unique<CThemeGroup>());
}

CThemeButton* CThemeDialog::AddButton(UINT nID, CString name)
{
    return ReplaceTemplate(*this, kButton, nID, name, std::make_unique<CThemeButton>());
}

CThemeButton* CThemeDialog::AddButtonEx(UINT nID, CString name, BOOL toggle)
{
    // Both constructor flags receive the same value. Apart from that, this is AddButton with the
    // same recipe, so both kinds of button share one list and one default numbering.
    return ReplaceTemplate(*this, kButton, nID, name, std::make_unique<CThemeButton>(toggle, toggle));
}

CThemeCheck* CThemeDialog::AddCheck(UINT nID, CString name)
{
    return ReplaceTemplate(*this, kCheck, nID, name, std::make_unique<CThemeCheck>());
}

CThemeRadio* CThemeDialog::AddRadio(UINT nID, CString name)
{
    return ReplaceTemplate(*this, kRadio, nID, name, std::make_unique<CThemeRadio>());
}

CThemeEdit* CThemeDialog::AddEdit(UINT nID, CString name)
{
    return ReplaceTemplate(*this, kEdit, nID, name, std::make_unique<CThemeEdit>());
}

CThemeListBox* CThemeDialog::AddListBox(UINT nID, CString name)
{
    return ReplaceTemplate(*this, kListBox, nID, name, std::make_unique<CThemeListBox>());
}

CThemeCombo* CThemeDialog::AddCombo(UINT nID, CString name)
{
    return ReplaceTemplate(*this, kCombo, nID, name, std::make_unique<CThemeCombo>(), CopyComboItems);
}

CThemeProgress* CThemeDialog::AddProgress(UINT nID, CString name)
{
    return ReplaceTemplate(*this, kProgress, nID, name, std::make_unique<CThemeProgress>());
}

CThemeListCtrl* CThemeDialog::AddListCtrl(UINT nID, CString name)
{
    return ReplaceTemplate(*this, kListCtrl, nID, name, std::make_unique<CThemeListCtrl>());
}

CThemeSlider* CThemeDialog::AddSlider(UINT nID, CString name)
{
    return ReplaceTemplate(*this, kSlider, nID, name, std::make_unique<CThemeSlider>());
}

CThemeScroll* CThemeDialog::AddScroll(UINT nID, CString name)
{
    return ReplaceTemplate(*this, kScroll, nID, name, std::make_unique<CThemeScroll>());
}

CThemePicture* CThemeDialog::AddPicture(UINT nID, CString name)
{
    return ReplaceTemplate(*this, kPicture, nID, name, std::make_unique<CThemePicture>());
}

CThemeGrid* CThemeDialog::AddGrid(UINT nID, CString name)
{
    // The class name saved by RetireTemplate is tested because the template window no longer
    // exists at this point. Only a grid that replaces a list view gets the notify flag; one placed
    // over another class stays without it.
    return ReplaceTemplate(*this, kGrid, nID, name, std::make_unique<CThemeGrid>(0, 0, 0, 0), [](CThemeGrid& grid, const TemplateCtrl& found) {
        if (found.className.Find(L"SysListView32") >= 0)
            grid.SetListViewNotify(TRUE);
    });
}

// A menu replaces no template control, so there is no recipe and no rectangle to take over. Its
// window is created without WS_VISIBLE at a nominal 10 x 10 size. The result is not null, which
// the next overload relies on.
CThemeMenu* CThemeDialog::AddMenu(UINT nID, CString name)
{
    const CString skinName = SkinNameOr(*this, THEME_CTRL_MENU, name);
    auto menu = std::make_unique<CThemeMenu>();
    menu->Create(kMenuStyle, CRect(0, 0, 10, 10), this, nID);
    menu->SetName(skinName);
    return Own(*this, THEME_CTRL_MENU, std::move(menu));
}

CThemeMenu* CThemeDialog::AddMenu(UINT nID, UINT nMenuID, int nSubMenu, CString name)
{
    CThemeMenu* menu = AddMenu(nID, name);
    menu->LoadMenu(nMenuID);
    // The position is narrowed to short, so it must lie between -32768 and 32767.
    menu->SetSubMenuPos(static_cast<short>(nSubMenu));
    return menu;
}

CThemeMenu* CThemeDialog::AddMenu(UINT nMenuID, int nSubMenu, CString name)
{
    // Callers of this form supply no control id; -1 converted to UINT, 0xFFFFFFFF, is passed
    // instead.
    return AddMenu(static_cast<UINT>(-1), nMenuID, nSubMenu, name);
}

CWnd* CThemeDialog::AddThemeCtrlByClassEx(UINT nID, int* pType, CString name, BOOL toggle)
{
    return ReplaceByClass(*this, nID, pType, name, toggle);
}

CWnd* CThemeDialog::AddThemeCtrlByClass(UINT nID, int* pType, CString name)
{
    return ReplaceByClass(*this, nID, pType, name, std::nullopt);
}

CWnd* CThemeDialog::AddThemeCtrlByClass(UINT nID)
{
    return AddThemeCtrlByClass(nID, nullptr, CString());
}

CWnd* CThemeDialog::AddThemeCtrl(UINT nID, CString name)
{
    int kind = THEME_CTRL_NONE;
    // The control already carries its skin name, a default one if `name` is empty. The applier
    // below gets `name` exactly as the caller gave it.
    CWnd* control = AddThemeCtrlByClass(nID, &kind, name);
    // Grids keep their defaults here: only a skin reload applies their keys.
    if (control && kind != THEME_CTRL_GRID)
        ApplyThemeCtrlSkin(kind, control, name);
    // This comes after the applier so that the holder is asked for the caption as the skin left
    // it. Moved above the applier, it would act on the template's text.
    int owned = THEME_CTRL_NONE;
    if (IThemeCtrl* holder = FindOwnedCtrl(control, &owned))
        holder->RememberSkinCaption();
    return control;
}

// Works for any template control, but only a push button receives the toggle flag and the button
// skin. Other kinds are created, named and returned without a skin being applied here.
CWnd* CThemeDialog::AddThemeButton(UINT nID, CString name, BOOL toggle)
{
    int kind = THEME_CTRL_NONE;
    CWnd* control = AddThemeCtrlByClassEx(nID, &kind, name, toggle);
    // ReplaceByClass reports this kind only when AddButton or AddButtonEx returned a control, so
    // the static_cast fits.
    if (kind == THEME_CTRL_BUTTON)
        ApplyButtonSkin(static_cast<CThemeButton*>(control), name);
    int owned = THEME_CTRL_NONE;
    if (IThemeCtrl* holder = FindOwnedCtrl(control, &owned))
        holder->RememberSkinCaption();
    return control;
}

CWnd* CThemeDialog::AddThemeCtrlEx(UINT nID, CString leftName, CString name, CString rightName, int left, int top, int right, int bottom)
{
    int kind = THEME_CTRL_NONE;
    CWnd* control = AddThemeCtrlByClass(nID, &kind, name);
    // Only sliders have image sets to load, with `name` serving both as the skin name and as the
    // middle set. For other kinds the two outer names and the four numbers are ignored.
    if (kind == THEME_CTRL_SLIDER)
        LoadSliderImageSets(static_cast<CThemeSlider*>(control), leftName, name, rightName, CRect(left, top, right, bottom));
    return control;
}

// Accepts more kinds than AddThemeCtrl can produce, including scroll bars, grids and menus.
// DYNAMIC_DOWNCAST gives null when the object is not of the expected class, so a kind that does
// not match its control hands the applier a null pointer.
void CThemeDialog::ApplyThemeCtrlSkin(int kind, CWnd* control, CString name)
{
    switch (kind) {
    case THEME_CTRL_STATIC:
        ApplyStaticSkin(DYNAMIC_DOWNCAST(CThemeStatic, control), name);
        break;
    case THEME_CTRL_GROUP:
        ApplyGroupSkin(DYNAMIC_DOWNCAST(CThemeGroup, control), name);
        break;
    case THEME_CTRL_BUTTON:
        ApplyButtonSkin(DYNAMIC_DOWNCAST(CThemeButton, control), name);
        break;
    case THEME_CTRL_CHECK:
    case THEME_CTRL_RADIO:
        // Radio buttons share the check box applier. This depends on CThemeRadio being a kind of
        // CThemeCheck at run time; otherwise the cast gives null.
        ApplyCheckSkin(DYNAMIC_DOWNCAST(CThemeCheck, control), name);
        break;
    case THEME_CTRL_EDIT:
        ApplyEditSkin(DYNAMIC_DOWNCAST(CThemeEdit, control), name);
        break;
    case THEME_CTRL_LISTBOX:
        ApplyListBoxSkin(DYNAMIC_DOWNCAST(CThemeListBox, control), name);
        break;
    case THEME_CTRL_COMBO:
        ApplyComboSkin(DYNAMIC_DOWNCAST(CThemeCombo, control), name);
        break;
    case THEME_CTRL_PROGRESS:
        ApplyProgressSkin(DYNAMIC_DOWNCAST(CThemeProgress, control), name);
        break;
    case THEME_CTRL_LISTCTRL:
        ApplyListCtrlSkin(DYNAMIC_DOWNCAST(CThemeListCtrl, control), name);
        break;
    case THEME_CTRL_SLIDER:
        ApplySliderSkin(DYNAMIC_DOWNCAST(CThemeSlider, control), name);
        break;
    case THEME_CTRL_SCROLL:
        ApplyScrollSkin(DYNAMIC_DOWNCAST(CThemeScroll, control), name);
        break;
    case THEME_CTRL_PICTURE:
        ApplyPictureSkin(DYNAMIC_DOWNCAST(CThemePicture, control), name);
        break;
    case THEME_CTRL_GRID:
        ApplyGridSkin(DYNAMIC_DOWNCAST(CThemeGrid, control), name);
        break;
    case THEME_CTRL_MENU:
        ApplyMenuSkin(DYNAMIC_DOWNCAST(CThemeMenu, control), name);
        break;
    // An unknown kind is ignored, and the control keeps the look it was created with.
    default:
        break;
    }
}
