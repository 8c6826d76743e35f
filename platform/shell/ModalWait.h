// Waits for a chooser's answer the way a modal dialog does: the owner is disabled and the
// thread keeps serving its messages meanwhile.
#pragma once

#include "core/WinTypes.h"

#include <future>
#include <optional>
#include <string>

namespace morvel {

std::optional<std::wstring> WaitModally(HWND owner, std::future<std::optional<std::wstring>> answer);

} // namespace morvel
