// The socket side of the hand-over between copies: where the sockets lie, one request and its
// answer, and the peer check. One line each way: a request word with its arguments, and the
// answer.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace morvel::handover {

// The folder of the sockets: $XDG_RUNTIME_DIR (/tmp without it), or, when its path leaves no
// room for a socket's name in a socket address, "morvel-<uid>" of this user alone under
// $TMPDIR or /tmp. Empty when that folder is not this user's alone (traced).
std::optional<std::string> SocketFolder();
std::string SocketName(pid_t pid);
// The sockets of the user's other copies, by path.
std::vector<std::string> OtherCopies();

// Sends one request line and returns the answer line; empty when the peer is gone, silent for
// a second, or not of this user.
std::optional<std::string> Ask(const std::string& socketPath, const std::string& request);

// True when the connected peer runs as this process's user.
bool PeerIsSameUser(int fd);

// Titles travel as the hex of their UTF-8 bytes, so no text can break the line format.
std::string HexEncode(const std::string& bytes);
std::optional<std::string> HexDecode(const std::string& hex);

} // namespace morvel::handover
