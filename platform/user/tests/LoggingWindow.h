// A window class that records every message it gets, with an optional per-test handler.
#pragma once

#include "user/User.h"

#include <functional>
#include <optional>
#include <vector>

namespace morvel {

struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class LoggingWindow {
public:
    static constexpr const wchar_t* kClass = L"LoggingWindow"; // CS_DBLCLKS
    static constexpr const wchar_t* kClassNoDoubleClicks = L"LoggingWindowNoDbl";

    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    static void Register();
    static HWND Create(DWORD style, int x, int y, int width, int height, HWND parent = nullptr, int id = 0,
                       const wchar_t* className = kClass);

    static std::vector<LoggedMessage>& Log();
    // The logged messages among `interesting`, in order, as (window, message) pairs.
    static std::vector<std::pair<HWND, UINT>> Filtered(std::initializer_list<UINT> interesting);
    static std::vector<LoggedMessage> Of(UINT message);
    static void SetHandler(Handler handler);
    static void Reset();
};

} // namespace morvel
