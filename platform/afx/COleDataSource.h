// COleDataSource: data offered to the clipboard or to a drag, as global memory blocks by format.
#pragma once

#include "afx/CCmdTarget.h"
#include "user/DragDrop.h"

#include <map>
#include <memory>

using CLIPFORMAT = WORD;

class COleDropSource;
class COleDataSourcePayload;

class COleDataSource : public CCmdTarget {
public:
    COleDataSource();
    ~COleDataSource() override;

    // The source takes the block; a second block of the same format replaces the first.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL memory, void* formatEtc = nullptr);
    void Empty();
    BOOL HasFormat(CLIPFORMAT format) const;

    // Puts the data on the clipboard, which takes the source over (its blocks and the object:
    // the caller no longer deletes it, whatever the answer). FALSE when the clipboard could not
    // be opened or refused the data; the clipboard then holds none of it.
    BOOL SetClipboard();
    // Runs a drag of the data while the left button is held. The effect the drop had, or
    // DROPEFFECT_NONE when it was cancelled or nothing took it. The source stays the caller's.
    DROPEFFECT DoDragDrop(DWORD okEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, LPCRECT startDragRect = nullptr,
                          COleDropSource* dropSource = nullptr);

    // The source the clipboard took over last (its blocks went to the clipboard); FlushClipboard
    // lets it go.
    static COleDataSource* GetClipboardOwner();
    static void FlushClipboard();

private:
    friend class COleDataSourcePayload;
    std::map<CLIPFORMAT, HGLOBAL> m_blocks;
};
