// Waits for a chooser's answer the way a modal dialog does: the owner is disabled and the
// thread keeps serving its messages meanwhile.
#pragma once

#include "core/WinTypes.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>

namespace morvel {

// Serves the thread's messages with `owner` disabled until `ready(waitMs)` holds; ready may wait
// that long for its answer.
void ServeModallyUntil(HWND owner, const std::function<bool(uint64_t waitMs)>& ready);

template <class T>
T WaitModally(HWND owner, std::future<T> answer)
{
    ServeModallyUntil(owner, [&answer](uint64_t waitMs) {
        return answer.wait_for(std::chrono::milliseconds(waitMs)) == std::future_status::ready;
    });
    return answer.get();
}

} // namespace morvel
