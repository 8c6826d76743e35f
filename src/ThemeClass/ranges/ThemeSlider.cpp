/*
 * Turns presses on the track and messages from a child thumb button into a position, and keeps the
 * thumb's window and the painted progress in step with it. Thumb messages arrive in the thumb's
 * coordinates; FromThumb converts them, then MoveThumbToPoint stores the position, moves the thumb
 * and notifies the parent. Setters go through MoveThumb instead, which places the thumb from the
 * stored position and itself notifies nobody. One draw type, left by the setter or loader that ran
 * last, decides how the track is painted. The thumb exists only from OnCreate to PostNcDestroy, so
 * its images can be set only while the window exists.
 */
#include "ThemeSlider.h"

#include "ThemeButton.h"
#include "ThemeDraw.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CThemeSlider, CWnd)

BEGIN_MESSAGE_MAP(CThemeSlider, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_USER_BUTTON_LBUTTONDOWN, &CThemeSlider::OnButtonDown)
    ON_MESSAGE(WM_USER_BUTTON_LBUTTONUP, &CThemeSlider::OnButtonUp)
    ON_MESSAGE(WM_USER_BUTTON_MOUSEMOVE, &CThemeSlider::OnButtonMouseMove)
END_MESSAGE_MAP()

namespace {

// Loads the image of a resource id, or else of a file name of 4 or more characters.
BOOL LoadStripImage(UINT resourceId, const CString& file, CBitmap* image)
{
    if (resourceId != 0)
        return image->LoadBitmap(resourceId);
    return file.GetLength() >= 4 && gf_LoadPictureFile(file, image);
}

} // namespace

CThemeSlider::CThemeSlider() { ResetSkin(); }

CThemeSlider::~CThemeSlider()
{
    // While the object is whole: destroying the children's windows sends this one messages.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CThemeSlider::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*)
{
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

// Range, position, page unit, orientation and name survive a reset; only the look, the skin
// rectangle, the thumb's size and image source, and the drag state go back to their defaults.
void CThemeSlider::ResetSkin()
{
    // Null when the constructor calls this, since the thumb is made later, in OnCreate.
    if (m_pThumb)
        m_pThumb->ResetSkin();
    if (m_Property.nBackDrawType == 2)
        m_Property.bmpBack.DeleteObject();
    m_Property.nBackDrawType = 1;
    m_nBackImageFillType = 0;
    m_nBackImageAlignFormat = DT_CENTER | DT_VCENTER;
    m_crBack = 0xFFFFFF;
    m_crOutlineLT = 0xC8C8C8;
    m_crOutlineRB = 0xC8C8C8;
    m_nOutlineThick = 1;
    m_nEdgeRoundValue = 0;
    m_rcSkinPos.SetRect(-1, -1, -1, -1);
    m_nBarImageId = 0;
    m_strBarImageFile.Empty();
    m_nBarImageBlockCount = 4;
    m_nDragging = 0;
    m_nThumbWidth = 20;
    m_nThumbHeight = 30;
}

void CThemeSlider::SetPos(int position)
{
    m_nPos = position;
    if (m_pThumb)
        MoveThumb();
    // Repaints before returning, so the new position is on the screen even if the caller does not
    // get back to its message loop soon.
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// The bounds are stored unchecked and the position is not pulled into them; the thumb is only
// placed again for the new scale.
void CThemeSlider::SetRange(int minimum, int maximum)
{
    m_nRangeMin = minimum;
    m_nRangeMax = maximum;
    MoveThumb();
}

void CThemeSlider::SetRangeMin(int minimum)
{
    m_nRangeMin = minimum;
    MoveThumb();
}

void CThemeSlider::SetRangeMax(int maximum)
{
    m_nRangeMax = maximum;
    MoveThumb();
}

// Either pointer may be null; that bound is then not written.
void CThemeSlider::GetRange(int* minimum, int* maximum) const
{
    GetRangeMin(minimum);
    GetRangeMax(maximum);
}

void CThemeSlider::GetRangeMin(int* minimum) const
{
    if (minimum)
        *minimum = m_nRangeMin;
}

void CThemeSlider::GetRangeMax(int* maximum) const
{
    if (maximum)
        *maximum = m_nRangeMax;
}

void CThemeSlider::SetBackColor(COLORREF color)
{
    m_Property.nBackDrawType = 1;
    m_crBack = color;
}

// On failure the draw type falls back to 1, the plain colour, so the track does not try to paint
// an image that did not load.
BOOL CThemeSlider::LoadTrackImage(CString file, CBitmap& target, int loaded)
{
    const BOOL ok = gf_LoadPictureFile(file, &target);
    m_Property.nBackDrawType = ok ? loaded : 1;
    return ok;
}

BOOL CThemeSlider::SetBackImage(CString file)
{
    if (m_Property.nBackDrawType == 2)
        m_Property.bmpBack.DeleteObject();
    return LoadTrackImage(file, m_Property.bmpBack, 2);
}

BOOL CThemeSlider::SetBackImage(UINT bitmapId)
{
    if (m_Property.nBackDrawType == 2)
        m_Property.bmpBack.DeleteObject();
    // Loaded into a local first because Attach needs an empty target: with draw type 3 or 4 the
    // back bitmap may still be held here, and it is deleted only once its replacement has loaded.
    CBitmap image;
    const BOOL ok = image.LoadBitmap(bitmapId);
    if (ok) {
        m_Property.bmpBack.DeleteObject();
        m_Property.bmpBack.Attach(image.Detach());
    }
    m_Property.nBackDrawType = ok ? 2 : 1;
    return ok;
}

// The last loader decides the draw type, so the back image has to be loaded before this one: back
// then progress ends at type 3 and paints both, while the reverse ends at type 2 and paints no
// progress. The end pieces come after both, as they raise the type to 4.
BOOL CThemeSlider::SetBackProgImage(CString file)
{
    if (m_Property.nBackDrawType == 2)
        m_Property.bmpProg.DeleteObject();
    return LoadTrackImage(file, m_Property.bmpProg, 3);
}

BOOL CThemeSlider::SetBackLeftImage(CString file)
{
    if (m_Property.nBackDrawType == 2)
        m_Property.bmpBack.DeleteObject();
    return LoadTrackImage(file, m_Property.bmpBackLeft, 4);
}

BOOL CThemeSlider::SetBackRightImage(CString file)
{
    if (m_Property.nBackDrawType == 2)
        m_Property.bmpBack.DeleteObject();
    return LoadTrackImage(file, m_Property.bmpBackRight, 4);
}

BOOL CThemeSlider::SetBackProgLeftImage(CString file)
{
    if (m_Property.nBackDrawType == 2)
        m_Property.bmpProg.DeleteObject();
    return LoadTrackImage(file, m_Property.bmpProgLeft, 4);
}

BOOL CThemeSlider::SetBackProgRightImage(CString file)
{
    if (m_Property.nBackDrawType == 2)
        m_Property.bmpProg.DeleteObject();
    return LoadTrackImage(file, m_Property.bmpProgRight, 4);
}

BOOL CThemeSlider::SetBarImage(CString file)
{
    // The thumb tries the image first; if it refuses, or there is no thumb yet, the recorded
    // source and size stay as they were.
    if (!m_pThumb || !m_pThumb->SetBackImage(file))
        return FALSE;
    m_pThumb->SetCaption(L"");
    m_strBarImageFile = file;
    // File and id exclude each other: LoadStripImage prefers a nonzero id, so an old one left here
    // would have the wrong strip measured.
    m_nBarImageId = 0;
    UpdateThumbSize();
    MoveThumb();
    return TRUE;
}

BOOL CThemeSlider::SetBarImage(UINT bitmapId)
{
    if (!m_pThumb || !m_pThumb->SetBackImage(bitmapId))
        return FALSE;
    m_pThumb->SetCaption(L"");
    m_strBarImageFile.Empty();
    m_nBarImageId = bitmapId;
    UpdateThumbSize();
    MoveThumb();
    return TRUE;
}

void CThemeSlider::SetBarImageBlockCount(int count)
{
    // The thumb takes 1 to 4 blocks; a count it refuses would size the thumb by a block it
    // does not draw (or divide by zero).
    ThemeBlockTable table;
    if (!ThemeBlockTable::ForCount(count, &table))
        return;
    if (m_pThumb)
        m_pThumb->SetBackImageBlockCount(count);
    // Stored before UpdateThumbSize, which divides the strip's width by it.
    m_nBarImageBlockCount = count;
    UpdateThumbSize();
    MoveThumb();
}

// Loads the strip a second time just to measure it. The blocks lie side by side, so a strip of 80
// x 24 with 4 blocks gives a thumb of 20 x 24. If nothing loads, the size stays as it was.
void CThemeSlider::UpdateThumbSize()
{
    CBitmap image;
    BITMAP info {};
    if (!LoadStripImage(m_nBarImageId, m_strBarImageFile, &image) || !image.GetBitmap(&info))
        return;
    m_nThumbWidth = info.bmWidth / m_nBarImageBlockCount;
    m_nThumbHeight = info.bmHeight;
}

void CThemeSlider::SetAutoToolTip(int enable)
{
    m_nAutoToolTip = enable;
    // Before the window exists only the flag is kept and no tip is made. Switching off leaves an
    // existing tip in place; OnMouseMove merely stops updating its text.
    if (enable && !m_ToolTip.GetSafeHwnd() && GetSafeHwnd())
        m_ToolTip.SetTipText(this, reinterpret_cast<UINT_PTR>(m_hWnd), L"");
}

void CThemeSlider::SetToolTipText(CString text)
{
    if (!m_ToolTip.GetSafeHwnd())
        m_ToolTip.SetTipText(this, reinterpret_cast<UINT_PTR>(m_hWnd), text);
    else
        m_ToolTip.ReplaceTipText(text);
}

void CThemeSlider::RemoveToolTip() { m_ToolTip.OnOwnerDestroy(); }

void CThemeSlider::Refresh()
{
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

LRESULT CThemeSlider::NotifyParent(int position, UINT code) { return ThemeNotifyPosition(this, position, code); }

// Describes the track along its direction of travel: client height and thumb height when vertical,
// the widths otherwise. Without a window the length is 0.
ThemeTrackAxis CThemeSlider::Axis() const
{
    CRect client;
    if (GetSafeHwnd())
        GetClientRect(&client);
    if (m_nVertical)
        return { client.Height(), m_nThumbHeight, 0, 0 };
    return { client.Width(), m_nThumbWidth, 0, 0 };
}

int CThemeSlider::GetPixelFromPos(int position) const { return ThemeTrackPixelFromPos(Axis(), m_nRangeMin, m_nRangeMax, position); }

int CThemeSlider::GetPosFromPixel(int pixel) const { return ThemeTrackPosFromPixel(Axis(), m_nRangeMin, m_nRangeMax, pixel); }

int CThemeSlider::GetPosFromPoint(int x, int y) const { return GetPosFromPixel(m_nVertical ? y : x); }

CRect CThemeSlider::GetThumbRect() const
{
    CRect client;
    GetClientRect(&client);
    const int centre = GetPixelFromPos(m_nPos);
    if (m_nVertical) {
        const int left = client.CenterPoint().x - m_nThumbWidth / 2;
        // The far edge is the near edge plus the full size, not the centre plus half, so odd sizes
        // lose no pixel: a height of 13 centred on 50 runs from 44 to 57.
        return { left, centre - m_nThumbHeight / 2, left + m_nThumbWidth, centre - m_nThumbHeight / 2 + m_nThumbHeight };
    }
    const int top = client.CenterPoint().y - m_nThumbHeight / 2;
    return { centre - m_nThumbWidth / 2, top, centre - m_nThumbWidth / 2 + m_nThumbWidth, top + m_nThumbHeight };
}

// Places the thumb by the pixel alone, without the range. With a range of 0 to 3 on a long track a
// dragged thumb therefore follows the pointer smoothly, where GetThumbRect would make it jump
// between four places.
CRect CThemeSlider::GetThumbRectAt(int x, int y) const
{
    CRect client;
    GetClientRect(&client);
    const ThemeTrackAxis axis = Axis();
    if (m_nVertical) {
        const int top = client.top + ThemeTrackThumbStartAt(axis, y - client.top);
        const int left = client.CenterPoint().x - m_nThumbWidth / 2;
        return { left, top, left + m_nThumbWidth, top + m_nThumbHeight };
    }
    const int left = client.left + ThemeTrackThumbStartAt(axis, x - client.left);
    const int top = client.CenterPoint().y - m_nThumbHeight / 2;
    return { left, top, left + m_nThumbWidth, top + m_nThumbHeight };
}

int CThemeSlider::GetProgressEnd() const
{
    CRect client;
    GetClientRect(&client);
    if (m_pThumb && m_pThumb->GetSafeHwnd()) {
        CRect thumb;
        m_pThumb->GetWindowRect(&thumb);
        ScreenToClient(&thumb);
        // One pixel past the thumb's left edge, so that progress and thumb leave no gap: a thumb
        // at 40 gives 41. A thumb partly off the left side gives 0, not a negative width.
        return std::max(0, thumb.left + 1);
    }
    return ThemeTrackProgressEnd(client.Width(), m_nRangeMin, m_nRangeMax, m_nPos);
}

// Called while the slider handles its own WM_CREATE, so its window can already be a parent. The
// thumb's id is what the button handlers compare wParam with.
void CThemeSlider::CreateThumb()
{
    m_pThumb = std::make_unique<CThemeButton>();
    m_pThumb->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, m_nThumbWidth, m_nThumbHeight), this, IDC_SLIDER_THUMB);
    m_pThumb->SetBackColor(0xFBD3C1, kSkinKeyColor, kSkinKeyColor, kSkinKeyColor);
}

// The thumb moves before the progress is compared, because for draw type 3 the progress end is
// read from the thumb's window.
void CThemeSlider::MoveThumb()
{
    if (m_pThumb && m_pThumb->GetSafeHwnd())
        m_pThumb->MoveWindow(GetThumbRect(), TRUE);
    InvalidateProgressChange();
}

void CThemeSlider::MoveThumbToPoint(int x, int y)
{
    // Stored first: the progress end of draw type 4 and the notification below both use the new
    // position.
    m_nPos = GetPosFromPoint(x, y);
    if (m_pThumb && m_pThumb->GetSafeHwnd())
        m_pThumb->MoveWindow(GetThumbRectAt(x, y), TRUE);
    InvalidateProgressChange();
    NotifyParent(m_nPos, NM_CUSTOMDRAW);
}

CPoint CThemeSlider::FromThumb(LPARAM packed) const
{
    // Signed: a thumb that holds the capture reports points left of and above itself.
    CPoint point(packed);
    // A thumb whose left edge is at 40 and which reports x = -3 gives 37 in the slider.
    if (m_pThumb && m_pThumb->GetSafeHwnd()) {
        CRect thumb;
        m_pThumb->GetWindowRect(&thumb);
        ScreenToClient(&thumb);
        point.Offset(thumb.left, thumb.top);
    }
    return point;
}

void CThemeSlider::OnTrackClick(CPoint point)
{
    // Without a page unit a click takes the thumb straight to the pointer; with one it moves a
    // page towards it.
    if (m_nPageUnit <= 0) {
        MoveThumbToPoint(point.x, point.y);
        return;
    }
    const int under = GetPosFromPoint(point.x, point.y);
    // A click on the current position counts as forward. With position 50 and a page of 10, a
    // click at 70 gives 60 and a click at 20 gives 40.
    const long long step = under >= m_nPos ? m_nPageUnit : -static_cast<long long>(m_nPageUnit);
    // Computed in 64 bits because position plus page could overflow an int. The step then stops at
    // the bound it moves towards: 95 plus 10 with a maximum of 100 gives 100.
    const long long next = m_nPos + step;
    m_nPos = static_cast<int>(step > 0 ? std::min<long long>(next, m_nRangeMax) : std::max<long long>(next, m_nRangeMin));
    MoveThumb();
    NotifyParent(m_nPos, NM_CUSTOMDRAW);
}

LRESULT CThemeSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The tip sees each message before the slider handles it, including the mouse moves that
    // update its text.
    if (m_ToolTip.GetSafeHwnd())
        m_ToolTip.RelayOwnerMessage(this, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

int CThemeSlider::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // The style can only switch vertical on; without it an earlier SetVertical stands.
    if (cs->style & TBS_VERT)
        m_nVertical = 1;
    CreateThumb();
    return 0;
}

void CThemeSlider::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Sizes this small, such as the 0 x 0 of a minimised window, leave the thumb and the tip
    // untouched.
    if (cx < 8 || cy < 8)
        return;
    // Unless the track is a single image, the thumb fills the slider across its travel and has a
    // fixed length along it: a horizontal slider 24 high gets a thumb of 13 x 24.
    if (m_Property.nBackDrawType != 2) {
        m_nThumbWidth = m_nVertical ? cx : 13;
        m_nThumbHeight = m_nVertical ? 14 : cy;
    }
    MoveThumb();
    Invalidate(FALSE);
    m_ToolTip.OnOwnerSize(cx, cy);
}

void CThemeSlider::OnDestroy()
{
    CWnd::OnDestroy();
    // Only the window goes here; the object has to outlive the messages its destruction causes and
    // is freed in PostNcDestroy.
    if (m_pThumb)
        m_pThumb->DestroyWindow();
    m_ToolTip.OnOwnerDestroy();
}

void CThemeSlider::PostNcDestroy()
{
    // The thumb's window goes after the slider's WM_DESTROY and before this: only now may its
    // object go.
    m_pThumb.reset();
    CWnd::PostNcDestroy();
}

void CThemeSlider::OnLButtonDown(UINT flags, CPoint point)
{
    OnTrackClick(point);
    CWnd::OnLButtonDown(flags, point);
}

// Windows reports the second of two quick presses as a double click, so it pages like a first
// press and is not lost.
void CThemeSlider::OnLButtonDblClk(UINT flags, CPoint point)
{
    OnTrackClick(point);
    CWnd::OnLButtonDblClk(flags, point);
}

void CThemeSlider::OnLButtonUp(UINT flags, CPoint point)
{
    NotifyReleased();
    CWnd::OnLButtonUp(flags, point);
}

void CThemeSlider::OnMouseMove(UINT flags, CPoint point)
{
    if (m_nAutoToolTip && m_ToolTip.GetSafeHwnd()) {
        CString text;
        // The tip shows the position under the pointer, not the slider's current one.
        text.Format(L"%d", GetPosFromPoint(point.x, point.y));
        m_ToolTip.ReplaceTipText(text);
    }
    CWnd::OnMouseMove(flags, point);
}

LRESULT CThemeSlider::OnButtonDown(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_SLIDER_THUMB)
        return 1;
    // Set before the thumb moves, so that mouse moves reported from now on count as a drag.
    m_nDragging = 1;
    const CPoint point = FromThumb(lParam);
    MoveThumbToPoint(point.x, point.y);
    return 1;
}

LRESULT CThemeSlider::OnButtonMouseMove(WPARAM wParam, LPARAM lParam)
{
    // The thumb reports plain hovering too; only moves between its press and its release change
    // the position.
    if (wParam == IDC_SLIDER_THUMB && m_nDragging) {
        const CPoint point = FromThumb(lParam);
        MoveThumbToPoint(point.x, point.y);
    }
    return 1;
}

LRESULT CThemeSlider::OnButtonUp(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_SLIDER_THUMB)
        return 1;
    m_nDragging = 0;
    const CPoint point = FromThumb(lParam);
    // Posted to the slider itself, so a thumb release ends in OnLButtonUp like a track release and
    // the parent gets NM_RELEASEDCAPTURE from one place, after this handler has returned.
    PostMessage(WM_LBUTTONUP, static_cast<WPARAM>(GetDlgCtrlID()), MAKELPARAM(point.x, point.y));
    return 1;
}
