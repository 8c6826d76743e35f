/*
 * Runs the print dialog on one PRINTDLGW and owns the resulting printer context until GetPrinterDC
 * hands it over. DoModal can be repeated, as it first deletes a context nobody collected.
 * CPrintInfo owns a dialog of its own and reads the page range from it.
 */
#include "afx/CPrintDialog.h"

#include "afx/CWnd.h"
#include "controls/DialogDefs.h"
#include "gdi/GdiFunctions.h"

#include <utility>

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : m_pParentWnd(parent)
{
    m_pd.lStructSize = sizeof(PRINTDLGW);
    m_pd.Flags = flags | PD_RETURNDC | (printSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.nFromPage = m_pd.nToPage = 1;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDC)
        DeleteDC(m_pd.hDC);
}

INT_PTR CPrintDialog::DoModal()
{
    if (m_pd.hDC) {
        DeleteDC(m_pd.hDC);
        m_pd.hDC = nullptr;
    }
    m_pd.hwndOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    return PrintDlgW(&m_pd) ? IDOK : IDCANCEL;
}

HDC CPrintDialog::GetPrinterDC()
{
    // Clearing the field keeps the destructor from deleting the caller's context; a second call
    // returns null.
    return std::exchange(m_pd.hDC, nullptr);
}

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
{
}

CPrintInfo::~CPrintInfo()
{
    delete m_pPD;
}

UINT CPrintInfo::GetFromPage() const
{
    // For a job of pages 1 to 10 with 3 to 5 chosen this gives 3; without PD_PAGENUMS it gives 1.
    return (m_pPD->m_pd.Flags & PD_PAGENUMS) ? m_pPD->m_pd.nFromPage : GetMinPage();
}

UINT CPrintInfo::GetToPage() const
{
    return (m_pPD->m_pd.Flags & PD_PAGENUMS) ? m_pPD->m_pd.nToPage : GetMaxPage();
}
