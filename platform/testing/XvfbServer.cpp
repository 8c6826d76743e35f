#include "testing/XvfbServer.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvel {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(30);

// Reads the display number Xvfb writes to `fd` once it accepts clients; -1 when it ends first or
// the timeout passes.
int ReadDisplayNumber(int fd)
{
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    std::string text;
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait { fd, POLLIN, 0 };
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0)
            return -1;
        char buffer[16];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return -1;
        text.append(buffer, static_cast<size_t>(got));
    }
    return std::atoi(text.c_str());
}

} // namespace

bool XvfbServer::ToolInstalled(const char* name)
{
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Xvfb chooses a free display number itself (-displayfd): test programs that start at the same
// moment never share one, which a check of the lock files beforehand cannot promise.
XvfbServer::XvfbServer(int width, int height)
{
    if (!ToolInstalled("Xvfb")) {
        m_problem = "Xvfb is not installed (scripts/packages.txt lists it)";
        return;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        m_problem = "could not start Xvfb";
        return;
    }
    const std::string fd = std::to_string(pipeFds[1]);
    char screen[32];
    std::snprintf(screen, sizeof screen, "%dx%dx24", width, height);
    m_pid = fork();
    if (m_pid == 0) {
        fcntl(pipeFds[1], F_SETFD, 0);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-br", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    const int number = m_pid > 0 ? ReadDisplayNumber(pipeFds[0]) : -1;
    close(pipeFds[0]);
    if (m_pid < 0) {
        m_problem = "could not start Xvfb";
        return;
    }
    if (number < 0) {
        m_problem = "Xvfb did not start";
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return;
    }
    char display[16];
    std::snprintf(display, sizeof display, ":%d", number);
    m_display = display;
}

XvfbServer::~XvfbServer()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
}

} // namespace morvel
