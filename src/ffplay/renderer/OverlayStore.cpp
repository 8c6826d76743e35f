/*
 * Changes move the old overlay out of the map inside a locked scope and pass it to Free once that
 * scope has ended. Drawing keeps the lock throughout, so no overlay can be deleted while its Draw
 * runs.
 */
#include "OverlayStore.h"

OverlayStore::~OverlayStore() { RemoveAll(); }

// Takes ownership, so the overlay is deleted on return, after its Dispose. Null is let through
// because the first Set under an id replaces nothing.
void OverlayStore::Free(std::unique_ptr<Overlay> overlay)
{
    if (overlay)
        overlay->Dispose();
}

// The overlay must not be null, as DrawAll calls each entry without a test.
void OverlayStore::Set(std::unique_ptr<Overlay> overlay, short id)
{
    std::unique_ptr<Overlay> replaced;
    {
        std::lock_guard lock(m_lock);
        replaced = std::exchange(m_overlays[id], std::move(overlay));
    }
    Free(std::move(replaced));
}

void OverlayStore::Remove(short id)
{
    std::unique_ptr<Overlay> removed;
    {
        std::lock_guard lock(m_lock);
        auto it = m_overlays.find(id);
        if (it == m_overlays.end())
            return;
        removed = std::move(it->second);
        m_overlays.erase(it);
    }
    Free(std::move(removed));
}

void OverlayStore::RemoveAll()
{
    std::map<short, std::unique_ptr<Overlay>> removed;
    {
        std::lock_guard lock(m_lock);
        removed.swap(m_overlays);
    }
    for (auto& [id, overlay] : removed)
        Free(std::move(overlay));
}

void OverlayStore::DrawAll()
{
    // The mutex is not recursive, so a Draw must not call back into this store.
    std::lock_guard lock(m_lock);
    for (auto& [id, overlay] : m_overlays)
        overlay->Draw();
}

bool OverlayStore::IsEmpty()
{
    std::lock_guard lock(m_lock);
    return m_overlays.empty();
}
