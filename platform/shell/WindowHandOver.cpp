/*
 * Lets copies of the program reach each other's windows over Unix sockets, with a client half and
 * a server half. SocketLink sends one text line per question and turns a remote window into a
 * local odd handle; Server reads such a line on its own thread and answers with one line.
 * Questions are answered on that thread, while changes travel as posted messages to the relay
 * window and run when the UI thread dispatches them. Start installs the client half before trying
 * the server half, so a copy that cannot serve can still look for others.
 */
#include "shell/WindowHandOver.h"

#include "core/Trace.h"
#include "core/Utf.h"
#include "shell/HandOverSocket.h"
#include "user/ForeignWindows.h"
#include "user/WinUser.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <sstream>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace morvel {

namespace {

// Requests that change a window run on the UI thread: the server posts them to a hidden window
// of that thread, whose procedure carries them out.
constexpr UINT kRelayShow = WM_APP + 1;
constexpr UINT kRelayForeground = WM_APP + 2;
constexpr wchar_t kRelayClass[] = L"MorvelHandOverRelay";

// wParam carries the target window and, for kRelayShow, lParam the show command. The procedure
// runs on the thread that created the relay, so that thread has to dispatch messages or the
// requests stay queued.
LRESULT CALLBACK RelayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kRelayShow:
        ShowWindow(reinterpret_cast<HWND>(wParam), static_cast<int>(lParam));
        return 0;
    case kRelayForeground:
        SetForegroundWindow(reinterpret_cast<HWND>(wParam));
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Accepts a whole unsigned decimal number and nothing else. Empty text, a sign, a blank, an
// overflow or a tail as in "12x" gives none, because from_chars must succeed and also stop exactly
// at the end.
std::optional<UINT_PTR> ParseNumber(std::string_view text)
{
    UINT_PTR value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The other copies' windows as this process sees them: odd handles, each naming a socket and
// the window's handle in that copy.
class SocketLink : public ForeignWindows {
public:
    HWND Find(const std::wstring& title) override
    {
        // Hex keeps a title with blanks or line breaks a single word, which the server's splitting
        // at white space and newline depends on.
        const std::string request = "FIND " + handover::HexEncode(WideToUtf8(title));
        for (const std::string& socket : handover::OtherCopies()) {
            const auto answer = handover::Ask(socket, request);
            const auto remote = answer ? ParseNumber(*answer) : std::nullopt;
            // A copy that does not answer, answers with something other than a number, or reports
            // 0 is passed over, and the next one is asked. The first match wins.
            if (remote && *remote)
                return Remember(socket, *remote);
        }
        return nullptr;
    }

    std::optional<bool> IsIconic(HWND hwnd) override
    {
        const auto answer = AskAbout(hwnd, "ICONIC");
        // A "-" or a missing answer is kept apart from "0", so the caller can tell an unknown
        // state from a window that is not minimised.
        if (answer == "1" || answer == "0")
            return *answer == "1";
        return std::nullopt;
    }

    // True means the other copy queued the request, not that the window has changed yet. A
    // negative command is refused there, as its number parser takes no sign.
    bool Show(HWND hwnd, int command) override { return AskAbout(hwnd, "SHOW", std::to_string(command)) == "1"; }
    bool BringToForeground(HWND hwnd) override { return AskAbout(hwnd, "FOREGROUND") == "1"; }

private:
    struct Remote {
        std::string socket;
        UINT_PTR handle;
    };

    HWND Remember(const std::string& socket, UINT_PTR handle)
    {
        std::lock_guard lock(m_mutex);
        // Reusing the entry gives the same remote window the same HWND on each find, so handles
        // can be compared. Entries are not removed, which keeps the indexes inside earlier handles
        // valid.
        for (size_t i = 0; i < m_remotes.size(); ++i)
            if (m_remotes[i].socket == socket && m_remotes[i].handle == handle)
                return HandleOf(i);
        m_remotes.push_back({ socket, handle });
        return HandleOf(m_remotes.size() - 1);
    }

    // Index 0 becomes 5 and index 1 becomes 9: the position plus one, shifted by two, with the
    // lowest bit set. AskAbout reverses this, 9 >> 2 being 2 and less one giving index 1.
    static HWND HandleOf(size_t index) { return reinterpret_cast<HWND>(static_cast<UINT_PTR>((index + 1) << 2 | 1)); }

    // "<word> <handle in its copy>[ <argument>]"
    std::optional<std::string> AskAbout(HWND hwnd, const char* word, const std::string& argument = {})
    {
        Remote remote;
        {
            // The entry is copied out under the lock and the lock released before the socket is
            // used, so a slow peer does not hold up other threads.
            std::lock_guard lock(m_mutex);
            const UINT_PTR value = reinterpret_cast<UINT_PTR>(hwnd);
            const size_t index = (value >> 2) - 1;
            // Below 4 the shifted value is zero and the index wraps round, hence the separate test
            // before the entry is read.
            if (!IsForeignHandle(hwnd) || value < 4 || index >= m_remotes.size())
                return std::nullopt;
            remote = m_remotes[index];
        }
        std::ostringstream request;
        request << word << ' ' << remote.handle;
        if (!argument.empty())
            request << ' ' << argument;
        return handover::Ask(remote.socket, request.str());
    }

    std::mutex m_mutex;
    std::vector<Remote> m_remotes;
};

} // namespace

// Accepts one connection at a time on its own thread and answers its one request. Look-ups are
// answered there (the window table is safe from any thread); changes are posted to the relay.
class WindowHandOver::Server {
public:
    static std::unique_ptr<Server> Open()
    {
        auto server = std::unique_ptr<Server>(new Server);
        // When Listen fails part way, the destructor releases whatever it had already made, so
        // Listen can simply return false.
        return server->Listen() ? std::move(server) : nullptr;
    }

    // The order matters: the eventfd wakes the thread out of poll, join waits for it, and then the
    // descriptors it was using are closed. The relay must be destroyed on the thread that created
    // it, so the server has to end on the UI thread.
    ~Server()
    {
        if (m_thread.joinable()) {
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = write(m_wake, &one, sizeof one);
            m_thread.join();
        }
        if (m_listen >= 0) {
            close(m_listen);
            unlink(m_path.c_str());
        }
        if (m_wake >= 0)
            close(m_wake);
        if (m_relay)
            DestroyWindow(m_relay);
    }

    const std::string& Path() const { return m_path; }

private:
    Server() = default;

    bool Listen()
    {
        WNDCLASSW relayClass {};
        relayClass.lpfnWndProc = RelayProc;
        relayClass.lpszClassName = kRelayClass;
        RegisterClassW(&relayClass);
        m_relay = CreateWindowExW(0, kRelayClass, L"", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

        const auto folder = handover::SocketFolder();
        if (!m_relay || !folder)
            return false;
        m_path = *folder + "/" + handover::SocketName(getpid());
        sockaddr_un address {};
        // The path needs room for its terminating zero, which the copy below includes. With a
        // sun_path of 108 bytes, 107 characters are the longest accepted.
        if (m_path.size() >= sizeof address.sun_path)
            return false;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, m_path.c_str(), m_path.size() + 1);
        m_listen = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        m_wake = eventfd(0, EFD_CLOEXEC);
        if (m_listen < 0 || m_wake < 0)
            return false;
        // A socket left by an earlier process of this pid is stale: its owner is gone.
        unlink(m_path.c_str());
        if (bind(m_listen, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            TRACE_ERR_AT("WindowHandOver", "cannot bind %s: %s\n", m_path.c_str(), std::strerror(errno));
            close(m_listen);
            // Marks the socket as gone, so that the destructor neither closes it twice nor unlinks
            // a path this server did not bind.
            m_listen = -1;
            return false;
        }
        // Comes before listen because a stream socket refuses connections until then, so the mode
        // is set before the first peer can connect.
        chmod(m_path.c_str(), 0600);
        if (listen(m_listen, 8) != 0)
            return false;
        // Started last, since the thread reads the relay, both descriptors and the path's socket
        // without a lock.
        m_thread = std::thread([this] { Serve(); });
        return true;
    }

    void Serve()
    {
        for (;;) {
            pollfd fds[2] = { { m_listen, POLLIN, 0 }, { m_wake, POLLIN, 0 } };
            if (poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            // Looked at before the listening socket, so a stop takes effect even when connections
            // are waiting.
            if (fds[1].revents)
                return;
            if (fds[0].revents & POLLIN) {
                const int peer = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
                if (peer >= 0) {
                    Answer(peer);
                    close(peer);
                }
            }
        }
    }

    // Leaves the descriptor open for Serve to close, whichever way it returns. A peer of another
    // user, or one that sends no full line, gets no answer at all.
    void Answer(int peer)
    {
        if (!handover::PeerIsSameUser(peer))
            return;
        // Peers are served one after another, so a silent one would block the rest; a single recv
        // or send gives up after one second.
        const timeval patience { 1, 0 };
        setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        setsockopt(peer, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        std::string line;
        char buffer[256];
        while (line.find('\n') == std::string::npos) {
            const ssize_t got = recv(peer, buffer, sizeof buffer, 0);
            // The size is tested before the new bytes are added, so the text can reach 4096 + 256
            // = 4352 bytes when the newline arrives in the last piece.
            if (got <= 0 || line.size() > 4096)
                return;
            line.append(buffer, static_cast<size_t>(got));
        }
        line.resize(line.find('\n'));
        const std::string answer = Handle(line) + "\n";
        // MSG_NOSIGNAL turns a peer that has already hung up into an error return; otherwise
        // SIGPIPE could end the process.
        send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
    }

    // Splits "SHOW 1234 9" into a word, a handle and an argument; missing parts stay empty and
    // fail to parse. FIND answers a handle or "0", and the others answer "1", "0" or "-" for a
    // request that cannot be served.
    std::string Handle(const std::string& line)
    {
        std::istringstream words(line);
        std::string word;
        std::string first;
        std::string second;
        words >> word >> first >> second;
        if (word == "FIND") {
            const auto title = handover::HexDecode(first);
            if (!title || title->empty())
                return "0";
            const HWND found = FindWindowExW(nullptr, nullptr, nullptr, Utf8ToWide(*title).c_str());
            return std::to_string(found && found != m_relay ? reinterpret_cast<UINT_PTR>(found) : 0);
        }
        const auto handle = ParseNumber(first);
        const HWND hwnd = handle ? reinterpret_cast<HWND>(*handle) : nullptr;
        // The handle comes from an earlier FIND and its window may have closed since, so it is
        // tested again for each request.
        if (!Served(hwnd))
            return "-";
        if (word == "ICONIC")
            return IsIconic(hwnd) ? "1" : "0";
        if (word == "SHOW") {
            const auto command = ParseNumber(second);
            // The value is unsigned, so this one comparison bounds it on both sides before it is
            // narrowed to an int in RelayProc.
            if (!command || *command > SW_MAX)
                return "-";
            // Posting does not wait for the UI thread, so a busy window cannot stall the server.
            return PostMessageW(m_relay, kRelayShow, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(*command)) ? "1" : "0";
        }
        if (word == "FOREGROUND")
            return PostMessageW(m_relay, kRelayForeground, reinterpret_cast<WPARAM>(hwnd), 0) ? "1" : "0";
        return "-";
    }

    // Only this process's top-level windows are reachable, never its children or the relay.
    bool Served(HWND hwnd) const { return hwnd && hwnd != m_relay && IsWindow(hwnd) && GetAncestor(hwnd, GA_ROOT) == hwnd; }

    HWND m_relay { nullptr };
    int m_listen { -1 };
    int m_wake { -1 };
    std::string m_path;
    std::thread m_thread;
};

std::unique_ptr<WindowHandOver> WindowHandOver::Start()
{
    InstallForeignWindowLink();
    auto server = Server::Open();
    if (!server)
        return nullptr;
    return std::unique_ptr<WindowHandOver>(new WindowHandOver(std::move(server)));
}

WindowHandOver::WindowHandOver(std::unique_ptr<Server> server) : m_server(std::move(server)) { }

// Defined here because destroying the unique_ptr needs the complete Server type, which the header
// merely declares.
WindowHandOver::~WindowHandOver() = default;

const std::string& WindowHandOver::SocketPath() const
{
    return m_server->Path();
}

void InstallForeignWindowLink()
{
    // A second SocketLink would start with an empty table, in which handles given out by the first
    // mean nothing.
    static std::once_flag installed;
    std::call_once(installed, [] { ForeignWindows::Install(std::make_unique<SocketLink>()); });
}

} // namespace morvel
