// CWinThread: a thread with an optional message loop. The user-interface thread's loop gives
// every message to PreTranslateMessage (the walk from the target window up to the main window)
// before dispatching it; AfxBeginThread starts worker threads on a plain function.
#pragma once

#include "afx/CWnd.h"
#include "core/Thread.h"

using AFX_THREADPROC = UINT (*)(LPVOID);

constexpr int THREAD_PRIORITY_NORMAL = 0;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)

public:
    CWinThread() = default;
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam) : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam) { }
    ~CWinThread() override;

    // Starts the thread (held back with CREATE_SUSPENDED until ResumeThread).
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
    DWORD ResumeThread();
    operator HANDLE() const { return m_hThread; }

    virtual BOOL InitInstance() { return FALSE; }
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    // Idle work between messages; TRUE asks for more idle time.
    virtual BOOL OnIdle(LONG lCount);
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

    CWnd* m_pMainWnd { nullptr };
    HANDLE m_hThread { nullptr };
    DWORD m_nThreadID { 0 };
    // Worker objects delete themselves when their function returns, unless told not to.
    BOOL m_bAutoDelete { TRUE };
    MSG m_msgCur {};

protected:
    static DWORD ThreadEntry(LPVOID self);

    AFX_THREADPROC m_pfnThreadProc { nullptr };
    LPVOID m_pThreadParams { nullptr };
};

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
    UINT nStackSize = 0, DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// The CWinThread of the calling thread (the application object on the main thread), or null.
CWinThread* AfxGetThread();
// One message through the calling thread's PreTranslateMessage and dispatch; FALSE on WM_QUIT.
BOOL AfxPumpMessage();
void AfxPostQuitMessage(int nExitCode);
