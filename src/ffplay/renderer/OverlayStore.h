// The overlays of one renderer by id, drawn in ascending id order. Every operation holds the store's
// lock; overlays are freed after it is let go, so freeing one never waits on a scene being drawn.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "Overlay.h"

class OverlayStore {
public:
    OverlayStore() = default;
    OverlayStore(const OverlayStore&) = delete;
    OverlayStore& operator=(const OverlayStore&) = delete;
    virtual ~OverlayStore();

    // Stores the overlay under the id; one stored there before is disposed and deleted.
    void Set(std::unique_ptr<Overlay> overlay, short id);
    void Remove(short id);
    void RemoveAll();
    void DrawAll();
    bool IsEmpty();

private:
    static void Free(std::unique_ptr<Overlay> overlay);

    std::mutex m_lock;
    std::map<short, std::unique_ptr<Overlay>> m_overlays;
};
