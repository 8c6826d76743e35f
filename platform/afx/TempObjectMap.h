// MFC's temporary wrappers: FromHandle hands out one wrapper per handle and thread, which
// never owns the handle. The wrappers live until DeleteTempMap (the idle loop calls it).
#pragma once

#include <memory>
#include <unordered_map>

namespace morvel::afx {

template <typename Wrapper, typename Handle>
class TempObjectMap {
public:
    static Wrapper* FromHandle(Handle handle)
    {
        if (!handle)
            return nullptr;
        auto& map = Map();
        auto& slot = map[handle];
        if (!slot) {
            slot = std::make_unique<Wrapper>();
            slot->AttachTemporary(handle);
        }
        return slot.get();
    }
    static void Clear() { Map().clear(); }
    static size_t Size() { return Map().size(); }

private:
    static std::unordered_map<Handle, std::unique_ptr<Wrapper>>& Map()
    {
        thread_local std::unordered_map<Handle, std::unique_ptr<Wrapper>> map;
        return map;
    }
};

} // namespace morvel::afx
