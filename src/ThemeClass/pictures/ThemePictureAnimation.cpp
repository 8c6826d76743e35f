// The picture control's animation: the worker thread's frame loop, frame disposal and Stop.
#include "ThemePicture.h"

DWORD CThemePicture::FrameDelayMs(DWORD delay)
{
    // A frame without a control extension carries 0xFFFFFFFF: it plays like a short delay
    // rather than for about 49 days.
    if (delay < 5 || delay == 0xFFFFFFFF)
        return 100;
    return delay * 10;
}

void CThemePicture::Stop()
{
    m_bPlaying = false;
    m_bStopRequest = true;
    ::SetEvent(m_hStopEvent);
    // The worker checks the request after every render and wait, and its wait returns as soon
    // as the event is signalled, so the join is prompt. No lock is held here: the worker may
    // need it to finish the frame it draws.
    if (m_Thread.joinable())
        m_Thread.join();
    ::ResetEvent(m_hStopEvent);
    m_bStopRequest = false;
}

void CThemePicture::InvalidateFromAnyThread()
{
    if (HWND target = m_hWndTarget.load())
        ::InvalidateRect(target, nullptr, FALSE);
}

bool CThemePicture::RenderLocked(IPicture* picture, const CRect& at)
{
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    return SUCCEEDED(picture->Render(m_dcPicture.GetSafeHdc(), at.left, at.top, at.Width(), at.Height(), 0, height, width, -height, nullptr));
}

void CThemePicture::FillLocked(const CRect& rect, COLORREF color)
{
    m_dcPicture.FillSolidRect(&rect, color);
}

void CThemePicture::DisposeLocked(const TFrame& frame)
{
    if (frame.nDisposal == 2) {
        FillLocked(CRect(frame.frameOffset, frame.frameSize), m_crBack);
    } else if (frame.nDisposal == 3 && m_dcSaved.GetSafeHdc()) {
        m_dcPicture.BitBlt(frame.frameOffset.x, frame.frameOffset.y, frame.frameSize.cx, frame.frameSize.cy, &m_dcSaved, 0, 0, SRCCOPY);
        m_dcSaved.SelectObject(m_pOldSaved);
        m_pOldSaved = nullptr;
        m_dcSaved.DeleteDC();
        m_bmpSaved.DeleteObject();
    }
}

void CThemePicture::ThreadAnimation()
{
    {
        // The frame shown when the animation last stopped goes first.
        std::lock_guard guard(m_Lock);
        if (m_nCurrentFrame < static_cast<int>(m_Frames.size()))
            DisposeLocked(m_Frames[static_cast<size_t>(m_nCurrentFrame)]);
    }
    while (!m_bStopRequest) {
        DWORD delay = 0;
        bool drawn = false;
        {
            std::lock_guard guard(m_Lock);
            const TFrame& frame = m_Frames[static_cast<size_t>(m_nCurrentFrame)];
            delay = FrameDelayMs(frame.nDelay);
            if (frame.pPicture) {
                if (frame.nDisposal == 3 && !m_dcSaved.GetSafeHdc() && m_dcSaved.CreateCompatibleDC(&m_dcPicture)) {
                    m_bmpSaved.CreateCompatibleBitmap(&m_dcPicture, frame.frameSize.cx, frame.frameSize.cy);
                    m_pOldSaved = m_dcSaved.SelectObject(&m_bmpSaved);
                    m_dcSaved.BitBlt(0, 0, frame.frameSize.cx, frame.frameSize.cy, &m_dcPicture, frame.frameOffset.x, frame.frameOffset.y, SRCCOPY);
                }
                drawn = RenderLocked(frame.pPicture, CRect(frame.frameOffset, frame.frameSize));
            }
        }
        if (drawn)
            InvalidateFromAnyThread();
        if (m_bStopRequest)
            break;
        m_FrameWait(delay, m_hStopEvent);
        if (m_bStopRequest)
            break;
        std::lock_guard guard(m_Lock);
        DisposeLocked(m_Frames[static_cast<size_t>(m_nCurrentFrame)]);
        if (++m_nCurrentFrame >= static_cast<int>(m_Frames.size())) {
            // A new round starts on a clear picture.
            m_nCurrentFrame = 0;
            FillLocked(CRect(CPoint(0, 0), m_szPicture), m_crBack);
        }
    }
}
