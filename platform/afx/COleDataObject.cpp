/*
 * Reads data by format from a drag's payload or from the clipboard. Each attach call releases the
 * earlier source first, so at most one is active, and with neither nothing is available. Data from
 * both leaves through CopyBytes, so the caller's block does not depend on the source staying
 * alive.
 */
#include "afx/COleDataObject.h"

#include "core/GlobalMemory.h"
#include "shell/Clipboard.h"

#include <cstring>

namespace {

HGLOBAL CopyBytes(const void* data, size_t size)
{
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (void* target = copy ? GlobalLock(copy) : nullptr) {
        std::memcpy(target, data, size);
        GlobalUnlock(copy);
    }
    return copy;
}

} // namespace

BOOL COleDataObject::AttachClipboard()
{
    Release();
    m_clipboard = true;
    return TRUE;
}

void COleDataObject::Attach(std::shared_ptr<morvel::DragPayload> data)
{
    Release();
    m_data = std::move(data);
}

void COleDataObject::Release()
{
    m_clipboard = false;
    m_data.reset();
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format, void*) const
{
    if (m_data)
        return m_data->HasFormat(format) ? TRUE : FALSE;
    return m_clipboard && IsClipboardFormatAvailable(format) ? TRUE : FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format, void*) const
{
    if (m_data) {
        std::optional<std::string> bytes = m_data->Bytes(format);
        return bytes ? CopyBytes(bytes->data(), bytes->size()) : nullptr;
    }
    if (!m_clipboard || !OpenClipboard(nullptr))
        return nullptr;
    HGLOBAL copy = nullptr;
    // This handle stays the clipboard's: it is copied while the clipboard is open and must not be
    // freed here.
    if (HGLOBAL block = GetClipboardData(format)) {
        const void* data = GlobalLock(block);
        if (data)
            copy = CopyBytes(data, GlobalSize(block));
        GlobalUnlock(block);
    }
    // Reached with or without data, since an open clipboard keeps other programs out.
    CloseClipboard();
    return copy;
}
