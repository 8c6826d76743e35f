/*
 * Runs threads and their message loops. ThreadEntry either calls a plain worker function or goes
 * through InitInstance, Run and ExitInstance; Run alternates idle work with PumpMessage, which
 * offers each message to PreTranslateMessage before dispatching it. A thread-local pointer ties a
 * running thread to its CWinThread, and the application object is found by its thread id instead.
 */
#include "afx/CWinThread.h"

#include "afx/AfxState.h"
#include "afx/CDC.h"
#include "afx/CMenu.h"
#include "afx/CWinApp.h"
#include "core/KernelObject.h"
#include "core/Thread.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {
thread_local CWinThread* t_thread { nullptr };
}

namespace morvel::afx {
void SetCurrentThreadObject(CWinThread* thread)
{
    t_thread = thread;
}

void DeleteTempMaps()
{
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap(); // the GDI object wrappers too
    CMenu::DeleteTempMap();
}
} // namespace morvel::afx

CWinThread* AfxGetThread()
{
    if (t_thread)
        return t_thread;
    CWinApp* app = AfxGetApp();
    return app && app->m_nThreadID == GetCurrentThreadId() ? app : nullptr;
}

CWinThread::~CWinThread()
{
    if (m_hThread)
        CloseHandle(m_hThread);
}

DWORD CWinThread::ThreadEntry(LPVOID self)
{
    auto* thread = static_cast<CWinThread*>(self);
    t_thread = thread;
    UINT code = 0;
    if (thread->m_pfnThreadProc)
        code = thread->m_pfnThreadProc(thread->m_pThreadParams);
    else if (thread->InitInstance())
        code = static_cast<UINT>(thread->Run());
    else
        code = static_cast<UINT>(thread->ExitInstance());
    // A worker function does not pass through ExitInstance, so the wrappers it made are freed
    // here, on the thread that owns them.
    morvel::afx::DeleteTempMaps();
    t_thread = nullptr;
    // The pointer AfxBeginThread returned dies here. A caller that wants to keep it starts the
    // thread suspended, clears m_bAutoDelete and then resumes it.
    if (thread->m_bAutoDelete)
        delete thread;
    return code;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    DWORD id = 0;
    m_hThread = ::CreateThread(lpSecurityAttrs, nStackSize, &CWinThread::ThreadEntry, this, dwCreateFlags, &id);
    m_nThreadID = id;
    return m_hThread != nullptr;
}

DWORD CWinThread::ResumeThread()
{
    return ::ResumeThread(m_hThread);
}

// The exit code of the WM_QUIT that ended the loop; 0 when none did (a dialog program ends when
// its dialog does, and the last message it pumped says nothing about how it ended).
int CWinThread::ExitInstance()
{
    morvel::afx::DeleteTempMaps();
    return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0;
}

BOOL CWinThread::OnIdle(LONG)
{
    morvel::afx::DeleteTempMaps();
    return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    CWnd* mainWnd = GetMainWnd();
    if (CWnd::WalkPreTranslateTree(AfxSafeHwnd(mainWnd), pMsg))
        return TRUE;
    // A modeless window outside the main window's tree still offers the main window its keys.
    if (mainWnd && mainWnd->m_hWnd && pMsg->hwnd) {
        CWnd* target = CWnd::FromHandle(pMsg->hwnd);
        // Inside the main window's tree the walk above has already gone up to that window, so only
        // other trees are offered to it here.
        if (target->GetTopLevelParent() != mainWnd)
            return mainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

int CWinThread::Run()
{
    LONG idleCount = 0;
    MSG peek {};
    for (;;) {
        // OnIdle runs with 0, 1, 2 and so on until a message arrives or it returns FALSE. The base
        // returns FALSE at once, so it runs once per pause and PumpMessage then blocks in
        // GetMessageW.
        while (!::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idleCount++)) {
        }
        idleCount = 0;
        if (!PumpMessage())
            return ExitInstance();
    }
}

BOOL AfxPumpMessage()
{
    if (CWinThread* thread = AfxGetThread())
        return thread->PumpMessage();
    // A thread without a CWinThread has no m_msgCur, so the message lives on the stack.
    MSG msg {};
    if (!::GetMessageW(&msg, nullptr, 0, 0))
        return FALSE;
    if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}

void AfxPostQuitMessage(int nExitCode)
{
    ::PostQuitMessage(nExitCode);
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int, UINT nStackSize, DWORD dwCreateFlags,
    LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    auto* thread = new CWinThread(pfnThreadProc, pParam);
    // Held back until the object is complete, so a quick function cannot delete it under us.
    if (!thread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        delete thread;
        return nullptr;
    }
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        thread->ResumeThread();
    return thread;
}
