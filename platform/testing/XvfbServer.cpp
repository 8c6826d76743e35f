#include "testing/XvfbServer.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace morvel {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(30);

std::string SocketOf(int number)
{
    char path[64];
    std::snprintf(path, sizeof path, "/tmp/.X11-unix/X%d", number);
    return path;
}

bool DisplayTaken(int number)
{
    char lock[64];
    std::snprintf(lock, sizeof lock, "/tmp/.X%d-lock", number);
    return std::filesystem::exists(lock) || std::filesystem::exists(SocketOf(number));
}

} // namespace

bool XvfbServer::ToolInstalled(const char* name)
{
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

XvfbServer::XvfbServer(int width, int height)
{
    if (!ToolInstalled("Xvfb")) {
        m_problem = "Xvfb is not installed (scripts/packages.txt lists it)";
        return;
    }
    int number = 90 + static_cast<int>(getpid() % 300);
    while (DisplayTaken(number))
        ++number;
    char display[16];
    std::snprintf(display, sizeof display, ":%d", number);
    m_display = display;
    char screen[32];
    std::snprintf(screen, sizeof screen, "%dx%dx24", width, height);
    m_pid = fork();
    if (m_pid == 0) {
        execlp("Xvfb", "Xvfb", m_display.c_str(), "-screen", "0", screen, "-br", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    if (m_pid < 0) {
        m_problem = "could not start Xvfb";
        return;
    }
    const std::string socket = SocketOf(number);
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (!std::filesystem::exists(socket)) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid || std::chrono::steady_clock::now() > deadline) {
            m_problem = "Xvfb " + m_display + " did not start";
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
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
