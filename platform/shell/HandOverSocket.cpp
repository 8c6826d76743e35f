/*
 * Finds the sockets of the user's other running copies and exchanges one line with a copy over a
 * Unix stream socket. SocketFolder picks the folder, SocketName builds a name from user and pid,
 * and OtherCopies lists the names that match. Ask connects to one such path, checks the peer's
 * user, sends the request and reads up to the first newline. The hex functions turn arbitrary
 * bytes into text that fits in such a line.
 */
#include "shell/HandOverSocket.h"

#include "core/Trace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace morvel::handover {

namespace {

constexpr timeval kPatience { 1, 0 };

// The closing dash matters: without it user 100 would also match the names of user 1000.
std::string Prefix()
{
    return "morvel-windows-" + std::to_string(getuid()) + "-";
}

// Closes the descriptor when the scope ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE could end the
        // process. One send may take only part of the text, hence the loop.
        const ssize_t written = send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Whether a socket of any pid fits a socket address in the folder.
bool HoldsSocketNames(const std::string& folder)
{
    // The digits of 2147483647, the largest 32-bit pid. The comparison is strict to leave room for
    // the 0. With sun_path at 108 bytes and uid 1000 the prefix takes 20, so a folder of up to 76
    // bytes fits.
    constexpr size_t kLongestPid = 10;
    return folder.size() + 1 + Prefix().size() + kLongestPid < sizeof(sockaddr_un::sun_path);
}

// "morvel-<uid>" under the temporary folder, made 0700 when missing. Another user may have
// made it first (or a link in its place): it is used only when it is a folder, not a link, that
// this user owns and nobody else may enter.
std::optional<std::string> PrivateFolder()
{
    const char* temporary = std::getenv("TMPDIR");
    const std::string name = "/morvel-" + std::to_string(getuid());
    std::string folder = (temporary && *temporary == '/' ? temporary : "/tmp") + name;
    if (!HoldsSocketNames(folder))
        folder = "/tmp" + name;
    // An existing entry is no failure yet: the check below decides whether it can be used.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        TRACE_ERR_AT("handover::SocketFolder", "cannot make %s: %s\n", folder.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    // lstat looks at a link itself, where stat would follow it and report the folder behind. The
    // mode must be exactly 0700.
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 0777) != 0700) {
        TRACE_ERR_AT("handover::SocketFolder", "%s is not a folder of this user alone (mode 0700); no hand-over\n", folder.c_str());
        return std::nullopt;
    }
    return folder;
}

} // namespace

// Reads the environment anew on each call, and may create the private folder.
std::optional<std::string> SocketFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = runtime && *runtime == '/' ? runtime : "/tmp";
    return HoldsSocketNames(folder) ? folder : PrivateFolder();
}

std::string SocketName(pid_t pid)
{
    return Prefix() + std::to_string(pid);
}

std::vector<std::string> OtherCopies()
{
    std::vector<std::string> sockets;
    const auto found = SocketFolder();
    if (!found)
        return sockets;
    const std::string& folder = *found;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return sockets;
    const std::string prefix = Prefix();
    const std::string own = SocketName(getpid());
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        // Matches by name alone, so a socket left by a copy that has ended is listed too;
        // connecting to it in Ask then fails.
        if (name.starts_with(prefix) && name != own && name.size() > prefix.size())
            sockets.push_back(folder + "/" + std::string(name));
    }
    closedir(dir);
    return sockets;
}

// The kernel supplies these credentials, so the peer cannot state another user in its messages.
bool PeerIsSameUser(int fd)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer && peer.uid == getuid();
}

std::optional<std::string> Ask(const std::string& socketPath, const std::string& request)
{
    sockaddr_un address {};
    // The path and its 0 must both fit, or the copy below would run past the array.
    if (socketPath.size() >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);

    Descriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return std::nullopt;
    // Set before connecting, because the send limit also bounds connect. The limits hold for each
    // call, not for the whole exchange.
    setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
    setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
    if (connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return std::nullopt;
    // The user is checked before anything is written, so the request never reaches another user's
    // process.
    if (!PeerIsSameUser(fd.get()) || !WriteAll(fd.get(), request + "\n"))
        return std::nullopt;

    std::string answer;
    char buffer[256];
    for (;;) {
        const ssize_t got = recv(fd.get(), buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        // A time-out, an error and a close before the newline all count as no answer; a partial
        // line is dropped.
        if (got <= 0)
            return std::nullopt;
        answer.append(buffer, static_cast<size_t>(got));
        if (const size_t end = answer.find('\n'); end != std::string::npos)
            return answer.substr(0, end);
        // Bounds what a peer that never sends a newline can make this process store.
        if (answer.size() > 4096)
            return std::nullopt;
    }
}

std::string HexEncode(const std::string& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Unsigned, since a negative char would index outside the digits. Byte 195 becomes "c3": 195
    // >> 4 is 12, 195 & 15 is 3.
    for (unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

// Accepts just what HexEncode writes: capitals and odd lengths are refused, and an empty string
// decodes to an empty one.
std::optional<std::string> HexDecode(const std::string& hex)
{
    if (hex.size() % 2)
        return std::nullopt;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

} // namespace morvel::handover
