// Skin helpers of the main window that the program carries without calling them.
#include "VeskPlayerDlg2.h"

#include "SkinPosition.h"
#include "ThemePath.h"

// Sets the theme path before the dialog skin is loaded.
void CVeskPlayerDlg2::LoadMainSkin()
{
    gf_LoadThemePath();
    LoadDialogSkin(kSkinSection);
    SetTransparentByColor(TRUE);
}

// The skin entry is the name with "(Pos)" added. A null control, one without a window, or a
// missing entry leaves everything in place.
void CVeskPlayerDlg2::MoveControlBySkin(CWnd* control, CString name)
{
    CRect raw;
    if (!control || !control->GetSafeHwnd() || GetConfigPos(kSkinSection, name + L"(Pos)", &raw) <= 0)
        return;
    control->MoveWindow(gf_DecodeWndPosRect(raw.left, raw.top, raw.right, raw.bottom, this), TRUE);
}

CRect CVeskPlayerDlg2::ParseRectText(CString text)
{
    std::array<LONG, 4> fields {};
    int start = 0;
    for (LONG& field : fields) {
        if (start > text.GetLength())
            break;
        const int comma = text.Find(L',', start);
        const CString part = comma < 0 ? text.Mid(start) : text.Mid(start, comma - start);
        field = _wtol(part);
        // After the last field the start goes past the end, so "5,6" gives 5, 6, 0, 0. A trailing
        // comma reads one more empty field as 0.
        start = comma < 0 ? text.GetLength() + 1 : comma + 1;
    }
    return CRect(fields[0], fields[1], fields[2], fields[3]);
}

void CVeskPlayerDlg2::SetTextPair(CString first, CString second)
{
    m_strTextFirst = first;
    m_strTextSecond = second;
}
