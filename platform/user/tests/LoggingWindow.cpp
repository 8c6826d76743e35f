/*
 * Records each message that reaches a window of its two classes and lets a test answer some of
 * them itself. The window procedure, the log and the handler are shared by all such windows in the
 * process, so what one test leaves behind is seen by the next until Reset() clears both.
 */
#include "LoggingWindow.h"

#include <algorithm>

namespace morvel {

namespace {

LoggingWindow::Handler& TheHandler()
{
    static LoggingWindow::Handler handler;
    return handler;
}

LRESULT LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logged before the handler runs, so messages that the handler causes come after the one that
    // caused them.
    LoggingWindow::Log().push_back({ hwnd, message, wParam, lParam });
    // A handler's value, even 0, is the final answer; nullopt passes the message on to the default
    // procedure.
    if (TheHandler())
        if (auto result = TheHandler()(hwnd, message, wParam, lParam))
            return *result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

void LoggingWindow::Register()
{
    static const bool registered = [] {
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = LoggingProc;
        // Gives each window room for DWLP_USER, which lies in the extra bytes.
        wc.cbWndExtra = DLGWINDOWEXTRA;
        wc.lpszClassName = kClass;
        RegisterClassExW(&wc);
        wc.style = 0;
        wc.lpszClassName = kClassNoDoubleClicks;
        RegisterClassExW(&wc);
        return true;
    }();
    (void)registered;
}

HWND LoggingWindow::Create(DWORD style, int x, int y, int width, int height, HWND parent, int id, const wchar_t* className)
{
    Register();
    // For a WS_CHILD window the menu argument carries the child's id.
    return CreateWindowExW(0, className, L"", style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

std::vector<LoggedMessage>& LoggingWindow::Log()
{
    static std::vector<LoggedMessage> log;
    return log;
}

std::vector<std::pair<HWND, UINT>> LoggingWindow::Filtered(std::initializer_list<UINT> interesting)
{
    std::vector<std::pair<HWND, UINT>> result;
    for (const LoggedMessage& m : Log())
        if (std::find(interesting.begin(), interesting.end(), m.message) != interesting.end())
            result.emplace_back(m.hwnd, m.message);
    return result;
}

std::vector<LoggedMessage> LoggingWindow::Of(UINT message)
{
    std::vector<LoggedMessage> result;
    for (const LoggedMessage& m : Log())
        if (m.message == message)
            result.push_back(m);
    return result;
}

void LoggingWindow::SetHandler(Handler handler)
{
    TheHandler() = std::move(handler);
}

void LoggingWindow::Reset()
{
    Log().clear();
    TheHandler() = nullptr;
}

} // namespace morvel
