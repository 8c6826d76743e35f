/*
 * Counts OLE starts per thread, with no locking needed. When the count returns to zero the
 * AfxOleInit mark is cleared too, so the next AfxOleInit starts afresh.
 */
#include "afx/AfxOle.h"

namespace {

thread_local int t_oleCount = 0;
thread_local bool t_initialisedByAfx = false;

} // namespace

HRESULT OleInitialize(LPVOID)
{
    return t_oleCount++ == 0 ? S_OK : S_FALSE;
}

void OleUninitialize()
{
    if (t_oleCount > 0 && --t_oleCount == 0)
        t_initialisedByAfx = false;
}

int AfxOleInitCount() { return t_oleCount; }

BOOL AfxOleInit()
{
    if (t_initialisedByAfx)
        return TRUE;
    OleInitialize(nullptr);
    t_initialisedByAfx = true;
    return TRUE;
}

BOOL AfxOleIsInitialized() { return t_initialisedByAfx ? TRUE : FALSE; }
