/*
 * Keeps menus as plain records in one shared table; nothing here draws them. Callers hold only
 * handles: the public functions take the table's mutex, turn the handle into its record through
 * Find and finish their work before letting go. Templates and AppendMenuW fill the item lists,
 * while the calls that address a single item by position or command id go through Locate. A popup
 * is a separate menu in the same table, tied to its parent by the handle in the parent's item, so
 * searching and destroying recurse through those handles.
 */
#include "controls/Menus.h"

#include "controls/MenuTemplate.h"
#include "core/Trace.h"

#include <algorithm>
#include <cwchar>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Doubles as the id stored in popup items and as the not-found answer of the queries; cast to BOOL
// it reads -1.
constexpr UINT kMissing = 0xFFFFFFFF;
// The flags an item keeps as its state.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MFT_RADIOCHECK;

struct MenuItem {
    std::wstring text;
    UINT id { 0 };
    UINT flags { 0 };
    // Set for popup items only. It is a handle and not a pointer, so it can outlive the menu it
    // names and has to go through Find.
    HMENU popup { nullptr };
};

struct Menu {
    std::vector<MenuItem> items;
};

// Every live menu by handle. Handles count up and are never reused, so a stale handle finds
// nothing instead of another menu.
struct MenuTable {
    std::recursive_mutex mutex;
    std::unordered_map<HMENU, Menu> menus;
    UINT_PTR next { 0x4D000 };
};

MenuTable& table()
{
    static MenuTable instance;
    return instance;
}

// The caller must hold the mutex. The pointer survives the adding of other menus, because
// unordered_map does not move its elements, but not the erasing of this one.
Menu* Find(HMENU handle)
{
    auto& menus = table().menus;
    auto it = menus.find(handle);
    return it == menus.end() ? nullptr : &it->second;
}

// The caller must hold the mutex. Counting starts above zero, so a null handle finds no menu.
HMENU NewMenu()
{
    MenuTable& t = table();
    HMENU handle = reinterpret_cast<HMENU>(t.next++);
    t.menus.emplace(handle, Menu {});
    return handle;
}

// `menu` is the menu that directly holds the item, which after a search by command may be a nested
// popup. Both pointers are null on a miss and may be used only under the lock, while the item list
// stays unchanged.
struct Located {
    Menu* menu { nullptr };
    MenuItem* item { nullptr };
};

// By position in the menu itself; by command the first item with the id, depth first through
// the popups.
Located Locate(HMENU handle, UINT item, UINT flags)
{
    Menu* menu = Find(handle);
    if (!menu)
        return {};
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size())
            return {};
        return { menu, &menu->items[item] };
    }
    for (MenuItem& entry : menu->items) {
        // Separators are stored with id 0, so without the flag test a search for command 0 would
        // stop at one.
        if (!entry.popup && entry.id == item && !(entry.flags & MF_SEPARATOR))
            return { menu, &entry };
        if (entry.popup) {
            // A match inside a popup wins over a later one in the parent. A popup destroyed on its
            // own gives an empty result here, and the search moves on to the next item.
            if (Located inner = Locate(entry.popup, item, MF_BYCOMMAND); inner.item)
                return inner;
        }
    }
    return {};
}

// Turns a template level into a menu and recurses for its popups, so each load gets menus of its
// own. The caller must hold the mutex.
HMENU Build(const std::vector<morvel::MenuItemTemplate>& items)
{
    HMENU menu = NewMenu();
    for (const auto& entry : items) {
        if (entry.isPopup) {
            HMENU popup = Build(entry.popup);
            Find(menu)->items.push_back({ entry.text, kMissing, MF_POPUP | (entry.flags & kStateFlags), popup });
        } else if (entry.text.empty() && entry.id == 0) {
            // A template entry with neither text nor id stands for a separator.
            Find(menu)->items.push_back({ {}, 0, MF_SEPARATOR, nullptr });
        } else {
            Find(menu)->items.push_back({ entry.text, entry.id, entry.flags & kStateFlags, nullptr });
        }
    }
    return menu;
}

void DestroyLocked(HMENU handle)
{
    Menu* menu = Find(handle);
    if (!menu)
        return;
    // The popup handles are copied out first because erasing the menu frees its item list. Erasing
    // before the recursion also means that a handle reached a second time finds nothing and ends
    // there.
    std::vector<HMENU> popups;
    for (const MenuItem& item : menu->items) {
        if (item.popup)
            popups.push_back(item.popup);
    }
    table().menus.erase(handle);
    for (HMENU popup : popups)
        DestroyLocked(popup);
}

} // namespace

HMENU CreateMenu()
{
    std::lock_guard lock(table().mutex);
    return NewMenu();
}

HMENU CreatePopupMenu() { return CreateMenu(); }

BOOL AppendMenuW(HMENU handle, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    std::lock_guard lock(table().mutex);
    Menu* menu = Find(handle);
    if (!menu)
        return FALSE;
    MenuItem item;
    item.text = text && !(flags & MF_SEPARATOR) ? text : L"";
    // The separator flag is tested first, so it wins over MF_POPUP and the id is ignored.
    if (flags & MF_SEPARATOR) {
        item.flags = MF_SEPARATOR;
    } else if (flags & MF_POPUP) {
        HMENU popup = reinterpret_cast<HMENU>(idOrPopup);
        // The popup must already exist and must not be the menu itself. On failure nothing has
        // been added.
        if (!Find(popup) || popup == handle)
            return FALSE;
        item.popup = popup;
        item.id = kMissing;
        item.flags = MF_POPUP | (flags & kStateFlags);
    } else {
        item.id = static_cast<UINT>(idOrPopup);
        item.flags = flags & kStateFlags;
    }
    menu->items.push_back(std::move(item));
    return TRUE;
}

HMENU LoadMenuW(HINSTANCE, LPCWSTR name)
{
    const morvel::MenuTemplate* menu = morvel::MenuTemplates::Find(name);
    if (!menu) {
        // A name given as a string has no number to print and is traced as -1.
        TRACE_ERR_AT("LoadMenu", "no menu template %d\n", IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<UINT_PTR>(name)) : -1);
        return nullptr;
    }
    std::lock_guard lock(table().mutex);
    return Build(menu->items);
}

BOOL DestroyMenu(HMENU handle)
{
    std::lock_guard lock(table().mutex);
    if (!Find(handle))
        return FALSE;
    DestroyLocked(handle);
    return TRUE;
}

BOOL IsMenu(HMENU handle)
{
    std::lock_guard lock(table().mutex);
    return Find(handle) != nullptr;
}

int GetMenuItemCount(HMENU handle)
{
    std::lock_guard lock(table().mutex);
    Menu* menu = Find(handle);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

HMENU GetSubMenu(HMENU handle, int position)
{
    std::lock_guard lock(table().mutex);
    Menu* menu = Find(handle);
    if (!menu || position < 0 || position >= static_cast<int>(menu->items.size()))
        return nullptr;
    return menu->items[position].popup;
}

UINT GetMenuItemID(HMENU handle, int position)
{
    std::lock_guard lock(table().mutex);
    Menu* menu = Find(handle);
    if (!menu || position < 0 || position >= static_cast<int>(menu->items.size()))
        return kMissing;
    return menu->items[position].id;
}

int GetMenuStringW(HMENU handle, UINT item, LPWSTR buffer, int size, UINT flags)
{
    std::lock_guard lock(table().mutex);
    Located found = Locate(handle, item, flags);
    if (!found.item)
        return 0;
    const std::wstring& text = found.item->text;
    // With no buffer the full length comes back, otherwise the count copied. "Open" with a size of
    // 3 gives "Op" and returns 2; a size of 1 writes just the terminator.
    if (!buffer || size <= 0)
        return static_cast<int>(text.size());
    size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    std::wmemcpy(buffer, text.data(), count);
    buffer[count] = L'\0';
    return static_cast<int>(count);
}

UINT GetMenuState(HMENU handle, UINT item, UINT flags)
{
    std::lock_guard lock(table().mutex);
    Located found = Locate(handle, item, flags);
    if (!found.item)
        return kMissing;
    UINT state = found.item->flags;
    if (found.item->popup) {
        Menu* popup = Find(found.item->popup);
        // The count is capped at 255 to fit its byte. A plain popup with 3 items gives 0x300 |
        // MF_POPUP, which is 0x310; a popup that no longer exists counts as 0.
        state |= static_cast<UINT>(std::min<size_t>(popup ? popup->items.size() : 0, 0xFF)) << 8;
    }
    return state;
}

DWORD CheckMenuItem(HMENU handle, UINT item, UINT check)
{
    std::lock_guard lock(table().mutex);
    // `check` carries both the way to look the item up and the new state, so each use masks out
    // its own bits.
    Located found = Locate(handle, item, check & MF_BYPOSITION);
    if (!found.item)
        return kMissing;
    DWORD previous = found.item->flags & MF_CHECKED;
    found.item->flags = (found.item->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU handle, UINT item, UINT enable)
{
    std::lock_guard lock(table().mutex);
    Located found = Locate(handle, item, enable & MF_BYPOSITION);
    if (!found.item)
        return static_cast<BOOL>(kMissing);
    BOOL previous = static_cast<BOOL>(found.item->flags & (MF_GRAYED | MF_DISABLED));
    // MF_ENABLED is 0, so passing it clears both bits and sets neither.
    found.item->flags = (found.item->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

BOOL CheckMenuRadioItem(HMENU handle, UINT first, UINT last, UINT check, UINT flags)
{
    std::lock_guard lock(table().mutex);
    Located found = Locate(handle, check, flags);
    if (!found.item)
        return FALSE;
    // Working on the menu that holds the item keeps ids of the same range in other menus
    // untouched.
    Menu* menu = found.menu;
    // The range as positions in the menu that holds the checked item.
    auto inRange = [&](size_t position, const MenuItem& entry) {
        if (flags & MF_BYPOSITION)
            return position >= first && position <= last;
        return !entry.popup && !(entry.flags & MF_SEPARATOR) && entry.id >= first && entry.id <= last;
    };
    for (size_t position = 0; position < menu->items.size(); ++position) {
        MenuItem& entry = menu->items[position];
        if (!inRange(position, entry))
            continue;
        // Compared by address, so when two items share the id only the one Locate found is
        // checked. `check` has to lie within first..last, since items outside the range are
        // skipped before this test.
        if (&entry == found.item)
            entry.flags |= MF_CHECKED | MFT_RADIOCHECK;
        else
            entry.flags &= ~MF_CHECKED;
    }
    return TRUE;
}
