#include "controls/DialogTemplate.h"

#include "core/Trace.h"

#include <map>
#include <memory>
#include <mutex>

namespace morvel {

namespace {

struct Table {
    std::mutex mutex;
    // Nodes are never moved, so a found template stays valid while it is registered.
    std::map<int, std::unique_ptr<const DialogTemplate>> dialogs;
};

// Built on first use: registrations run during static initialisation of other units.
Table& table()
{
    static Table instance;
    return instance;
}

} // namespace

bool DialogTemplates::Register(DialogTemplate dialog)
{
    Table& t = table();
    std::lock_guard lock(t.mutex);
    int id = dialog.id;
    auto [it, inserted] = t.dialogs.try_emplace(id, nullptr);
    if (!inserted) {
        TRACE_ERR_AT("DialogTemplates::Register", "dialog template %d registered twice\n", id);
        return false;
    }
    it->second = std::make_unique<const DialogTemplate>(std::move(dialog));
    return true;
}

void DialogTemplates::Unregister(int id)
{
    Table& t = table();
    std::lock_guard lock(t.mutex);
    t.dialogs.erase(id);
}

const DialogTemplate* DialogTemplates::Find(int id)
{
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.dialogs.find(id);
    return it == t.dialogs.end() ? nullptr : it->second.get();
}

const DialogTemplate* DialogTemplates::Find(LPCWSTR name)
{
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;
    return Find(static_cast<int>(reinterpret_cast<UINT_PTR>(name)));
}

} // namespace morvel
