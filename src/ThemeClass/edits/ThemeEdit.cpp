/*
 * Wraps one inner edit in a window that paints a coloured frame around it and speaks for it to the
 * parent. OnCreate makes the inner edit, then gives it the font, the back brush and the text or
 * tooltip kept from earlier calls; until then m_pEdit is null and text is held in m_pendingText.
 * Once it exists, the inner edit's messages come up through OnCtlColor for its colours and
 * OnCommand for its notifications, and a lost focus leads from there to CheckRange. OnDestroy lets
 * the inner edit and the brush go, so m_pEdit is null again.
 */
#include "ThemeEdit.h"

#include "ThemeDraw.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cwctype>
#include <string>
#include <utility>

IMPLEMENT_DYNAMIC(CThemeEdit, CWnd)

BEGIN_MESSAGE_MAP(CThemeEdit, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

double ThemeEditParseNumber(const CString& text)
{
    const wchar_t* p = text.GetString();
    while (*p && std::iswspace(static_cast<wint_t>(*p)))
        ++p;
    // The number is ASCII; anything else ends it.
    std::string ascii;
    for (; *p && *p < 0x80; ++p)
        ascii += static_cast<char>(*p);
    const char* first = ascii.c_str();
    const char* last = first + ascii.size();
    if (first != last && *first == '+')
        ++first;
    // Only digits or a point may start a number: no "inf", "nan" or a second sign.
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    // This test also rejects an empty text and a lone sign. A lone point passes it, but from_chars
    // then finds no digits and the result is still 0.
    if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.'))
        return 0.0;
    double value = 0.0;
    // from_chars takes no notice of the locale and stops at the first character that does not fit,
    // so "7,5" gives 7 and "8 km" gives 8.
    auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

CString ThemeEditFormatNumber(double value, BOOL integer)
{
    // The longest fixed form of a double has 309 digits, a sign, a point and 6 decimals, so it
    // fits.
    char buffer[400];
    std::to_chars_result written;
    if (integer) {
        double truncated = std::trunc(value);
        // Clamped before the cast, because converting a double outside the range of int is
        // undefined. A bound of -7.9 becomes -7, and 1e12 becomes INT_MAX.
        int whole = truncated >= INT_MAX ? INT_MAX : truncated <= INT_MIN ? INT_MIN : static_cast<int>(truncated);
        written = std::to_chars(buffer, buffer + sizeof buffer, whole);
    } else {
        written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    }
    return CString(std::string(buffer, written.ptr).c_str());
}

CThemeEdit::CThemeEdit() { ResetSkin(); }

CThemeEdit::~CThemeEdit()
{
    if (m_hBackBrush)
        ::DeleteObject(m_hBackBrush);
}

void CThemeEdit::ResetSkin()
{
    // The values match the member initialisers in the header. Only fields change here: a live
    // inner edit keeps its font and brush until MakeFont and MakeBackBrush run again.
    m_nFontSize = 12;
    m_nFontBold = 0;
    m_crFont = 0x000000;
    m_crBack = 0xFFFFFF;
    m_crOutlineLT = 0xA47B4E;
    m_crOutlineRB = 0xC8C3C0;
    m_nOutlineThick = 1;
    m_rcSkinPos.SetRect(-1, -1, -1, -1);
}

BOOL CThemeEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*)
{
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

void CThemeEdit::SetText(CString text)
{
    if (m_pEdit)
        m_pEdit->SetWindowText(text);
    else
        m_pendingText = text;
}

void CThemeEdit::GetText(CString& out) const
{
    if (m_pEdit)
        m_pEdit->GetWindowText(out);
    else
        out = m_pendingText.value_or(CString());
}

void CThemeEdit::SetSel(int start, int end)
{
    if (m_pEdit)
        m_pEdit->SetSel(start, end);
}

void CThemeEdit::SetEditFocus(BOOL focus)
{
    if (focus && m_pEdit)
        m_pEdit->SetFocus();
}

BOOL CThemeEdit::ModifyStyle(DWORD remove, DWORD add)
{
    return m_pEdit ? m_pEdit->ModifyStyle(remove, add) : FALSE;
}

void CThemeEdit::SetFont(CFont* font)
{
    if (m_pEdit)
        m_pEdit->SetFont(font, FALSE);
}

void CThemeEdit::SetRange(double minimum, double maximum, BOOL integer)
{
    // A refused call leaves the earlier range in force. Passing 0 and 0 is accepted and turns the
    // check off.
    if (minimum > maximum || !std::isfinite(minimum) || !std::isfinite(maximum))
        return;
    m_dMin = minimum;
    m_dMax = maximum;
    m_bInteger = integer ? 1 : 0;
}

void CThemeEdit::MakeBackBrush()
{
    if (m_hBackBrush)
        ::DeleteObject(m_hBackBrush);
    m_hBackBrush = ::CreateSolidBrush(m_crBack);
}

void CThemeEdit::SetBackColor(COLORREF color)
{
    m_crBack = color;
    // Without an inner edit the colour is only stored, and OnCreate makes the brush from it.
    // ChangeBackColor differs: it drops the colour in that case.
    if (m_pEdit)
        MakeBackBrush();
}

void CThemeEdit::ChangeBackColor(COLORREF color)
{
    if (!m_pEdit)
        return;
    m_crBack = color;
    MakeBackBrush();
}

void CThemeEdit::MakeFont()
{
    if (!m_pEdit)
        return;
    // The old font object must go first, since m_Font can hold only one. This also replaces a font
    // given through SetFont.
    m_Font.DeleteObject();
    m_Font.CreateFont(m_nFontSize, 0, 0, 0, m_nFontBold ? FW_BOLD : FW_THIN, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
        CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"돋움");
    m_pEdit->SetFont(&m_Font, FALSE);
}

void CThemeEdit::SetFontSize(int size)
{
    m_nFontSize = size;
    MakeFont();
}

void CThemeEdit::SetFontBold(int bold)
{
    m_nFontBold = bold;
    MakeFont();
}

void CThemeEdit::SetToolTipText(CString text)
{
    if (m_pEdit)
        m_pEdit->SetToolTipText(text);
    else
        m_pendingTip = text;
}

void CThemeEdit::AddToolTipText(CString text)
{
    if (m_pEdit)
        m_pEdit->AddToolTipText(text);
}

void CThemeEdit::UpdateToolTipText(CString text)
{
    if (m_pEdit)
        m_pEdit->UpdateToolTipText(text);
}

int CThemeEdit::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    auto edit = std::make_unique<CBaseEdit>();
    // The size is a placeholder; OnSize places the edit inside the outline.
    if (!edit->Create(static_cast<DWORD>(cs->style) | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 40, 20), this, IDC_INNER_EDIT))
        return 0; // an empty framed box
    // Ownership is taken only after the window exists, so a non-null m_pEdit means creation
    // succeeded. MakeFont needs it set, hence the order.
    m_pEdit = std::move(edit);
    MakeFont();
    MakeBackBrush();
    // The exchange empties the kept text as it is used, so it is applied once.
    if (m_pendingText)
        m_pEdit->SetWindowText(*std::exchange(m_pendingText, std::nullopt));
    if (m_pendingTip)
        m_pEdit->SetToolTipText(*std::exchange(m_pendingTip, std::nullopt));
    return 0;
}

void CThemeEdit::OnDestroy()
{
    CWnd::OnDestroy();
    // The inner edit's window goes with the wrapper's, after this; the object lets go of it now,
    // so that the window's own procedure still sees its end.
    if (m_pEdit) {
        m_pEdit->RemoveToolTip();
        if (m_pEdit->GetSafeHwnd())
            m_pEdit->UnsubclassWindow();
        m_pEdit.reset();
    }
    if (m_hBackBrush) {
        ::DeleteObject(m_hBackBrush);
        // Cleared so that the destructor does not delete the same brush again.
        m_hBackBrush = nullptr;
    }
}

void CThemeEdit::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Below 10 pixels either way the inner edit keeps its last place, which keeps the sizes
    // computed below from turning negative at ordinary thicknesses.
    if (cx < 10 || cy < 10)
        return;
    if (m_pEdit) {
        CRect client;
        GetClientRect(&client);
        const int t = m_nOutlineThick;
        // For a 200 by 24 box and thickness 1 the edit goes to left 1, top 3, width 198 and height
        // 20. The extra 2 pixels are taken at the top only.
        m_pEdit->MoveWindow(client.left + t, client.top + t + 2, client.Width() - 2 * t, client.Height() - 2 * t - 2, TRUE);
    }
    Invalidate(FALSE);
}

void CThemeEdit::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_crBack);
    CRect ring(client.left, client.top, client.right - 1, client.bottom - 1);
    // Each pass moves one pixel inward: thickness 3 draws at insets 0, 1 and 2, and thickness 0
    // draws nothing.
    for (int k = 0; k < m_nOutlineThick; ++k)
        gf_DrawRectOutline(ring.left + k, ring.top + k, ring.right - k, ring.bottom - k, m_crOutlineLT, m_crOutlineLT, m_crOutlineRB,
            m_crOutlineRB, &dc);
}

HBRUSH CThemeEdit::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    HBRUSH result = CWnd::OnCtlColor(dc, wnd, ctlColor);
    if (!m_pEdit || !wnd || wnd->GetSafeHwnd() != m_pEdit->GetSafeHwnd())
        return result;
    dc->SetTextColor(m_crFont);
    dc->SetBkColor(m_crBack);
    if (!m_hBackBrush)
        MakeBackBrush();
    // The control keeps ownership of the brush; whoever receives the handle must not delete it.
    return m_hBackBrush;
}

BOOL CThemeEdit::OnCommand(WPARAM wParam, LPARAM lParam)
{
    static constexpr UINT kPassedOn[] = { EN_SETFOCUS, EN_KILLFOCUS, EN_CHANGE, EN_UPDATE, EN_ERRSPACE, EN_MAXTEXT, EN_HSCROLL, EN_VSCROLL };
    const UINT code = HIWORD(wParam);
    if (!m_pEdit || reinterpret_cast<HWND>(lParam) != m_pEdit->GetSafeHwnd())
        return CWnd::OnCommand(wParam, lParam);
    // Other codes from the inner edit stop here and count as handled, so the parent does not see
    // them.
    if (std::find(std::begin(kPassedOn), std::end(kPassedOn), code) == std::end(kPassedOn))
        return TRUE;
    // Taken before the parent is told, because members may not be read afterwards until the handle
    // is known to belong to this object still.
    const HWND self = m_hWnd;
    if (HWND parent = ::GetParent(self))
        ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(self), code), reinterpret_cast<LPARAM>(self));
    // The parent may have destroyed the control while it was told.
    if (code == EN_KILLFOCUS && CWnd::FromHandlePermanent(self) == this && m_pEdit)
        CheckRange();
    return TRUE;
}

void CThemeEdit::CheckRange()
{
    // Two zero bounds mean no range, so any text stands.
    if (m_dMin == 0.0 && m_dMax == 0.0)
        return;
    CString text;
    m_pEdit->GetWindowText(text);
    const double value = ThemeEditParseNumber(text);
    if (value >= m_dMin && value <= m_dMax)
        return;
    // The minimum is written even when the value was above the maximum: with 5 to 10, a typed 12
    // becomes 5. Taking the focus back lets the user correct it.
    m_pEdit->SetWindowText(ThemeEditFormatNumber(m_dMin, m_bInteger));
    m_pEdit->SetFocus();
}
