// The popup that hosts one channel window over a whole monitor. A double click, Enter or Esc hands
// the channel back to the main window; Alt+F4 closes the main window and with it the program.
#pragma once

#include "Afx.h"

class FullScreenDialog : public CDialog {
public:
    FullScreenDialog() : CDialog(kTemplateId) { }

    BOOL Create(CWnd* parent);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CWnd* m_pMainDlg { nullptr };
    int m_nChannel { 0 };

    static constexpr UINT kTemplateId = 160;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void ReturnChannel();
};
