/*
 * Start-up runs entirely inside InitInstance: process set-up, the single-instance check, then
 * either a hand-over to the running copy or the modal main window. Both ways return FALSE, so no
 * message loop follows.
 */
#include "VeskPlayerApp.h"

#include "VeskPlayerDlg2.h"

#include <clocale>

IMPLEMENT_DYNAMIC(CVeskPlayerApp, CWinApp)

BEGIN_MESSAGE_MAP(CVeskPlayerApp, CWinApp)
END_MESSAGE_MAP()

CVeskPlayerApp::CVeskPlayerApp() : CWinApp(nullptr)
{
    m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
}

BOOL CVeskPlayerApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls { 8, ICC_WIN95_CLASSES };
    InitCommonControlsEx(&controls);
    _wsetlocale(LC_ALL, L"");
    CWinApp::InitInstance();
    AfxEnableControlContainer();
    CoInitialize(nullptr);
    SetRegistryKey(L"Quendra");

    // One test-and-create step: two copies started together cannot both miss each other.
    m_hMutex = CreateMutexW(nullptr, FALSE, kInstanceName);
    // CreateMutexW also returns a handle when the mutex already exists; only the last error tells
    // the cases apart, so no call may come between.
    if (m_hMutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        // The result is not used: this copy ends even if no window was found.
        HandOverToRunningCopy();
        return FALSE;
    }

    CVeskPlayerDlg2 dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    // The window object goes with this scope; nothing may reach it afterwards.
    m_pMainWnd = nullptr;
    return FALSE;
}

int CVeskPlayerApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}

BOOL CVeskPlayerApp::HandOverToRunningCopy()
{
    CWnd* running = CWnd::FindWindow(nullptr, kInstanceName);
    if (!running)
        return FALSE;
    if (running->IsIconic())
        running->ShowWindow(SW_RESTORE);
    running->SetForegroundWindow();
    return TRUE;
}
