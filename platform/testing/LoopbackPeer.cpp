/*
 * Runs a Python script as a child process and learns its port from the first line it prints. The
 * returned object holds the process id and the write end of the child's input; Stop, which the
 * destructor also calls, closes that input and kills the child if it has not left within five
 * seconds.
 */
#include "testing/LoopbackPeer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace morvel {

namespace {

constexpr const char* kPython = "/usr/bin/python3";

// True also means the child has been reaped, so its pid must not be used again.
bool WaitExited(int pid, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

bool PeersAvailable()
{
    return access(kPython, X_OK) == 0 && std::system("/usr/bin/python3 -c 'import pyftpdlib' 2>/dev/null") == 0;
}

std::unique_ptr<LoopbackPeer> LoopbackPeer::Start(const std::string& script, const std::vector<std::string>& args)
{
    const std::string path = std::string(MORVEL_PEERS_DIR) + "/" + script;
    int input[2];
    int output[2];
    // Close-on-exec keeps the child from holding the write end of its own input, which would hide
    // the end of input that Stop relies on. The copies made by dup2 stay open.
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
        return nullptr;
    // Built before the fork: the child of a threaded process only calls async-signal-safe code.
    std::vector<char*> argv { const_cast<char*>(kPython), const_cast<char*>(path.c_str()) };
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(input[0], 0);
        dup2(output[1], 1);
        execv(kPython, argv.data());
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    std::unique_ptr<LoopbackPeer> peer(new LoopbackPeer);
    peer->m_pid = pid;
    peer->m_stdin = input[1];

    // The first line is the port.
    std::string line;
    pollfd ready { output[0], POLLIN, 0 };
    // The line may arrive in pieces; the fifteen seconds apply to each wait, not to the whole.
    while (line.find('\n') == std::string::npos && poll(&ready, 1, 15000) > 0) {
        char buffer[64];
        const ssize_t n = read(output[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, static_cast<size_t>(n));
    }
    close(output[0]);
    // No output, an early exit and a line without a number all give zero here.
    peer->m_port = std::atoi(line.c_str());
    if (peer->m_port <= 0) {
        std::fprintf(stderr, "peer %s did not start\n", script.c_str());
        return nullptr;
    }
    return peer;
}

void LoopbackPeer::Stop()
{
    if (m_pid <= 0)
        return;
    close(m_stdin);
    m_stdin = -1;
    if (!WaitExited(m_pid, std::chrono::seconds(5))) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
}

LoopbackPeer::~LoopbackPeer()
{
    Stop();
}

} // namespace morvel
