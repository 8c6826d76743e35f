/*
 * Runs FtpSession against a real FTP server on the loopback address. Each test starts the peer
 * over a scratch folder, logs in and compares results, file contents and the command log the peer
 * writes. The log shows what actually went over the control connection, which return values alone
 * cannot. Options given to the peer make it refuse REST, drop a data connection or send oversized
 * replies.
 */
#include "net/FtpSession.h"

#include "testing/LoopbackPeer.h"
#include "testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using morvel::LoopbackPeer;
using morvel::net::FtpEntry;
using morvel::net::FtpLogin;
using morvel::net::FtpResult;
using morvel::net::FtpSession;

// The i / 251 term keeps the bytes from repeating every 256: byte 0 is 0 and byte 256 is 1. A
// transfer resumed at a wrong offset therefore shows up as different content.
std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

class FtpSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!morvel::PeersAvailable())
            GTEST_SKIP() << "python3-pyftpdlib is not installed";
        m_files.Write("root/fw/a.zip", Pattern(300000));
        m_files.Write("root/readme.txt", "hello");
    }

    // Needed before Login, which takes the port from the running peer. A second call replaces the
    // peer, and the extra arguments come after the folder and log arguments.
    void StartPeer(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args { "--root", (m_files / "root").string(), "--log", (m_files / "log").string() };
        args.insert(args.end(), extra.begin(), extra.end());
        m_peer = LoopbackPeer::Start("ftp_peer.py", args);
        ASSERT_TRUE(m_peer);
    }

    FtpLogin Login(bool passive = true) const
    {
        return FtpLogin { "127.0.0.1", m_peer->port(), "user", "secret", passive };
    }

    std::vector<std::string> Commands() const
    {
        std::vector<std::string> lines;
        std::istringstream in(m_files.Read("log"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Returns whatever arrived even when the transfer failed, so the result travels separately
    // through the reference.
    std::string DownloadAll(FtpSession& session, const std::string& path, uint64_t offset, FtpResult& result)
    {
        std::string bytes;
        result = session.Download(path, offset, [&](const char* data, size_t size) {
            bytes.append(data, size);
            return true;
        });
        return bytes;
    }

    // Declared before the peer, so it is destroyed after it and the server never outlives the
    // folder it serves.
    morvel::testing::ScratchFolder m_files;
    std::unique_ptr<LoopbackPeer> m_peer;
};

TEST_F(FtpSessionTest, LoginIsCheckedAndBadDetailsSendNothing)
{
    StartPeer();
    FtpSession session;
    FtpLogin wrong = Login();
    wrong.password = "nope";
    EXPECT_FALSE(session.Connect(wrong));
    EXPECT_TRUE(session.Connect(Login()));

    // Sent as it stands, this name would end the USER line early and make the rest a command of
    // its own. The log is searched below to show that no part of it was sent.
    FtpLogin injected = Login();
    injected.user = "user\r\nDELE /readme.txt";
    EXPECT_FALSE(session.Connect(injected));
    FtpLogin port = Login();
    port.port = 65536;
    EXPECT_FALSE(session.Connect(port));
    for (const std::string& line : Commands())
        EXPECT_EQ(line.find("DELE"), std::string::npos) << line;
}

TEST_F(FtpSessionTest, CommandsReportTheReplyAndRefuseLineBreaks)
{
    StartPeer();
    FtpSession session;
    ASSERT_TRUE(session.Connect(Login()));
    EXPECT_EQ(session.Command("CWD /fw"), FtpResult::Ok);
    EXPECT_EQ(session.LastResponse().substr(0, 3), "250");
    EXPECT_EQ(session.Command("CWD /missing"), FtpResult::Refused);
    EXPECT_EQ(session.LastResponse().substr(0, 3), "550");
    EXPECT_EQ(session.Command("MKD /made\r\nDELE /readme.txt"), FtpResult::Failed);
    // The file is checked as well as the result, as a DELE that slipped through would have removed
    // it.
    EXPECT_EQ(m_files.Read("root/readme.txt"), "hello");
    // The connection survives a refused command.
    EXPECT_EQ(session.Command("PWD"), FtpResult::Ok);
}

TEST_F(FtpSessionTest, ListsTheCurrentFolder)
{
    StartPeer();
    FtpSession session;
    ASSERT_TRUE(session.Connect(Login()));
    ASSERT_EQ(session.Command("CWD /"), FtpResult::Ok);
    std::vector<FtpEntry> entries;
    ASSERT_EQ(session.ListCurrentFolder(entries), FtpResult::Ok);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "fw");
    EXPECT_TRUE(entries[0].folder);
    EXPECT_EQ(entries[1].name, "readme.txt");
    EXPECT_EQ(entries[1].size, 5u);
}

TEST_F(FtpSessionTest, DownloadsWholeOrFromAnOffsetInBothModes)
{
    StartPeer();
    for (bool passive : { true, false }) {
        SCOPED_TRACE(passive ? "passive" : "active");
        // A new session for each mode, as the mode is part of the login. Both write to the same
        // log, where an EPRT or PORT line can come only from the active round.
        FtpSession session;
        ASSERT_TRUE(session.Connect(Login(passive)));
        FtpResult result;
        EXPECT_EQ(DownloadAll(session, "/fw/a.zip", 0, result), Pattern(300000));
        EXPECT_EQ(result, FtpResult::Ok);
        EXPECT_EQ(DownloadAll(session, "/fw/a.zip", 100000, result), Pattern(300000).substr(100000));
        EXPECT_EQ(result, FtpResult::Ok);
        DownloadAll(session, "/fw/none.zip", 0, result);
        EXPECT_EQ(result, FtpResult::Refused);
    }
    const auto commands = Commands();
    // Proves that the server did the skipping; receiving the whole file and discarding 100000
    // bytes would have passed the content check too.
    EXPECT_NE(std::find(commands.begin(), commands.end(), "REST 100000"), commands.end());
    EXPECT_NE(std::find_if(commands.begin(), commands.end(), [](const std::string& c) { return c.rfind("EPRT", 0) == 0 || c.rfind("PORT", 0) == 0; }),
        commands.end())
        << "active mode opens the data connection from our side";
}

TEST_F(FtpSessionTest, RefusedRestAndDroppedDataConnectionAreNotSuccess)
{
    StartPeer({ "--refuse-rest", "--drop-after", "70000" });
    FtpSession session;
    ASSERT_TRUE(session.Connect(Login()));
    FtpResult result;
    // The offset makes the session send REST, which the peer refuses. The second download starts
    // at 0, sends no REST and so gets as far as the dropped data connection.
    DownloadAll(session, "/fw/a.zip", 1000, result);
    EXPECT_EQ(result, FtpResult::RestRefused);
    const std::string part = DownloadAll(session, "/fw/a.zip", 0, result);
    EXPECT_NE(result, FtpResult::Ok);
    EXPECT_LE(part.size(), 70000u);
}

TEST_F(FtpSessionTest, UploadsFromAnOffsetAndStopsOnRequest)
{
    StartPeer();
    FtpSession session;
    std::atomic<bool> cancel { false };
    session.SetCancelFlag(&cancel);
    ASSERT_TRUE(session.Connect(Login()));

    const std::string data = Pattern(200000);
    m_files.Write("root/up.bin", data.substr(0, 50000));
    // The source has to start at the upload's offset itself, because the session doesn't skip any
    // of its bytes. It supplies the remaining 150000, then returns 0 to mark the end.
    size_t position = 50000;
    FtpSession::Source source { [&](char* buffer, size_t size) {
        const size_t n = std::min(size, data.size() - position);
        std::copy_n(data.data() + position, n, buffer);
        position += n;
        return n;
    } };
    EXPECT_EQ(session.Upload("/up.bin", 50000, source), FtpResult::Ok);
    EXPECT_EQ(m_files.Read("root/up.bin"), data);

    // This source never ends by itself, so the upload can stop only through the flag, set here
    // from inside the running transfer.
    FtpSession::Source stopping { [&](char* buffer, size_t size) {
        cancel = true;
        std::fill_n(buffer, size, 'x');
        return size;
    } };
    EXPECT_EQ(session.Upload("/stopped.bin", 0, stopping), FtpResult::Cancelled);
    // Every call reads the flag, so leaving it set would cancel the NOOP as well.
    cancel = false;
    EXPECT_EQ(session.Command("NOOP"), FtpResult::Ok) << "the session goes on after a stop";
}

TEST_F(FtpSessionTest, RepliesAreBoundedAndATooLongOneDropsTheConnection)
{
    const struct {
        const char* kind;
        bool works;
    } cases[] = {
        { "fifty-lines", true },
        { "endless", false },
        { "long-line", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Empties the log so that the USER lines counted below belong to this case alone.
        m_files.Write("log", "");
        StartPeer({ "--odd-reply", std::string("HELP=") + c.kind });
        FtpSession session;
        ASSERT_TRUE(session.Connect(Login()));
        const FtpResult result = session.Command("HELP");
        if (c.works) {
            EXPECT_EQ(result, FtpResult::Ok);
            // Lines are joined by line feeds and the last has none, so 51 of them mean 52 lines:
            // fifty between the opening and the closing one.
            EXPECT_EQ(std::count(session.LastResponse().begin(), session.LastResponse().end(), '\n'), 51);
            EXPECT_EQ(session.LastResponse().substr(session.LastResponse().rfind('\n') + 1), "214 Help OK.");
            continue;
        }
        EXPECT_EQ(result, FtpResult::Failed);
        EXPECT_EQ(session.LastError(), "server reply longer than 65536 bytes");
        EXPECT_TRUE(session.LastResponse().empty()) << session.LastResponse().size() << " bytes";
        // The next call logs in on a new connection and goes on.
        EXPECT_EQ(session.Command("NOOP"), FtpResult::Ok);
        const auto commands = Commands();
        // One login comes from Connect and the other from the NOOP, which had to open a new
        // connection after the overlong reply.
        EXPECT_EQ(std::count(commands.begin(), commands.end(), "USER user"), 2);
    }
}

} // namespace
