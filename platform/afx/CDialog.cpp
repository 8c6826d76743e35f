/*
 * Runs template-built dialogs, modeless through Create or modal through DoModal, both ending in
 * CreateFromTemplate. A modal run disables the owner, creates the window, pumps messages until
 * EndDialog or EndModalLoop clears kContinueModal, then restores the owner and destroys the
 * window. m_nFlags and m_nModalResult carry the state between the message handlers and the loop,
 * so a handler ends the run by changing them and returning.
 */
#include "afx/CDialog.h"

#include "afx/AfxState.h"
#include "afx/CWinApp.h"
#include "controls/Dialogs.h"
#include "core/Trace.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {

// The dialog procedure of MFC dialogs: the message map has already had every message.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    // FALSE reports the message as not handled, which lets the dialog manager carry on with its
    // default processing.
    return FALSE;
}

} // namespace

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_nIDTemplate(IS_INTRESOURCE(lpszTemplateName) ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName)) : 0)
    , m_pParentWnd(pParentWnd)
{
}

BOOL CDialog::CreateFromTemplate(HWND owner)
{
    const morvel::DialogTemplate* dialog = morvel::DialogTemplates::Find(static_cast<int>(m_nIDTemplate));
    if (!dialog) {
        TRACE_ERR_AT("CDialog::Create", "no dialog template %u\n", m_nIDTemplate);
        return FALSE;
    }
    // The hook has to be set before creation, because WM_INITDIALOG is sent while the window is
    // being created and must reach this object's message map. It is removed before the result is
    // tested, so a failed creation leaves no hook behind.
    morvel::afx::HookWindowCreate(this);
    HWND hwnd = morvel::CreateDialogFromTemplate(AfxGetInstanceHandle(), *dialog, owner, &AfxDlgProc, 0);
    morvel::afx::UnhookWindowCreate();
    return hwnd != nullptr;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    // The dialog may itself be the main window; the test below then passes no owner rather than
    // making it its own.
    CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    return CreateFromTemplate(parent != this ? AfxSafeHwnd(parent) : nullptr);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    if (!IS_INTRESOURCE(lpszTemplateName))
        return FALSE;
    return Create(static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName)), pParentWnd);
}

HWND CDialog::ModalOwner() const
{
    CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND owner = parent != this ? AfxSafeHwnd(parent) : nullptr;
    // A child window cannot own a dialog, so the walk climbs to the first window without WS_CHILD.
    while (owner && (::GetWindowLongPtrW(owner, GWL_STYLE) & WS_CHILD))
        owner = ::GetParent(owner);
    return owner;
}

INT_PTR CDialog::DoModal()
{
    HWND owner = ModalOwner();
    // Only an owner that was enabled is enabled again later; one already disabled by an outer
    // modal run stays so.
    bool disabledOwner = owner && ::IsWindowEnabled(owner);
    if (disabledOwner)
        ::EnableWindow(owner, FALSE);

    m_nModalResult = -1;
    // Set before creation so that OnInitDialog can already end the run: EndDialog(7) there stores
    // 7 and clears the flag, the show and the loop are skipped, and DoModal returns 7.
    m_nFlags |= kContinueModal;
    if (CreateFromTemplate(owner)) {
        if (ContinueModal()) {
            ShowWindow(SW_SHOWNORMAL);
            RunModalLoop();
        }
        if (m_hWnd)
            SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~(kModalLoop | kContinueModal);

    // The owner takes input and activation back before the dialog goes.
    if (disabledOwner)
        ::EnableWindow(owner, TRUE);
    if (owner && ::IsWindowVisible(owner) && ::GetActiveWindow() != owner)
        ::SetActiveWindow(owner);
    DestroyWindow();
    return m_nModalResult;
}

int CDialog::RunModalLoop()
{
    m_nFlags |= kModalLoop;
    // The flag is tested between messages, so the handler that ends the run finishes first.
    while (ContinueModal()) {
        if (!AfxPumpMessage()) {
            // WM_QUIT: end this loop and hand the quit on to the loop outside.
            AfxPostQuitMessage(0);
            m_nModalResult = -1;
            break;
        }
        // A dialog destroyed behind the loop's back ends it too.
        if (!m_hWnd)
            break;
    }
    m_nFlags &= ~(kModalLoop | kContinueModal);
    return m_nModalResult;
}

void CDialog::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    m_nFlags &= ~kContinueModal;
}

void CDialog::EndDialog(int nResult)
{
    if (m_nFlags & (kModalLoop | kContinueModal))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // Failed validation leaves the dialog open with its result untouched.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd)
        return FALSE;
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    return PreTranslateInput(pMsg);
}
