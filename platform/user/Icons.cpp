/*
 * Keeps icon images in one mutex-guarded table keyed by handle. Creation moves the pixels into an
 * immutable shared image, and lookups hand out shared ownership, so an image a caller holds
 * outlives DestroyIcon.
 */
#include "user/Icons.h"

#include "user/WindowTable.h"

#include <map>
#include <mutex>

namespace morvel {

namespace {

struct IconRecord {
    std::shared_ptr<const IconImage> image;
    bool shared { false };
};

struct IconTable {
    std::mutex mutex;
    std::map<HICON, IconRecord> icons;
    // Handles of their own range, never reused.
    UINT_PTR next { 0x7C0000 };
};

IconTable& Table()
{
    static IconTable table;
    return table;
}

} // namespace

HICON CreateIconFromImage(IconImage image, bool shared)
{
    // Signs are checked first, because a negative size would turn huge in the unsigned product.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return nullptr;
    IconTable& table = Table();
    std::lock_guard lock(table.mutex);
    const HICON icon = reinterpret_cast<HICON>(table.next);
    table.next += 4;
    table.icons[icon] = { std::make_shared<const IconImage>(std::move(image)), shared };
    return icon;
}

std::shared_ptr<const IconImage> FindIconImage(HICON icon)
{
    IconTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto it = table.icons.find(icon);
    return it == table.icons.end() ? nullptr : it->second.image;
}

std::vector<std::shared_ptr<const IconImage>> WindowIconImages(HWND hwnd)
{
    HICON icons[2] = {};
    {
        // The handles are copied under the user lock and looked up after it is released, so the
        // two locks are not nested here.
        UserGuard guard(UserLock());
        if (Window* window = WindowTable::Find(hwnd)) {
            icons[0] = window->bigIcon;
            icons[1] = window->smallIcon;
        }
    }
    std::vector<std::shared_ptr<const IconImage>> images;
    // A null or destroyed handle finds no image and is skipped.
    for (HICON icon : icons)
        if (auto image = FindIconImage(icon))
            images.push_back(std::move(image));
    return images;
}

} // namespace morvel

BOOL DestroyIcon(HICON icon)
{
    morvel::IconTable& table = morvel::Table();
    std::lock_guard lock(table.mutex);
    const auto it = table.icons.find(icon);
    if (it == table.icons.end())
        return FALSE;
    if (!it->second.shared)
        table.icons.erase(it);
    return TRUE;
}
