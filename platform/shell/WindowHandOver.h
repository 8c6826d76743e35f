// Hand-over between copies of the program in the user's session. A copy that serves answers on
// a Unix socket of its own, "morvel-windows-<uid>-<pid>" in $XDG_RUNTIME_DIR (beside the named
// mutexes' lock files; /tmp without it), mode 0600; both ends talk only to a peer of the same
// user (SO_PEERCRED). When the runtime folder's path is too long for a socket address, the
// sockets lie in "morvel-<uid>" under $TMPDIR or /tmp instead, a folder of mode 0700 that must
// belong to the user (see handover::SocketFolder). Through the socket another copy finds this
// one's top-level windows by title, asks whether one is minimised, and has it shown or brought
// to the foreground. No display server takes part, so it works headless too.
#pragma once

#include <memory>
#include <string>

namespace morvel {

class WindowHandOver {
public:
    // Installs the link to the other copies' windows (user/ForeignWindows.h) and serves this
    // process's top-level windows until the object goes. Call on the UI thread, whose message
    // loop then carries out the show and foreground requests; null when no socket can be made
    // (the link is installed all the same).
    static std::unique_ptr<WindowHandOver> Start();
    ~WindowHandOver();

    WindowHandOver(const WindowHandOver&) = delete;
    WindowHandOver& operator=(const WindowHandOver&) = delete;

    // This process's socket.
    const std::string& SocketPath() const;

    class Server;

private:
    explicit WindowHandOver(std::unique_ptr<Server> server);
    std::unique_ptr<Server> m_server;
};

// The link alone, for a process that only looks for other copies. Calls after the first do nothing.
void InstallForeignWindowLink();

} // namespace morvel
