// CPrintDialog and CPrintInfo: the print dialog (shell/PrintDialog.h) and the state of one print
// job that the printing steps share: pages, the current page and the drawing rectangle.
#pragma once

#include "core/Geometry.h"
#include "shell/PrintDialog.h"

#include <memory>

class CWnd;

class CPrintDialog {
public:
    explicit CPrintDialog(BOOL printSetupOnly,
        DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION, CWnd* parent = nullptr);
    ~CPrintDialog();
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // IDOK with a printer chosen (and its context made), else IDCANCEL.
    INT_PTR DoModal();
    // The chosen printer's context; the caller owns it from then on (DeleteDC).
    HDC GetPrinterDC();
    int GetCopies() const { return m_pd.nCopies; }
    BOOL PrintAll() const { return (m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)) == 0; }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    int GetFromPage() const { return m_pd.nFromPage; }
    int GetToPage() const { return m_pd.nToPage; }

    PRINTDLGW m_pd {};

private:
    CWnd* m_pParentWnd { nullptr };
};

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = static_cast<WORD>(page); }
    void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(page); }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    // The range to print: the dialog's from/to pages when it asked for a range, else min to max.
    UINT GetFromPage() const;
    UINT GetToPage() const;

    CPrintDialog* m_pPD;
    BOOL m_bDirect { FALSE };
    BOOL m_bPreview { FALSE };
    BOOL m_bContinuePrinting { TRUE };
    UINT m_nCurPage { 1 };
    UINT m_nNumPreviewPages { 1 };
    CRect m_rectDraw;
    LPVOID m_lpUserData { nullptr };
};
