// The window one channel's renderer draws into: a borderless child of the main window that reports
// the mouse to it and shows the magnifier cursor while the magnifier can follow the pointer.
#pragma once

#include "Afx.h"

class IPlayerMainWindow;
class KFFMpegPlayer;

class MovieWndDlg : public CDialog {
public:
    MovieWndDlg() : CDialog(kTemplateId) { }

    // Creates the hidden window as a child of `parent`; the facade then tells it who it serves.
    BOOL Create(CWnd* parent);
    // `parent` receives the posted mouse messages; its state, when it offers one, picks the cursor.
    void Attach(KFFMpegPlayer* player, CWnd* parent, int channel);

    KFFMpegPlayer* m_pPlayer { nullptr };
    CWnd* m_pParent { nullptr };
    int m_nChannel { -1 };
    HCURSOR m_hCursor { nullptr };

    static constexpr UINT kTemplateId = 159;

protected:
    BOOL OnInitDialog() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    IPlayerMainWindow* m_pMainState { nullptr };
};
