// Dialog skin loading: the dialog's own keys, read one by one in a fixed order from its
// section and applied through its setters. The order matters: the image steps come after
// "Dlg(BackDrawType)" and decide the background mode whenever they run, "Dlg(Transparent)"
// of ConfigColor.ini turns the colour key on before "Dlg(TransparentByColor)" may turn the
// flag off again, and border resizing always ends off.
#include "ThemeDialog.h"

#include "SkinPosition.h"
#include "ThemeDialogSkinKeys.h"
#include "ThemePath.h"

#include <array>
#include <vector>

using skin::SkinFile;

namespace {

// One value read: the count of characters (0: missing) and the value in the file's form.
struct SkinValue {
    // Decides in ApplyDialogSkin whether a Skip step runs; a step without a key leaves it at 0.
    int count { 0 };
    // Filled for both text and image keys; an image key yields a name, which the setters turn into
    // a path.
    CString text;
    COLORREF color { 0 };
    CRect rect;
    int value { 0 };
};

// What earlier steps read that later ones look at.
struct ApplyState {
    // Set by the first step and tested for "Dlg(Pos)": any nonzero value leaves the dialog's own
    // position unread.
    int child { 0 };
    // Only the exact value 1 selects the frame pieces. Missing, 0 or 2 all lead to the single back
    // image.
    int resize { 0 };
    // Names gathered one step at a time and handed over together by the keyless step after the
    // last piece, so SetFrameImages sees the full set.
    std::array<CString, kFramePieces> frame;
};

// Applies when a step's count is 0. A step without a key has that count too, so it must be marked
// Apply or it would not run.
enum class Missing {
    Skip,  // a missing key leaves everything as it is
    Apply, // the step runs with the reader's empty value (0, "")
};

// One step: the key read (none for a step that only acts), when it is read at all, and what it
// does with the value.
struct SkinStep {
    // Chooses the reader and with it the ini file. Key names are not unique without it:
    // "Dlg(Transparent)" is a colour in one file and an alpha value in another, and "Dlg(Back)" is
    // both a colour and an image.
    SkinFile file;
    const wchar_t* key;
    Missing missing;
    // Tested before the key is read, against what the steps above have stored. A step that sets a
    // state field must therefore stand above the steps whose condition looks at it.
    bool (*when)(const ApplyState&);
    // A plain function pointer, so the lambdas in the table cannot capture. Whatever one step
    // wants to pass to another has to go through ApplyState.
    void (*apply)(CThemeDialog&, ApplyState&, const SkinValue&);
};

bool Always(const ApplyState&) { return true; }
bool NotChild(const ApplyState& s) { return s.child == 0; }
// Together with FrameOldWindows this splits the corner pieces: in frame mode exactly one of the
// two holds, so of a pair such as "Dlg(TopLeft)" and "Dlg(TopLeftXP)" one key is read and the
// other ignored.
bool FrameNow(const ApplyState& s) { return s.resize == 1 && gf_IsVistaOrLater(); }
bool FrameOldWindows(const ApplyState& s) { return s.resize == 1 && !gf_IsVistaOrLater(); }
bool Frame(const ApplyState& s) { return s.resize == 1; }
// The exact opposite of Frame, so the frame images and the single back image are not both loaded
// in one pass.
bool SingleImage(const ApplyState& s) { return s.resize != 1; }

// The piece index is a template argument because a table entry has no room for one; each piece
// gets its own function with the signature that apply expects.
template <int Piece>
void StorePiece(CThemeDialog&, ApplyState& s, const SkinValue& v)
{
    s.frame[Piece] = v.text;
}

// The skin's four numbers may be an encoded position rather than pixels, so they are decoded
// before a width or height is taken from them. Without a window there is nothing to move, and the
// numbers are not kept for later.
void MoveToPos(CThemeDialog& dlg, ApplyState&, const SkinValue& v)
{
    if (!dlg.GetSafeHwnd())
        return;
    const CRect place = gf_DecodeWndPosRect(v.rect.left, v.rect.top, v.rect.right, v.rect.bottom, &dlg);
    dlg.MoveWindow(place.left, place.top, place.Width(), place.Height(), TRUE);
}

// clang-format off
const SkinStep kDialogSteps[] = {
    { SkinFile::Value, L"Dlg(Child)",         Missing::Apply, Always,   [](CThemeDialog& d, ApplyState& s, const SkinValue& v) { s.child = v.value; if (v.count) d.SetChildDialog(v.value); } },
    { SkinFile::Pos,   L"Dlg(Pos)",           Missing::Skip,  NotChild, MoveToPos },
    { SkinFile::Pos,   L"Dlg(CaptionArea)",   Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetCaptionArea(v.rect.left, v.rect.top, v.rect.right, v.rect.bottom); } },
    { SkinFile::Text,  L"Dlg(Caption)",       Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetCaption(v.text); } },
    { SkinFile::Text,  L"Dlg(ToolTip)",       Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetToolTip(v.text); } },
    { SkinFile::Color, L"Dlg(Back)",          Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetBackColor(v.color); } },
    { SkinFile::Color, L"Dlg(Font)",          Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetFontColor(v.color); } },
    { SkinFile::Color, L"Dlg(Shadow)",        Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetShadowColor(v.color); } },
    { SkinFile::Color, L"Dlg(Transparent)",   Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetTransparentColor(v.color); } },
    { SkinFile::Value, L"Dlg(AlignFormat)",   Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetCaptionAlignFormat(static_cast<UINT>(v.value)); } },
    { SkinFile::Value, L"Dlg(BackDrawType)",  Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetBackDrawType(v.value); } },
    { SkinFile::Value, L"Dlg(BackImageFillType)", Missing::Skip, Always, [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetBackImageFillType(v.value); } },
    { SkinFile::Value, L"Dlg(FontSize)",      Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetFontSize(v.value); } },
    { SkinFile::Value, L"Dlg(FontBold)",      Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetFontBold(v.value); } },
    { SkinFile::Value, L"Dlg(Transparent)",   Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetLayeredAlpha(v.value); } },
    { SkinFile::Value, nullptr,               Missing::Apply, Always,   [](CThemeDialog& d, ApplyState&, const SkinValue&) { d.SetBorderResize(FALSE); } },
    { SkinFile::Value, L"Dlg(MouseDragMove)", Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetMouseDragMove(v.value); } },
    { SkinFile::Value, L"Dlg(MinWidth)",      Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetMinWidth(v.value); } },
    { SkinFile::Value, L"Dlg(MinHeight)",     Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetMinHeight(v.value); } },
    { SkinFile::Value, L"Dlg(MaxWidth)",      Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetMaxWidth(v.value); } },
    { SkinFile::Value, L"Dlg(MaxHeight)",     Missing::Skip,  Always,   [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetMaxHeight(v.value); } },
    { SkinFile::Value, L"Dlg(TransparentByColor)", Missing::Skip, Always, [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetTransparentByColor(v.value); } },
    { SkinFile::Value, L"Dlg(Resize)",        Missing::Apply, Always,   [](CThemeDialog&, ApplyState& s, const SkinValue& v) { s.resize = v.value; } },
    // The frame pieces, a missing one as an empty name.
    { SkinFile::Image, L"Dlg(TopLeft)",        Missing::Apply, FrameNow,        StorePiece<FRAME_TOP_LEFT> },
    { SkinFile::Image, L"Dlg(TopLeftXP)",      Missing::Apply, FrameOldWindows, StorePiece<FRAME_TOP_LEFT> },
    { SkinFile::Image, L"Dlg(TopRight)",       Missing::Apply, FrameNow,        StorePiece<FRAME_TOP_RIGHT> },
    { SkinFile::Image, L"Dlg(TopRightXP)",     Missing::Apply, FrameOldWindows, StorePiece<FRAME_TOP_RIGHT> },
    { SkinFile::Image, L"Dlg(TopMiddle)",      Missing::Apply, Frame,           StorePiece<FRAME_TOP_MIDDLE> },
    { SkinFile::Image, L"Dlg(TopLogo)",        Missing::Apply, Frame,           StorePiece<FRAME_TOP_LOGO> },
    { SkinFile::Image, L"Dlg(MiddleLeft)",     Missing::Apply, Frame,           StorePiece<FRAME_MIDDLE_LEFT> },
    { SkinFile::Image, L"Dlg(MiddleVideo)",    Missing::Apply, Frame,           StorePiece<FRAME_MIDDLE_VIDEO> },
    { SkinFile::Image, L"Dlg(MiddleLogo)",     Missing::Apply, Frame,           StorePiece<FRAME_MIDDLE_LOGO> },
    { SkinFile::Image, L"Dlg(MiddleCenter)",   Missing::Apply, Frame,           StorePiece<FRAME_MIDDLE_CENTER> },
    { SkinFile::Image, L"Dlg(MiddleRight)",    Missing::Apply, Frame,           StorePiece<FRAME_MIDDLE_RIGHT> },
    { SkinFile::Image, L"Dlg(MiddleFileList)", Missing::Apply, Frame,           StorePiece<FRAME_MIDDLE_FILE_LIST> },
    { SkinFile::Image, L"Dlg(SeekLeft)",       Missing::Apply, Frame,           StorePiece<FRAME_SEEK_LEFT> },
    { SkinFile::Image, L"Dlg(SeekMiddle)",     Missing::Apply, Frame,           StorePiece<FRAME_SEEK_MIDDLE> },
    { SkinFile::Image, L"Dlg(SeekRight)",      Missing::Apply, Frame,           StorePiece<FRAME_SEEK_RIGHT> },
    { SkinFile::Image, L"Dlg(BottomLeft)",     Missing::Apply, FrameNow,        StorePiece<FRAME_BOTTOM_LEFT> },
    { SkinFile::Image, L"Dlg(BottomLeftXP)",   Missing::Apply, FrameOldWindows, StorePiece<FRAME_BOTTOM_LEFT> },
    { SkinFile::Image, L"Dlg(BottomRight)",    Missing::Apply, FrameNow,        StorePiece<FRAME_BOTTOM_RIGHT> },
    { SkinFile::Image, L"Dlg(BottomRightXP)",  Missing::Apply, FrameOldWindows, StorePiece<FRAME_BOTTOM_RIGHT> },
    { SkinFile::Image, L"Dlg(BottomMiddle)",   Missing::Apply, Frame,           StorePiece<FRAME_BOTTOM_MIDDLE> },
    { SkinFile::Image, L"Dlg(MiniVideo)",      Missing::Apply, Frame,           StorePiece<FRAME_MINI_VIDEO> },
    { SkinFile::Image, nullptr,                Missing::Apply, Frame,           [](CThemeDialog& d, ApplyState& s, const SkinValue&) { d.SetFrameImages(s.frame); } },
    { SkinFile::Image, L"Dlg(Back)",           Missing::Skip,  SingleImage,     [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetBackImageOnFocus(v.text); } },
    { SkinFile::Image, L"Dlg(BackKillFocus)",  Missing::Skip,  Always,          [](CThemeDialog& d, ApplyState&, const SkinValue& v) { d.SetBackImageOnKillFocus(v.text); } },
};
// clang-format on

SkinValue Read(const CString& section, SkinFile file, const wchar_t* key)
{
    // One field besides the count is filled, the one that fits the file. The others keep their
    // zero or empty defaults, which is what an Apply step relies on when its key is missing.
    SkinValue v;
    switch (file) {
    case SkinFile::Text:
        v.count = CThemeDialog::GetConfigText(section, key, &v.text);
        break;
    case SkinFile::Color:
        v.count = CThemeDialog::GetConfigColor(section, key, &v.color);
        break;
    case SkinFile::Image:
        v.count = CThemeDialog::GetConfigImage(section, key, &v.text);
        break;
    case SkinFile::Pos:
        v.count = CThemeDialog::GetConfigPos(section, key, &v.rect);
        break;
    case SkinFile::Value:
        v.count = CThemeDialog::GetConfigValue(section, key, &v.value);
        break;
    }
    return v;
}

} // namespace

// Derived from the step table itself, so a key added there shows up here without a second list to
// maintain. The conditions are not looked at: the keys for old Windows and for both background
// styles are listed on every system.
std::span<const skin::DialogSkinKey> skin::DialogSkinKeys()
{
    // Built at the first call and kept until the program ends, because the returned span only
    // points into this vector.
    static const std::vector<DialogSkinKey> keys = [] {
        std::vector<DialogSkinKey> list;
        for (const SkinStep& step : kDialogSteps) {
            // Steps that only act, such as switching border resizing off, have no key to report.
            if (step.key)
                list.push_back({ step.file, step.key });
        }
        return list;
    }();
    return keys;
}

void CThemeDialog::LoadDialogSkin(CString section)
{
    // The paths and the section must be in place before ApplyDialogSkin: the image steps build
    // their file names from the image path, and every key is looked up in the stored section.
    // ReloadSkin later calls ApplyDialogSkin directly and reuses what is stored here.
    SetImagePath(g_strThemePath);
    SetConfigPath(g_strThemePath);
    m_Property.strSection = section;
    ApplyDialogSkin();
}

// Walks the table from top to bottom with a fresh state, so nothing read in an earlier pass leaks
// into this one. With "Dlg(Resize)" at 1 on a current Windows, "Dlg(TopLeft)" is stored,
// "Dlg(TopLeftXP)" passed over, SetFrameImages called and the image "Dlg(Back)" left unread, while
// "Dlg(BackKillFocus)" is still looked up.
void CThemeDialog::ApplyDialogSkin()
{
    ApplyState state;
    for (const SkinStep& step : kDialogSteps) {
        // Must come before the missing-key test. Both keys of a corner write the same slot and are
        // marked Apply, so an absent key for old Windows would otherwise wipe the name just
        // stored.
        if (!step.when(state))
            continue;
        SkinValue value;
        if (step.key)
            value = Read(m_Property.strSection, step.file, step.key);
        // A missing "Dlg(FontSize)" ends here and the size stays. A missing "Dlg(Resize)" goes on
        // with 0 and selects the single image. A missing "Dlg(Child)" goes on too, but its step
        // checks the count itself and leaves the child setting alone.
        if (value.count == 0 && step.missing == Missing::Skip)
            continue;
        step.apply(*this, state, value);
    }
}
