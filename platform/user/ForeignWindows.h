// Top-level windows of other processes of the user's session. FindWindow by title alone, and
// IsIconic, ShowWindow and SetForegroundWindow on what it returns, reach them through the link
// that the shell installs (shell/WindowHandOver.h); without one they stay out of reach.
//
// A foreign window has an odd handle, which no window of this process ever has.
#pragma once

#include "core/WinTypes.h"

#include <memory>
#include <optional>
#include <string>

namespace morvel {

class ForeignWindows {
public:
    virtual ~ForeignWindows() = default;

    // A handle for the first top-level window of another process titled `title` (compared
    // without case), or null.
    virtual HWND Find(const std::wstring& title) = 0;
    // Empty when the window or its process is gone.
    virtual std::optional<bool> IsIconic(HWND hwnd) = 0;
    virtual bool Show(HWND hwnd, int command) = 0;
    virtual bool BringToForeground(HWND hwnd) = 0;

    // The installed link, or null.
    static ForeignWindows* Current();
    // Installs a link for the rest of the process and returns the previous one.
    static std::unique_ptr<ForeignWindows> Install(std::unique_ptr<ForeignWindows> link);
};

inline bool IsForeignHandle(HWND hwnd)
{
    return (reinterpret_cast<UINT_PTR>(hwnd) & 1) != 0;
}

} // namespace morvel
