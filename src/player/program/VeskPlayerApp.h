// CVeskPlayerApp: the application object. It prepares the process, makes sure one copy of the
// player runs per user session and runs the main window modally; the program ends with it.
#pragma once

#include "AuxWindowSupport.h"

#include "Afx.h"

class CVeskPlayerApp : public CWinApp, public IPopupAnchor {
    DECLARE_DYNAMIC(CVeskPlayerApp)

public:
    // The single-instance mutex's name and the main window's title.
    static constexpr wchar_t kInstanceName[] = L"MORVEL Player";

    CVeskPlayerApp();
    ~CVeskPlayerApp() override = default;

    // Always FALSE: the application ends once the main window has closed.
    BOOL InitInstance() override;
    int ExitInstance() override;

    CRect GetPopupAnchorRect() const override { return m_rcPopupAnchor; }

    // When another copy runs: restores its window when minimised and brings it to the
    // foreground. TRUE when a window of the running copy was found.
    static BOOL HandOverToRunningCopy();

    // Null when the mutex could not be made (the player then runs unprotected). Never closed:
    // it goes with the process.
    HANDLE m_hMutex { nullptr };

protected:
    DECLARE_MESSAGE_MAP()

private:
    CRect m_rcPopupAnchor { 0, 0, 0, 0 };
};
