/*
 * Collects memory blocks by format, then gives them to the clipboard or lends them to a drag.
 * SetClipboard moves the blocks out of the map, while DoDragDrop leaves them there and a payload
 * copies their bytes on request. The source last given to the clipboard is kept in one shared
 * pointer until another replaces it or FlushClipboard clears it.
 */
#include "afx/COleDataSource.h"

#include "core/GlobalMemory.h"
#include "shell/Clipboard.h"

#include <string>

namespace {

// The source the clipboard took over last.
std::unique_ptr<COleDataSource>& ClipboardSource()
{
    static std::unique_ptr<COleDataSource> source;
    return source;
}

} // namespace

// A drag's view of a source's blocks, read when a target asks.
class COleDataSourcePayload final : public morvel::DragPayload {
public:
    explicit COleDataSourcePayload(const COleDataSource& source) : m_source(source) { }
    bool HasFormat(UINT format) const override { return m_source.HasFormat(static_cast<CLIPFORMAT>(format)); }
    std::optional<std::string> Bytes(UINT format) const override
    {
        auto it = m_source.m_blocks.find(static_cast<CLIPFORMAT>(format));
        if (it == m_source.m_blocks.end())
            return std::nullopt;
        // GlobalSize can exceed the size first asked for, so the bytes may end in padding.
        const SIZE_T size = GlobalSize(it->second);
        const void* data = GlobalLock(it->second);
        std::string bytes = data ? std::string(static_cast<const char*>(data), size) : std::string();
        GlobalUnlock(it->second);
        return bytes;
    }

private:
    // A reference, not a share: the source must outlive the payload.
    const COleDataSource& m_source;
};

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource() { Empty(); }

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL memory, void*)
{
    if (!memory)
        return;
    HGLOBAL& slot = m_blocks[format];
    // Caching the same block again must not free it.
    if (slot && slot != memory)
        GlobalFree(slot);
    slot = memory;
}

void COleDataSource::Empty()
{
    for (auto& [format, block] : m_blocks)
        GlobalFree(block);
    m_blocks.clear();
}

BOOL COleDataSource::HasFormat(CLIPFORMAT format) const { return m_blocks.count(format) ? TRUE : FALSE; }

BOOL COleDataSource::SetClipboard()
{
    // Whatever happens, the clipboard owns the source from here on.
    std::unique_ptr<COleDataSource> owned(this);
    // The shared pointer already owns this source; a second owner would delete it twice.
    if (ClipboardSource().get() == this)
        owned.release();
    // On this return owned deletes the source and its blocks, unless it was already the
    // clipboard's.
    if (!OpenClipboard(nullptr))
        return FALSE;
    EmptyClipboard();
    bool allSet = true;
    // Each block leaves the map as it is handled, so the destructor cannot free one that the
    // clipboard now owns.
    for (auto it = m_blocks.begin(); it != m_blocks.end(); it = m_blocks.erase(it)) {
        if (!SetClipboardData(it->first, it->second)) {
            GlobalFree(it->second);
            allSet = false;
        }
    }
    // All or nothing: if one format of three is refused, the two that were set are withdrawn as
    // well.
    if (!allSet)
        EmptyClipboard();
    const bool published = CloseClipboard() != FALSE;
    // Deletes the previous source. It is skipped when this source was already the one held.
    if (owned)
        ClipboardSource() = std::move(owned);
    return allSet && published ? TRUE : FALSE;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD okEffects, LPCRECT, COleDropSource*)
{
    return morvel::RunDragLoop(std::make_shared<COleDataSourcePayload>(*this), okEffects);
}

COleDataSource* COleDataSource::GetClipboardOwner()
{
    return ClipboardSource().get();
}

void COleDataSource::FlushClipboard() { ClipboardSource().reset(); }
