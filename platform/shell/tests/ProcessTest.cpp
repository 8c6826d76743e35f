// Starting programs by their path alone, and opening web addresses through the shell host.
#include "Win32.h"
#include "core/Utf.h"
#include "shell/Shell.h"
#include "shell/ShellHost.h"
#include "testing/TempFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace morvel {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so each works with an m_folder of its own.
// Programs are shell scripts written there, and they report back through their exit code or
// through files.
class ProcessTest : public ::testing::Test {
protected:
    // An executable file of the given text in the test's folder.
    fs::path Program(const std::string& name, const std::string& text, fs::perms perms = fs::perms::owner_all) const
    {
        const fs::path path = m_folder.folder() / name;
        // The stream is a temporary that closes at the end of this statement. The text is then on
        // disk and no writer is left, since Linux refuses to start a file that is still open for
        // writing.
        std::ofstream(path) << text;
        fs::permissions(path, perms);
        return path;
    }
    static std::string Read(const fs::path& path)
    {
        // A file that cannot be opened gives an empty string, so a report that was never written
        // shows up as a failed comparison.
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    struct Started {
        BOOL ok;
        DWORD error;
        DWORD exitCode;
    };
    // Starts and waits; the exit code of a started program.
    static Started Run(const fs::path& program, const wchar_t* folder, LPWSTR commandLine = nullptr)
    {
        STARTUPINFOW startup {};
        startup.cb = 68;
        PROCESS_INFORMATION info {};
        const std::wstring path = Utf8ToWide(program.string());
        // Cleared first, so an error found after the call was not left by an earlier one.
        SetLastError(0);
        const BOOL ok = CreateProcessW(path.c_str(), commandLine, nullptr, nullptr, FALSE, CREATE_NO_WINDOW | NORMAL_PRIORITY_CLASS,
            nullptr, folder, &startup, &info);
        // The error is read straight after the start, before the wait and the handle calls can
        // change it. The exit code stays 0 when nothing was started.
        Started result { ok, GetLastError(), 0 };
        if (ok) {
            // The exit code is final only once the process has ended; asked for earlier it would
            // be STILL_ACTIVE.
            EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
            EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &result.exitCode));
            CloseHandle(info.hThread);
            CloseHandle(info.hProcess);
        }
        return result;
    }

    // The tests use just its folder(); the file name given here plays no part.
    testing::TempFile m_folder { "unused" };
};

TEST_F(ProcessTest, RunsThePathItselfInTheWorkingFolderWithoutArguments)
{
    // The space checks that the working folder also arrives in one piece.
    const fs::path work = m_folder.folder() / "work folder";
    fs::create_directory(work);
    // A program named like the first word of the other: a command line split at the space
    // would start it instead.
    Program("card", "#!/bin/sh\ntouch \"$(dirname \"$0\")/wrong program ran\"\n");
    const fs::path report = m_folder.folder() / "report";
    // The script writes its working folder and its argument count, so a run in /tmp/t/work folder
    // leaves "/tmp/t/work folder|0|". Exit code 3 cannot be mistaken for the 0 that Run starts
    // with.
    const fs::path program = Program("card settings.sh",
        "#!/bin/sh\nprintf '%s|%s|' \"$(pwd)\" \"$#\" > '" + report.string() + "'\nexit 3\n");

    const Started run = Run(program, Utf8ToWide(work.string()).c_str());
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.exitCode, 3u);
    EXPECT_EQ(Read(report), work.string() + "|0|");
    EXPECT_FALSE(fs::exists(m_folder.folder() / "wrong program ran"));
}

TEST_F(ProcessTest, FailedStartsSayWhy)
{
    const fs::path notExecutable = Program("plain.txt", "#!/bin/sh\nexit 0\n", fs::perms::owner_read | fs::perms::owner_write);
    // A program of another system: no shell is tried on it.
    const fs::path foreign = Program("Card_Setting.exe", std::string("MZ\x90\0\3\0\0\0", 8) + "\nexit 0\n");
    // This script can run, so in the last two cases only the folder or the command line can cause
    // the failure.
    const fs::path good = Program("good.sh", "#!/bin/sh\nexit 0\n");
    // Held in a string because the parameter is a pointer to writable text, which a literal cannot
    // supply.
    std::wstring commandLine = L"good.sh --option";
    struct Case {
        const char* what;
        fs::path program;
        const wchar_t* folder;
        LPWSTR commandLine;
        DWORD error;
    } const cases[] = {
        { "missing program", m_folder.folder() / "missing", nullptr, nullptr, ERROR_FILE_NOT_FOUND },
        { "not executable", notExecutable, nullptr, nullptr, ERROR_ACCESS_DENIED },
        { "a folder", m_folder.folder(), nullptr, nullptr, ERROR_ACCESS_DENIED },
        { "foreign program", foreign, nullptr, nullptr, ERROR_BAD_EXE_FORMAT },
        { "missing working folder", good, L"/nonexistent/folder", nullptr, ERROR_PATH_NOT_FOUND },
        { "a command line", good, nullptr, commandLine.data(), ERROR_NOT_SUPPORTED },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Started run = Run(c.program, c.folder, c.commandLine);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.error, c.error);
    }
}

TEST_F(ProcessTest, ARunningProgramIsStillActive)
{
    // The script loops until this file exists, so the test decides when it ends and does not
    // depend on timing.
    const fs::path gate = m_folder.folder() / "gate";
    const fs::path program = Program("waits.sh", "#!/bin/sh\nwhile [ ! -e '" + gate.string() + "' ]; do sleep 0.01; done\nexit 7\n");
    STARTUPINFOW startup {};
    startup.cb = 68;
    PROCESS_INFORMATION info {};
    const std::wstring path = Utf8ToWide(program.string());
    ASSERT_TRUE(CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    DWORD code = 0;
    // The call succeeds for a running process too; STILL_ACTIVE in the code is what tells the two
    // states apart.
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    // A timeout of 0 only polls, so the test cannot hang here while the gate is closed.
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_TIMEOUT);
    // Opening the stream creates the file, which is all the script looks for.
    std::ofstream(gate) << "";
    // Waits on the thread handle this time: it has to signal the end of the program just as the
    // process handle does.
    EXPECT_EQ(WaitForSingleObject(info.hThread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 7u);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    EXPECT_FALSE(GetExitCodeProcess(info.hProcess, &code));
}

TEST(ShellExecute, OnlyWebAddressesReachTheHost)
{
    auto installed = std::make_unique<ScriptedShellHost>();
    // Install takes over ownership, so a plain pointer is kept to read the recorded addresses at
    // the end.
    ScriptedShellHost* host = installed.get();
    ShellHost::Install(std::move(installed));
    struct Case {
        const wchar_t* operation;
        const wchar_t* file;
        const wchar_t* parameters;
        bool opened;
    } const cases[] = {
        { nullptr, L"https://example.org/support/firmware", nullptr, true },
        { L"open", L"HTTP://example.org/a?b=c&d", L"", true },
        { L"open", L"file:///etc/passwd", nullptr, false },
        { nullptr, L"/usr/bin/xterm", nullptr, false },
        { nullptr, L"https://example.org/a b", nullptr, false },
        { nullptr, L"https://example.org/\n--help", nullptr, false },
        { nullptr, L"javascript:alert(1)", nullptr, false },
        { nullptr, L"https://", nullptr, false },
        { L"edit", L"https://example.org/", nullptr, false },
        { nullptr, L"https://example.org/", L"--new-window", false },
        { nullptr, nullptr, nullptr, false },
    };
    // Collects the accepted addresses in call order. The final comparison is exact, so a refused
    // address that still reached the host would fail it.
    std::vector<std::wstring> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.file ? c.file : L"(null)"));
        // ShellExecuteW returns a number dressed as a handle: above 32 means success, anything
        // else is an error code.
        const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, c.operation, c.file, c.parameters, nullptr, SW_SHOW));
        EXPECT_EQ(result > 32, c.opened);
        if (c.opened)
            expected.push_back(c.file);
        else
            EXPECT_EQ(result, SE_ERR_NOASSOC);
    }
    EXPECT_EQ(host->openedUrls(), expected);
    // Comes after the last use of host, which must not be read once another host is installed.
    ShellHost::Install(nullptr);
}

} // namespace
} // namespace morvel
