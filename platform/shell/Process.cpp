/*
 * Starts programs with posix_spawn and collects their ends. CreateProcessW runs one path without
 * arguments and returns handles, while StartDetached takes an argument list, searches PATH and
 * returns only success or failure. Both give the child to a Process object, whose reaper thread
 * blocks in waitpid and then publishes the exit code under WaitLock(). GetExitCodeProcess and
 * waits on the handles see that shared state.
 */
#include "shell/Process.h"

#include "core/KernelObject.h"
#include "core/LastError.h"
#include "core/Path.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace morvel {

namespace {

// A started program. A reaper thread holds a reference until the program ends, so the exit
// status is always collected (no zombie) whether or not a handle is still open.
class Process : public KernelObject {
public:
    explicit Process(pid_t pid) : m_pid(pid) { }

    bool isWaitable() const override { return true; }
    // Takes no lock itself, so the caller must hold WaitLock(), which guards m_finished.
    bool isSignalled() const override { return m_finished; }

    pid_t pid() const { return m_pid; }
    DWORD exitCode() const
    {
        std::lock_guard lock(WaitLock());
        return m_finished ? m_exitCode : STILL_ACTIVE;
    }

    static void Reap(const std::shared_ptr<Process>& self)
    {
        // The lambda copies the shared_ptr, which keeps the object alive after the last handle
        // closes. Nobody joins the thread, hence the detach. Call this once per child, since a pid
        // can be collected only once.
        std::thread([self] {
            int status = 0;
            pid_t done = -1;
            // A signal handled by this thread can interrupt waitpid before the child has ended, so
            // EINTR means wait again.
            do
                done = waitpid(self->m_pid, &status, 0);
            while (done < 0 && errno == EINTR);
            // A normal exit with status 3 gives 3, and an end by signal 9 gives 128 + 9 = 137. If
            // waitpid itself fails, the code stays 0.
            DWORD code = 0;
            if (done == self->m_pid && WIFEXITED(status))
                code = static_cast<DWORD>(WEXITSTATUS(status));
            else if (done == self->m_pid && WIFSIGNALED(status))
                code = 128u + static_cast<DWORD>(WTERMSIG(status));
            // Code and flag change under one lock, so a reader that finds the process finished
            // also finds its final code. Waiters are told only after both are set.
            std::lock_guard lock(WaitLock());
            self->m_exitCode = code;
            self->m_finished = true;
            SignalChangedLocked();
        }).detach();
    }

private:
    pid_t m_pid;
    DWORD m_exitCode { 0 }; // guarded by WaitLock()
    bool m_finished { false }; // guarded by WaitLock()
};

// Releases the spawn attributes on every path out.
struct SpawnActions {
    posix_spawn_file_actions_t actions {};
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    // A copy would destroy the same actions twice.
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
};

// Follows symbolic links; a path that cannot be examined counts as no folder.
bool IsFolder(const std::string& native)
{
    struct stat st {};
    return stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

bool StartDetached(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return false;
    // The spawn call wants writable char pointers, so they point into copies. The copies must not
    // be resized or changed once their addresses are taken.
    std::vector<std::string> copies = argv;
    std::vector<char*> pointers;
    for (std::string& argument : copies)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    SpawnActions spawn;
    posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, pointers[0], &spawn.actions, nullptr, pointers.data(), environ) != 0)
        return false;
    // No handle is opened here: the reaper holds the only lasting reference, and the object goes
    // when the program ends.
    Process::Reap(std::make_shared<Process>(pid));
    return true;
}

} // namespace morvel

using namespace morvel;

BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
    DWORD, LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW, LPPROCESS_INFORMATION processInformation)
{
    if (!applicationName || !*applicationName || !processInformation)
        return FailWith(ERROR_INVALID_PARAMETER);
    if (commandLine || environment)
        return FailWith(ERROR_NOT_SUPPORTED);
    const std::string program = NativePath(applicationName);
    // Only a folder is refused here; a missing program passes this test and is reported by
    // posix_spawn.
    if (IsFolder(program))
        return FailWith(ERROR_ACCESS_DENIED);

    SpawnActions spawn;
    // The program reads nothing of ours: its input is empty.
    posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (currentDirectory && *currentDirectory) {
        const std::string folder = NativePath(currentDirectory);
        // Checked up front so that a bad working folder gets its own error, distinct from that of
        // a program that cannot be started.
        if (!IsFolder(folder))
            return FailWith(ERROR_PATH_NOT_FOUND);
        posix_spawn_file_actions_addchdir_np(&spawn.actions, folder.c_str());
    }
    std::string argument0 = program;
    char* argv[] = { argument0.data(), nullptr };
    pid_t pid = -1;
    // posix_spawn, not posix_spawnp: no search of PATH and no shell for a file without a
    // program header; the start's own error comes back here.
    const int error = posix_spawn(&pid, program.c_str(), &spawn.actions, nullptr, argv, environ);
    if (error != 0)
        return FailWithErrno(error);

    auto process = std::make_shared<Process>(pid);
    Process::Reap(process);
    // Two handles to one object: each is closed separately, and both become signalled when the
    // program ends.
    processInformation->hProcess = OpenHandle(process);
    processInformation->hThread = OpenHandle(process);
    processInformation->dwProcessId = static_cast<DWORD>(pid);
    processInformation->dwThreadId = static_cast<DWORD>(pid);
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode)
{
    auto object = LookupHandleAs<Process>(process);
    if (!object || !exitCode)
        return FailWith(ERROR_INVALID_HANDLE);
    *exitCode = object->exitCode();
    return TRUE;
}
