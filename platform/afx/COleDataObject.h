// COleDataObject: the receiving side of data, attached either to the clipboard or to what a
// drag brings. GetGlobalData hands out a new block that the caller frees.
#pragma once

#include "afx/COleDataSource.h"

#include <memory>

class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject() = default;

    BOOL AttachClipboard();
    // A drag's data (the platform's drop targets attach it).
    void Attach(std::shared_ptr<morvel::DragPayload> data);
    void Release();
    BOOL IsDataAvailable(CLIPFORMAT format, void* formatEtc = nullptr) const;
    // A copy of the format's block, null when the format is not there or memory ran out.
    HGLOBAL GetGlobalData(CLIPFORMAT format, void* formatEtc = nullptr) const;

private:
    bool m_clipboard { false };
    std::shared_ptr<morvel::DragPayload> m_data;
};
