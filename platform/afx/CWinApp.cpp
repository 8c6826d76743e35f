/*
 * Holds the one application object that the free Afx functions look up, and drives the program
 * from it. The CWinApp constructor publishes the object, so it must exist before AfxWinMain runs;
 * AfxWinMain then initialises it and hands control to Run.
 */
#include "afx/CWinApp.h"

#include "core/Thread.h"
#include "start/PlatformStart.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {
CWinApp* g_app { nullptr };
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        m_pszAppName = m_strAppName;
    }
    m_bAutoDelete = FALSE;
    m_nThreadID = GetCurrentThreadId();
    m_hInstance = AfxGetInstanceHandle();
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::ExitInstance()
{
    return CWinThread::ExitInstance();
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x400000));
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    CWinApp* app = AfxGetApp();
    LPCTSTR caption = app && app->m_pszAppName ? app->m_pszAppName : L"";
    return ::MessageBoxW(AfxSafeHwnd(AfxGetMainWnd()), lpszText, caption, nType);
}

int AfxWinMain(int, char**)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    morvel::StartPlatform();
    // AfxGetThread compares this id with the calling thread to find the application object, so it
    // must name the thread that runs the loop.
    app->m_nThreadID = GetCurrentThreadId();
    if (!app->InitApplication() || !app->InitInstance()) {
        // No message loop follows a failed start, so a main window already made is destroyed here.
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}
