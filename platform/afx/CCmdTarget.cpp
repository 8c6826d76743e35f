/*
 * Finds the handler for a message or command by walking from the object's own map, obtained
 * through the virtual GetMessageMap, along the chain of base maps. FindMessageEntry only reports
 * the first match, while OnCmdMsg runs matches until one accepts. Within a map the order of
 * entries decides which handler is tried first.
 */
#include "afx/CCmdTarget.h"

#include "afx/CCmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root map holds only the terminator: a null pfn ends the entries, and the null base below
    // ends the chain.
    static const AFX_MSGMAP_ENTRY entries[] = { { 0, 0, 0, 0, nullptr } };
    static const AFX_MSGMAP map = { nullptr, &entries[0] };
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
            // A registered message gets its number at run time, so it is read through the pointer
            // at each lookup.
            UINT entryMessage = entry->pnRegisteredMessage ? *entry->pnRegisteredMessage : entry->nMessage;
            if (entryMessage == message && entry->nCode == code && id >= entry->nID && id <= entry->nLastID)
                return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // An update question carries its CCmdUI, a notification its AFX_NOTIFY.
    const bool update = nCode == CN_UPDATE_COMMAND_UI;
    auto* notify = update ? nullptr : static_cast<AFX_NOTIFY*>(pExtra);
    UINT message = notify ? WM_NOTIFY : WM_COMMAND;
    // Several entries may match (the _EX forms can decline), so the chain is walked in full.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
            // The cast turns CN_UPDATE_COMMAND_UI, -1, into 0xFFFFFFFF, the same value its macro
            // stores in nCode.
            if (entry->nMessage != message || entry->nCode != static_cast<UINT>(nCode) || nID < entry->nID || nID > entry->nLastID)
                continue;
            // With pHandlerInfo the caller only asks who would handle this; no handler runs, so an
            // entry that might decline still counts.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            LRESULT result = 0;
            const LPARAM lParam = update ? reinterpret_cast<LPARAM>(pExtra) : notify ? reinterpret_cast<LPARAM>(notify->pNMHDR) : 0;
            bool handled = entry->pfn(this, message, nID, lParam, result);
            if (notify && notify->pResult && handled)
                *notify->pResult = result;
            if (handled)
                return TRUE;
        }
    }
    return FALSE;
}
