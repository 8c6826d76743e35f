// Debug trace output. By default it is discarded unless MORVEL_TRACE is set in the
// environment (then it goes to standard error as UTF-8); tests install a sink to read it.
//
//   TRACE(_T("selected path = %s\n"), path);                 // message only
//   TRACE_AT("CFoo::Bar", _T("Load failed: %s\n"), name);      // "file (line) : <CFoo::Bar> " + message
//   TRACE_ERR_AT("CFoo::Bar", _T("fseek(%ld) fail\n"), pos);   // "file (line) : <CFoo::Bar>*ERR* " + message
#pragma once

#include "core/Format.h"
#include "core/Utf.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace morvel {

using TraceSink = std::function<void(std::wstring_view)>;

// Replaces the sink (an empty one restores the default) and returns the previous one.
TraceSink SetTraceSink(TraceSink sink);
void TraceWrite(std::wstring_view text);

// The prefix every located trace starts with.
std::wstring TracePrefix(const char* file, int line, const char* function, bool error);

template <typename... Args>
void Trace(const wchar_t* format, const Args&... args)
{
    TraceWrite(FormatString(format, args...));
}

template <typename... Args>
void Trace(const char* format, const Args&... args)
{
    TraceWrite(Utf8ToWide(FormatString(format, args...)));
}

template <typename Char, typename... Args>
void TraceAt(const char* file, int line, const char* function, bool error, const Char* format, const Args&... args)
{
    std::wstring text = TracePrefix(file, line, function, error);
    if constexpr (std::is_same_v<Char, wchar_t>)
        text += FormatString(format, args...);
    else
        text += Utf8ToWide(FormatString(format, args...));
    TraceWrite(text);
}

// Collects everything traced while it lives; restores the previous sink afterwards.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::wstring text() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::wstring m_text;
    TraceSink m_previous;
};

} // namespace morvel

#define TRACE(...) ::morvel::Trace(__VA_ARGS__)
#define TRACE0(...) ::morvel::Trace(__VA_ARGS__)
#define TRACE1(...) ::morvel::Trace(__VA_ARGS__)
#define TRACE2(...) ::morvel::Trace(__VA_ARGS__)
#define TRACE3(...) ::morvel::Trace(__VA_ARGS__)
#define TRACE_AT(function, ...) ::morvel::TraceAt(__FILE__, __LINE__, function, false, __VA_ARGS__)
#define TRACE_ERR_AT(function, ...) ::morvel::TraceAt(__FILE__, __LINE__, function, true, __VA_ARGS__)

inline void OutputDebugStringW(const wchar_t* text)
{
    if (text)
        ::morvel::TraceWrite(text);
}
inline void OutputDebugString(const wchar_t* text) { OutputDebugStringW(text); }
