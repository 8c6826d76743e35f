// A daily log file beside the program: time-stamped lines in UTF-16LE, one file per local date
// ("log20240301.log"), and elapsed times of nested start/stop measurements. Meant for one thread.
#pragma once

#include "Win32.h"

#include <cstdint>

class CPrintLog {
public:
    // Logs into the program's folder.
    CPrintLog();
    // Logs into `folder`.
    explicit CPrintLog(const CString& folder);
    virtual ~CPrintLog();

    // Appends one line; the message is cut to fit its 1024-character buffer with CR LF.
    template <typename... Args>
    void Write(const wchar_t* format, const Args&... args)
    {
        WriteMessage(morvel::FormatString(format, args...));
    }

    // Kind 0 starts a measurement; kind 1 stops the newest one and logs its elapsed time.
    void Performance(int kind, const wchar_t* text);

    const CString& GetLogFolder() const { return m_strLogFolder; }

    // The file name and line prefix for a local time; the elapsed-time line.
    static CString LogFileName(const SYSTEMTIME& time);
    static CString LinePrefix(const SYSTEMTIME& time);
    static CString PerformanceLine(int64_t microseconds, const wchar_t* start, const wchar_t* stop);

private:
    void WriteMessage(const std::wstring& message);

    CArray<LARGE_INTEGER, const LARGE_INTEGER&> m_arrStartCounter;
    CStringArray m_arrStartMsg;
    CString m_strLogFolder;
};
