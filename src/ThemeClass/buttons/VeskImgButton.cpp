/*
 * Draws one quarter of a private bitmap copy, chosen anew by BlockFor at each DrawItem from the
 * forced disabled look, the item state and the hover flag. SetImage must succeed before anything
 * shows. The mouse handlers keep the hover flag: a move arms tracking, the hover and leave
 * messages that follow set and clear it, and each of these repaints at once.
 */
#include "VeskImgButton.h"

#include <vector>

IMPLEMENT_DYNAMIC(CVeskImgButton, CButton)

BEGIN_MESSAGE_MAP(CVeskImgButton, CButton)
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CVeskImgButton::CVeskImgButton() = default;

CVeskImgButton::~CVeskImgButton() = default;

BOOL CVeskImgButton::SetImage(CBitmap* source, int, int, int, int, int normalBlock, int hoverBlock, int pressedBlock, int disabledBlock)
{
    BITMAP info {};
    if (!source || !source->GetSafeHandle() || !source->GetBitmap(&info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return FALSE;
    // A copy of the same size and format, pixel for pixel.
    CBitmap copy;
    if (!copy.CreateBitmap(info.bmWidth, info.bmHeight, info.bmPlanes, info.bmBitsPixel, nullptr))
        return FALSE;
    // The row stride comes from the source, and the copy has the same width and format, so the
    // bits fit without conversion.
    std::vector<BYTE> bits(static_cast<size_t>(info.bmWidthBytes) * static_cast<size_t>(info.bmHeight));
    source->GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data());
    copy.SetBitmapBits(static_cast<DWORD>(bits.size()), bits.data());
    m_Image.DeleteObject();
    // Detach hands the handle over, so the local copy's destructor does not delete the bitmap now
    // held here.
    m_Image.Attach(copy.Detach());
    m_nImageWidth = info.bmWidth;
    m_nImageHeight = info.bmHeight;
    // Integer division: a width of 194 gives 48, leaving the last 2 columns undrawn, and a width
    // below 4 gives 0, for which DrawItem draws nothing.
    m_nBlockWidth = info.bmWidth / 4;
    m_nNormalBlock = normalBlock;
    m_nHoverBlock = hoverBlock;
    m_nPressedBlock = pressedBlock;
    m_nDisabledBlock = disabledBlock;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

void CVeskImgButton::SetDisabledLook(int disabled)
{
    // Changes the picture alone; the window stays enabled and keeps taking clicks.
    m_nDisabledLook = disabled;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CVeskImgButton::BlockFor(UINT itemState) const
{
    // The disabled look wins over pressed, and pressed over hover. An index outside 0 to 3 becomes
    // -1, so a caller can leave a state blank.
    int block = m_nNormalBlock;
    if (m_nDisabledLook)
        block = m_nDisabledBlock;
    else if (itemState & ODS_SELECTED)
        block = m_nPressedBlock;
    else if (m_nHover)
        block = m_nHoverBlock;
    return block >= 0 && block <= 3 ? block : -1;
}

void CVeskImgButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !m_Image.GetSafeHandle() || m_nBlockWidth <= 0)
        return;
    const int block = BlockFor(item->itemState);
    if (block < 0)
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    CBitmap* old = memory.SelectObject(&m_Image);
    dc->BitBlt(item->rcItem.left, item->rcItem.top, m_nBlockWidth, m_nImageHeight, &memory, m_nBlockWidth * block, 0, SRCCOPY);
    // The bitmap must leave the memory DC before that DC is destroyed, or it could not be selected
    // again at the next paint.
    memory.SelectObject(old);
}

void CVeskImgButton::OnMouseMove(UINT flags, CPoint point)
{
    // One request lasts until the leave message, which clears the flag so that the next entry arms
    // again.
    if (!m_nTracking) {
        TRACKMOUSEEVENT track { sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1 };
        m_nTracking = ::TrackMouseEvent(&track) ? 1 : 0;
    }
    CButton::OnMouseMove(flags, point);
}

void CVeskImgButton::OnMouseHover(UINT flags, CPoint point)
{
    m_nHover = 1;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CButton::OnMouseHover(flags, point);
}

void CVeskImgButton::OnMouseLeave()
{
    m_nHover = 0;
    m_nTracking = 0;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CButton::OnMouseLeave();
}
