// Real network peers for tests: a helper script of peers/ run as a child process that serves
// on a free port of 127.0.0.1 and prints that port first. The peer ends when its standard
// input closes, so it never outlives the test, even one that crashes.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace morvel {

class LoopbackPeer {
public:
    // `script` names a file of platform/testing/peers ("ftp_peer.py"). Null when it cannot
    // start (the reason goes to standard error).
    static std::unique_ptr<LoopbackPeer> Start(const std::string& script, const std::vector<std::string>& args);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int port() const { return m_port; }
    // Ends the peer now, as a dropped server would.
    void Stop();

private:
    LoopbackPeer() = default;
    int m_pid { -1 };
    int m_stdin { -1 };
    int m_port { 0 };
};

// Whether the Python interpreter and the FTP library that the peers need are installed.
bool PeersAvailable();

} // namespace morvel
