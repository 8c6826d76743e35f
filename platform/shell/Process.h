// Starting a program: the CreateProcessW subset the player needs. The program is the path
// itself, started with no arguments and no shell, so nothing in the path can name another
// program or add options; it runs in the given working folder with the caller's environment.
// The process handle waits like a thread's (WaitForSingleObject) and gives the exit code.
#pragma once

#include "core/Synch.h"
#include "core/Thread.h"
#include "core/WinTypes.h"

#include <string>
#include <vector>

constexpr DWORD CREATE_NO_WINDOW = 0x08000000;
constexpr DWORD NORMAL_PRIORITY_CLASS = 0x00000020;
constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;

// Accepted and ignored but for its size: the started program has no window of ours.
struct STARTUPINFOW {
    DWORD cb;
    LPWSTR lpReserved;
    LPWSTR lpDesktop;
    LPWSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
using LPSTARTUPINFOW = STARTUPINFOW*;

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// `applicationName` is the program (an absolute path, or one relative to the caller's current
// folder); `commandLine` must be null: arguments and command lines are not taken, since a
// command line is what a path with spaces would be split by (ERROR_NOT_SUPPORTED). Null
// `currentDirectory` keeps the caller's. Environment blocks other than the caller's are not
// taken. On success both handles are set (the thread handle waits like the process); on
// failure FALSE with the last error of the start (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED,
// ERROR_BAD_EXE_FORMAT for a file that is no program here, ERROR_PATH_NOT_FOUND for a
// working folder that does not exist).
BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
    LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags, LPVOID environment,
    LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo, LPPROCESS_INFORMATION processInformation);

// STILL_ACTIVE while it runs; 128 + the signal number for a program a signal ended.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);

namespace morvel {

// Starts argv[0], looked up in PATH, with exactly these arguments and no shell, and does not
// wait; its end is collected in the background. False when it cannot be started.
bool StartDetached(const std::vector<std::string>& argv);

} // namespace morvel
