// The firmware download's status dialog: a picture, one line of status text and an OK button
// that the download shows when it has ended (WM_DOWNLOAD_ENDED). A click on OK destroys the
// window, whether it runs modal or modeless.
#pragma once

#include "Afx.h"

class CDownloadDialog : public CDialog {
    DECLARE_DYNAMIC(CDownloadDialog)

public:
    static constexpr UINT IDD = 176;          // IDD_DOWNLOAD_DIALOG
    static constexpr int kStatusId = 1077;    // IDC_DOWNLOAD_STATUS
    static constexpr int kOkId = 1502;        // IDC_DOWNLOAD_OK
    static constexpr UINT kPictureBitmap = 178;
    // Sent by a download running on another thread when it has ended: the dialog shows its OK
    // button on its own thread.
    static constexpr UINT WM_DOWNLOAD_ENDED = WM_APP + 0x176;

    explicit CDownloadDialog(CWnd* parent = nullptr);
    ~CDownloadDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnBnClickedDownloadOk();
    afx_msg LRESULT OnDownloadEnded(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bmpPicture;
};
