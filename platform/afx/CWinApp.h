// CWinApp: the one application object. AfxWinMain runs it: InitInstance, then the message
// loop (Run) when InitInstance returns TRUE, else straight to ExitInstance.
#pragma once

#include "afx/CWinThread.h"

constexpr DWORD AFX_RESTART_MANAGER_SUPPORT_RESTART = 0x01;

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitApplication() { return TRUE; }
    BOOL InitInstance() override { return TRUE; }
    int ExitInstance() override;

    void SetRegistryKey(LPCTSTR lpszRegistryKey) { m_strRegistryKey = lpszRegistryKey; m_pszRegistryKey = m_strRegistryKey; }

    LPCTSTR m_pszAppName { nullptr };
    LPCTSTR m_pszRegistryKey { nullptr };
    HINSTANCE m_hInstance { nullptr };
    DWORD m_dwRestartManagerSupportFlags { 0 };

private:
    CString m_strAppName;
    CString m_strRegistryKey;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The program's module handle; one fixed value, as there is one module.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// Control hosting needs no preparation here.
inline void AfxEnableControlContainer() { }
// A message box owned by the main window, captioned with the application's name.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// Runs the application object; the program's main returns what this returns.
int AfxWinMain(int argc, char** argv);

// A window class for CreateEx with the given looks, registered once per combination.
LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);
