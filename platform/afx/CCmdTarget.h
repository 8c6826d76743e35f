// CCmdTarget: the root of message maps. A map lists entries (message, notification code, id
// range, handler) and names the map it chains to; lookups follow that chain, never the C++
// base classes, so a map that chains to CDialog skips whatever lies between.
#pragma once

#include "afx/CObject.h"
#include "user/WinUser.h"

class CCmdTarget;

// Calls one handler with the message cracked for it; false when the handler declined (the
// _EX forms and reflected colours), so the search goes on.
using AFX_PMSGHANDLER = bool (*)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    AFX_PMSGHANDLER pfn;
    // ON_REGISTERED_MESSAGE: the variable holding the message number.
    const UINT* pnRegisteredMessage { nullptr };
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// What a WM_NOTIFY handler receives through OnCmdMsg's pExtra.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    // Routes a command (pExtra null) or a notification (pExtra an AFX_NOTIFY) to this map.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The first entry for the message in the map chain, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;

    // The hourglass while a long job runs on the UI thread. Calls nest; the cursor shown before
    // the first Begin comes back with the last End. While any is open, windows keep the wait
    // cursor when the mouse moves.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#include "afx/AfxMsgMap.h"
#include "afx/CCmdUI.h"
