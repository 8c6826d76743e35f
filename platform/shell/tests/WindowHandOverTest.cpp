// Hand-over between copies: a peer process serves its window, this one finds it by title and
// restores and raises it; the socket's own answers; sockets left by dead copies.
#include "shell/HandOverSocket.h"
#include "shell/WindowHandOver.h"
#include "testing/PlatformTest.h"
#include "core/Utf.h"
#include "testing/TempFile.h"
#include "user/ForeignWindows.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program. Handing it to the spawned peer lets the peer see
// the folders that the tests set.
extern char** environ;

namespace morvel {
namespace {

// Every test runs in a runtime folder of its own, so other tests' copies stay out of sight.
class WindowHandOverTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        const char* previous = std::getenv("XDG_RUNTIME_DIR");
        // An unset variable is remembered as an empty string, which TearDown turns back into
        // unset.
        m_previousRuntime = previous ? previous : "";
        setenv("XDG_RUNTIME_DIR", m_runtime.folder().string().c_str(), 1);
        InstallForeignWindowLink();
    }
    void TearDown() override
    {
        if (m_previousRuntime.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", m_previousRuntime.c_str(), 1);
        PlatformTest::TearDown();
    }

    // Starts the peer and waits for its "ready"; its pid, or -1.
    pid_t StartPeer(const std::string& title, bool minimised)
    {
        int out[2];
        if (pipe(out) != 0)
            return -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The peer's standard output becomes the pipe, and its copy of the reading end is closed.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string peer = MORVEL_HANDOVER_PEER;
        std::string how = minimised ? "minimised" : "normal";
        std::string name = title;
        // The argument array takes pointers to writable text, hence the local copies above.
        char* argv[] = { peer.data(), name.data(), how.data(), nullptr };
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, peer.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // Must happen before the read: while this process holds the writing end, a peer that dies
        // silently would never produce an end of file, and the read would wait for good.
        close(out[1]);
        // Zeroed, with one byte held back from the read, so the text is terminated whatever
        // arrives.
        char said[16] = {};
        // Blocks until the peer speaks or its end of the pipe closes, so no sleep is needed before
        // looking for its window.
        const ssize_t got = spawned == 0 ? read(out[0], said, sizeof said - 1) : -1;
        close(out[0]);
        return got > 0 && std::string(said).starts_with("ready") ? pid : -1;
    }

    // The peer's exit code, or -1 when it is still running after ten seconds (it is killed).
    static int WaitForExit(pid_t pid)
    {
        // The steady clock keeps the limit of 30 seconds unaffected by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            // WNOHANG returns 0 while the peer runs. A peer ended by a signal has no exit code and
            // also counts as -1.
            if (waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid, SIGKILL);
        // Collects the killed process, which would otherwise remain as a zombie.
        waitpid(pid, &status, 0);
        return -1;
    }

    std::string OwnSocket() const { return m_runtime.folder().string() + "/" + handover::SocketName(getpid()); }

    testing::TempFile m_runtime { "unused" };
    std::string m_previousRuntime;
};

TEST_F(WindowHandOverTest, SecondCopyRestoresAndRaisesTheMinimisedFirst)
{
    const std::string title = "Hand Over " + std::to_string(getpid());
    const pid_t peer = StartPeer(title, true);
    ASSERT_GT(peer, 0);

    const std::wstring wide = Utf8ToWide(title);
    EXPECT_EQ(FindWindowW(L"HandOverPeer", wide.c_str()), nullptr) << "a class name keeps the search in this process";
    const HWND first = FindWindowW(nullptr, wide.c_str());
    ASSERT_NE(first, nullptr);
    // The handle is marked as foreign, and IsWindow denies it because it names no window of this
    // process. Only the calls below pass it on to the peer.
    EXPECT_TRUE(IsForeignHandle(first));
    EXPECT_FALSE(IsWindow(first));
    // "Hand Over " has ten characters, so the rest is the process number. The second look-up must
    // also return the very same handle.
    EXPECT_EQ(FindWindowW(nullptr, (L"hand over " + wide.substr(10)).c_str()), first) << "titles compare without case";
    EXPECT_TRUE(IsIconic(first));
    EXPECT_TRUE(ShowWindow(first, SW_RESTORE));
    EXPECT_TRUE(SetForegroundWindow(first));
    // The peer judges for itself whether both requests arrived, and reports it as exit code 0.
    EXPECT_EQ(WaitForExit(peer), 0) << "the peer was not restored and raised";

    // Its process is gone: every request about the window fails quietly.
    EXPECT_FALSE(IsIconic(first));
    EXPECT_FALSE(ShowWindow(first, SW_RESTORE));
    EXPECT_FALSE(SetForegroundWindow(first));
}

TEST_F(WindowHandOverTest, NoCopyOrAnUnknownTitleFindsNothing)
{
    EXPECT_EQ(FindWindowW(nullptr, L"No Such Window"), nullptr);
    // A handle that no look-up gave out.
    const HWND invented = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x1001));
    EXPECT_FALSE(IsIconic(invented));
    EXPECT_FALSE(ShowWindow(invented, SW_RESTORE));
    EXPECT_FALSE(SetForegroundWindow(invented));
}

TEST_F(WindowHandOverTest, DeadCopiesAndStrayFilesArePassedOver)
{
    // A socket whose process is gone, and a plain file under a copy's name.
    const std::string stale = m_runtime.folder().string() + "/" + handover::SocketName(999999);
    // bind creates the socket's file and close leaves it there, which is just what a copy that
    // died leaves behind. Nothing ever listens on it, so connecting is refused.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", stale.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
    std::ofstream(m_runtime.folder().string() + "/" + handover::SocketName(999998)) << "FIND\n";

    // Both entries are listed by name alone, without asking whether anyone answers. The search
    // must then step over them and still return.
    EXPECT_EQ(handover::OtherCopies().size(), 2u);
    EXPECT_EQ(FindWindowW(nullptr, L"Anything"), nullptr);
}

TEST_F(WindowHandOverTest, ServerAnswersForItsTopLevelWindowsOnly)
{
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = L"HandOverServed";
    RegisterClassW(&windowClass);
    const HWND top = CreateWindowExW(0, L"HandOverServed", L"Served \u00e9", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    const HWND child = CreateWindowExW(0, L"HandOverServed", L"Child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
    ASSERT_TRUE(top && child);

    const auto handOver = WindowHandOver::Start();
    ASSERT_TRUE(handOver);
    EXPECT_EQ(handOver->SocketPath(), OwnSocket());
    struct stat info {};
    ASSERT_EQ(stat(OwnSocket().c_str(), &info), 0);
    // Only the owner may read and write the socket, which on Linux decides who can connect.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(handover::OtherCopies().empty()) << "a copy never finds itself";

    // The "(none)" marks a request that got no answer at all, as distinct from the "0" and "-"
    // that the server sends.
    const auto ask = [&](const std::string& request) { return handover::Ask(OwnSocket(), request).value_or("(none)"); };
    // Handles travel as decimal text.
    const std::string topHandle = std::to_string(reinterpret_cast<UINT_PTR>(top));
    const std::string childHandle = std::to_string(reinterpret_cast<UINT_PTR>(child));
    // FIND takes a title as hex digits in UTF-8 and answers with a handle, or 0 for no match, an
    // empty title or bad digits. ICONIC answers 0 or 1. A "-" is a refusal: a child window,
    // trailing letters after the number, a show command that is not accepted, an unknown word.
    // SW_RESTORE is 9, so the SHOW for the child is refused because of the window, not the
    // command.
    const struct {
        std::string request;
        std::string answer;
    } cases[] = {
        { "FIND " + handover::HexEncode("served \xc3\xa9"), topHandle },
        { "FIND " + handover::HexEncode("Child"), "0" },
        { "FIND ", "0" },
        { "FIND zz", "0" },
        { "ICONIC " + topHandle, "0" },
        { "ICONIC " + childHandle, "-" },
        { "ICONIC 12abc", "-" },
        { "SHOW " + topHandle + " 99", "-" },
        { "SHOW " + childHandle + " 9", "-" },
        { "FOREGROUND 0", "-" },
        { "CLOSE " + topHandle, "-" },
        { "", "-" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ask(c.request), c.answer) << c.request;

    // Changes arrive as posted messages and are carried out by this thread's message loop.
    EXPECT_EQ(ask("SHOW " + topHandle + " " + std::to_string(SW_MINIMIZE)), "1");
    PumpUntilIdle();
    EXPECT_TRUE(IsIconic(top));
    EXPECT_EQ(ask("ICONIC " + topHandle), "1");
    EXPECT_EQ(ask("SHOW " + topHandle + " " + std::to_string(SW_RESTORE)), "1");
    PumpUntilIdle();
    EXPECT_FALSE(IsIconic(top));
    // Destroying the parent takes the child with it.
    DestroyWindow(top);
}

// Sets an environment variable for the scope, then puts back what was there.
class ScopedEnvironment {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the tests pass
    // literals.
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name)
    {
        const char* previous = std::getenv(name);
        // Copied before setenv, which may invalidate the text getenv returned. The optional keeps
        // a variable that was unset apart from one that was empty.
        m_previous = previous ? std::optional<std::string>(previous) : std::nullopt;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (m_previous)
            setenv(m_name, m_previous->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_previous;
};

// For user 1000 this is "morvel-1000", so users who share a temporary folder do not meet in it.
std::string PrivateFolderName() { return "morvel-" + std::to_string(getuid()); }

TEST_F(WindowHandOverTest, ARuntimeFolderTooLongForASocketGivesWayToAPrivateFolder)
{
    // A name of 120 bytes alone leaves no room in a socket address.
    const std::filesystem::path runtime = m_runtime.folder() / std::string(120, 'r');
    std::filesystem::create_directories(runtime);
    ASSERT_GT(runtime.string().size(), sizeof(sockaddr_un::sun_path));
    // Laid over the value from SetUp and put back at the end of the scope, before TearDown
    // restores the one from outside.
    const ScopedEnvironment longRuntime("XDG_RUNTIME_DIR", runtime.string());
    // Keeps the private folder inside the test's own folder, and the peer inherits the same value.
    const ScopedEnvironment temporary("TMPDIR", m_runtime.folder().string());

    const std::string title = "Long Runtime " + std::to_string(getpid());
    const pid_t peer = StartPeer(title, true);
    ASSERT_GT(peer, 0) << "the peer could not serve";
    const std::string privateFolder = (m_runtime.folder() / PrivateFolderName()).string();
    struct stat info {};
    // lstat does not follow links, so a link to a folder would not pass as one.
    ASSERT_EQ(lstat(privateFolder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // An exact comparison: the peer's socket is in the private folder and nothing else is found
    // there.
    EXPECT_EQ(handover::OtherCopies(), std::vector<std::string> { privateFolder + "/" + handover::SocketName(peer) });

    const HWND first = FindWindowW(nullptr, Utf8ToWide(title).c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ShowWindow(first, SW_RESTORE));
    EXPECT_TRUE(SetForegroundWindow(first));
    EXPECT_EQ(WaitForExit(peer), 0) << "the peer was not restored and raised";

    const auto handOver = WindowHandOver::Start();
    ASSERT_TRUE(handOver);
    // This process, started after the peer, has to settle on the same folder, or the two could not
    // find each other.
    EXPECT_EQ(handOver->SocketPath(), privateFolder + "/" + handover::SocketName(getpid()));
}

TEST_F(WindowHandOverTest, APrivateFolderNotOfThisUserAloneIsNotUsed)
{
    const std::filesystem::path runtime = m_runtime.folder() / std::string(120, 'r');
    std::filesystem::create_directories(runtime);
    const ScopedEnvironment longRuntime("XDG_RUNTIME_DIR", runtime.string());
    // Each row puts one unsuitable thing where the private folder belongs. The runtime folder is
    // too long here as well, so no other place is left for the socket.
    const struct {
        const char* name;
        // Puts something at `path` in the private folder's place; false when this user cannot.
        bool (*make)(const std::string& path);
    } cases[] = {
        { "open to others", [](const std::string& path) { return mkdir(path.c_str(), 0700) == 0 && chmod(path.c_str(), 0755) == 0; } },
        { "a link to a private folder", [](const std::string& path) {
             // The target would be acceptable by itself, with mode 0700 and this user as owner, so
             // only the link can be the reason for refusal.
             return mkdir((path + "-target").c_str(), 0700) == 0 && symlink((path + "-target").c_str(), path.c_str()) == 0;
         } },
        { "a file", [](const std::string& path) { return static_cast<bool>(std::ofstream(path) << "x"); } },
        // Only the superuser can give a folder away.
        { "another user's", [](const std::string& path) { return mkdir(path.c_str(), 0700) == 0 && chown(path.c_str(), 65534, 65534) == 0; } },
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, t0, t1 and so on, so that what one case made cannot get in
        // the way of the next.
        const std::filesystem::path base = m_runtime.folder() / ("t" + std::to_string(index++));
        std::filesystem::create_directories(base);
        const std::string path = (base / PrivateFolderName()).string();
        // Left out when this user cannot set the case up, as with chown for anyone but the
        // superuser.
        if (!c.make(path))
            continue;
        const ScopedEnvironment temporary("TMPDIR", base.string());
        struct stat before {};
        lstat(path.c_str(), &before);
        EXPECT_EQ(WindowHandOver::Start(), nullptr);
        EXPECT_TRUE(handover::OtherCopies().empty());
        struct stat after {};
        lstat(path.c_str(), &after);
        // The mode includes the file type, so this also notices a link or file replaced by a
        // folder. What was found must be left alone, not repaired.
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
    }
    // Looked for once, after the loop: the refusal must leave a trace for whoever wonders why
    // copies do not meet.
    EXPECT_NE(traceText().find(L"no hand-over"), std::wstring::npos);
}

TEST(HandOverHex, RoundTripsAndRejectsBadDigits)
{
    // Each byte becomes two lower-case digits: A is 41, the newline 0a. The byte ff checks that a
    // negative char is not widened to more digits.
    EXPECT_EQ(handover::HexEncode("A\n\xff"), "410aff");
    EXPECT_EQ(handover::HexDecode("410aff"), std::optional<std::string>("A\n\xff"));
    // Three digits do not make whole bytes, so the result is nothing at all and not the A that the
    // first two would give.
    EXPECT_EQ(handover::HexDecode("41F"), std::nullopt);
    EXPECT_EQ(handover::HexDecode("4G"), std::nullopt);
}

} // namespace
} // namespace morvel
