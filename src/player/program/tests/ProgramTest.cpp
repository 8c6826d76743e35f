// The program itself, headless, in a session of its own (runtime and settings folders): a second
// start hands over to the first and ends; two copies started at once leave one running.
#include "shell/HandOverSocket.h"
#include "shell/WindowHandOver.h"
#include "testing/PlatformTest.h"
#include "testing/TempFile.h"
#include "user/ForeignWindows.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(30);

class ProgramTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        std::filesystem::permissions(m_session.folder(), std::filesystem::perms::owner_all);
        for (const char* name : { "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME" }) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? value : "");
            setenv(name, m_session.folder().c_str(), 1);
        }
        morvel::InstallForeignWindowLink();
    }
    void TearDown() override
    {
        for (pid_t pid : m_running) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        for (const auto& [name, value] : m_saved)
            value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
        PlatformTest::TearDown();
    }

    pid_t Start()
    {
        std::string program = MORVEL_PLAYER;
        char* argv[] = { program.data(), nullptr };
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
        m_running.push_back(pid);
        return pid;
    }
    // The exit code, or -1 while it still runs when the time is up.
    int WaitForExit(pid_t pid, std::chrono::milliseconds patience = kPatience)
    {
        const auto deadline = Clock::now() + patience;
        int status = 0;
        do {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(m_running, pid);
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (Clock::now() < deadline);
        return -1;
    }
    static bool WaitFor(const std::function<bool()>& done)
    {
        const auto deadline = Clock::now() + kPatience;
        while (!done()) {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    static HWND FindPlayer() { return FindWindowW(nullptr, L"MORVEL Player"); }
    // A copy's loop has carried out every request made of it before, once it carries out one
    // made now: its window minimised.
    static bool CaughtUp(HWND player)
    {
        return ShowWindow(player, SW_MINIMIZE) && WaitFor([&] { return IsIconic(player) != FALSE; });
    }

    morvel::testing::TempFile m_session { "unused" };
    std::vector<std::pair<std::string, std::string>> m_saved;
    std::vector<pid_t> m_running;
};

TEST_F(ProgramTest, SecondStartRestoresTheFirstAndEnds)
{
    const pid_t first = Start();
    HWND player = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (player = FindPlayer()) != nullptr; })) << "the first copy's window never appeared";
    ASSERT_TRUE(morvel::IsForeignHandle(player));

    ASSERT_TRUE(ShowWindow(player, SW_MINIMIZE));
    ASSERT_TRUE(WaitFor([&] { return IsIconic(player) != FALSE; }));

    const pid_t second = Start();
    EXPECT_EQ(WaitForExit(second), 0);
    EXPECT_TRUE(WaitFor([&] { return !IsIconic(player); })) << "the first copy was not restored";
    EXPECT_TRUE(CaughtUp(player));
    EXPECT_EQ(WaitForExit(first, std::chrono::milliseconds(0)), -1) << "the first copy keeps running";
    EXPECT_EQ(morvel::handover::OtherCopies().size(), 1u) << "the second copy left its socket behind";
}

TEST_F(ProgramTest, CopiesStartedTogetherLeaveOneRunning)
{
    for (int round = 0; round < 3; ++round) {
        const pid_t a = Start();
        const pid_t b = Start();
        // One of them ends at once, successfully; the other keeps its window.
        int code = -1;
        const auto ended = [&] {
            for (pid_t pid : { a, b })
                if (code < 0)
                    code = WaitForExit(pid, std::chrono::milliseconds(0));
            return code >= 0;
        };
        ASSERT_TRUE(WaitFor(ended)) << "round " << round << ": both copies run";
        EXPECT_EQ(code, 0) << "round " << round;
        EXPECT_EQ(m_running.size(), 1u) << "round " << round;
        HWND player = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (player = FindPlayer()) != nullptr; })) << "round " << round;
        // Once the survivor has served whatever the race asked of it, it still runs.
        ASSERT_EQ(m_running.size(), 1u) << "round " << round;
        EXPECT_TRUE(player && CaughtUp(player)) << "round " << round;
        EXPECT_EQ(WaitForExit(m_running.front(), std::chrono::milliseconds(0)), -1) << "round " << round << ": the other copy ended too";
        for (pid_t pid : m_running) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        m_running.clear();
        // A copy killed leaves its socket; the next copy's look-up passes over it.
    }
}

// Without a screen to show its window on, the program says why and ends at once with a failure,
// as X programs do, instead of running where nobody sees it.
TEST_F(ProgramTest, WithoutAScreenItSaysWhyAndEnds)
{
    struct Case {
        const char* display;  // null: unset
        const char* backend;  // null: unset
        const char* says;
    };
    const Case cases[] = {
        { nullptr, nullptr, "MorvelPlayer: cannot open display: DISPLAY is not set" },
        { ":4093", nullptr, "MorvelPlayer: cannot open display \":4093\"" },
        { ":4093", "gtk", "MorvelPlayer: cannot open display \":4093\"" },
        { nullptr, "wayland", "MorvelPlayer: MORVEL_BACKEND names no backend of this build: \"wayland\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("DISPLAY=") + (c.display ? c.display : "(unset)") + " MORVEL_BACKEND=" + (c.backend ? c.backend : "(unset)"));
        std::vector<std::string> variables;
        for (char** entry = environ; *entry; ++entry) {
            const std::string variable = *entry;
            if (variable.rfind("DISPLAY=", 0) != 0 && variable.rfind("MORVEL_BACKEND=", 0) != 0)
                variables.push_back(variable);
        }
        if (c.display)
            variables.push_back(std::string("DISPLAY=") + c.display);
        if (c.backend)
            variables.push_back(std::string("MORVEL_BACKEND=") + c.backend);
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        const std::filesystem::path errors = m_session.folder() / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::string program = MORVEL_PLAYER;
        char* argv[] = { program.data(), nullptr };
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        m_running.push_back(pid);

        const int code = WaitForExit(pid);
        EXPECT_NE(code, -1) << "it kept running";
        EXPECT_NE(code, 0);
        std::ifstream file(errors);
        const std::string said((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

} // namespace
