/*
 * Keeps registered menu templates in one mutex-guarded map that is created on first use, so
 * registration from static initialisers works in any order. Find returns a plain pointer after
 * releasing the lock, so callers must not use it once that id is unregistered.
 */
#include "controls/MenuTemplate.h"

#include "core/Trace.h"

#include <map>
#include <memory>
#include <mutex>

namespace morvel {

namespace {

struct Table {
    std::mutex mutex;
    // Nodes are never moved, so a found template stays valid while it is registered.
    std::map<int, std::unique_ptr<const MenuTemplate>> menus;
};

Table& table()
{
    static Table instance;
    return instance;
}

} // namespace

bool MenuTemplates::Register(MenuTemplate menu)
{
    Table& t = table();
    std::lock_guard lock(t.mutex);
    int id = menu.id;
    // Claims the id first, so a duplicate is found before the menu is moved from.
    auto [it, inserted] = t.menus.try_emplace(id, nullptr);
    if (!inserted) {
        TRACE_ERR_AT("MenuTemplates::Register", "menu template %d registered twice\n", id);
        return false;
    }
    it->second = std::make_unique<const MenuTemplate>(std::move(menu));
    return true;
}

void MenuTemplates::Unregister(int id)
{
    Table& t = table();
    std::lock_guard lock(t.mutex);
    t.menus.erase(id);
}

const MenuTemplate* MenuTemplates::Find(int id)
{
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.menus.find(id);
    return it == t.menus.end() ? nullptr : it->second.get();
}

const MenuTemplate* MenuTemplates::Find(LPCWSTR name)
{
    // For an integer name the pointer value is the id itself: MAKEINTRESOURCEW(300) looks up 300.
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;
    return Find(static_cast<int>(reinterpret_cast<UINT_PTR>(name)));
}

} // namespace morvel
