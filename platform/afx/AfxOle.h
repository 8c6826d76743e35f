// OLE start-up, counted per thread: the first OleInitialize of a thread answers S_OK, later ones
// S_FALSE; each success is paired with one OleUninitialize. The clipboard and drag and drop
// classes need no start: they stand on the platform's clipboard and drag loop.
#pragma once

#include "afx/COleDataObject.h"
#include "afx/COleDataSource.h"
#include "afx/COleDropTarget.h"
#include "afx/CSharedFile.h"
#include "core/WinTypes.h"

HRESULT OleInitialize(LPVOID reserved);
void OleUninitialize();
// How many successful OleInitialize calls of this thread wait for their OleUninitialize.
int AfxOleInitCount();
// The application's OLE start (MFC's AfxOleInit): initialises OLE once for the thread and marks
// it as done through the MFC layer, which AfxOleIsInitialized then reports.
BOOL AfxOleInit();
BOOL AfxOleIsInitialized();
