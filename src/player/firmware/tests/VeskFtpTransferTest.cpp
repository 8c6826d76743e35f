/*
 * Tests connecting, single file downloads and listings against the loopback peer, with emphasis on
 * interrupted transfers. Options given to the peer make it drop the connection, refuse REST, slow
 * down or send odd listings. A hidden window collects progress reports and can call back into the
 * client during a transfer. After a failure the tests check that the local file is untouched or
 * holds an exact prefix of the remote one, since a later resume continues from its length.
 */
#include "FtpTestPeer.h"

#include <thread>

namespace {

// A window that records every progress message and may act on one.
struct ProgressLog {
    std::vector<CVeskFtp::ProgressInfo> reports;
    // Empty unless a test sets it, so by default reports are recorded and nothing else happens.
    std::function<void()> onReport;
};

LRESULT CALLBACK ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_FTP_PROGRESS || message == WM_FTP_UPLOAD_PROGRESS) {
        // The pointer is set once the window exists. Messages sent during creation are of other
        // kinds and go to DefWindowProcW, so they do not reach this line.
        auto* log = reinterpret_cast<ProgressLog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        // The report is copied because lParam points into the sender's memory, which need not keep
        // its value after this call. It is stored before the handler runs, so the handler's count
        // includes the current one.
        log->reports.push_back(*reinterpret_cast<const CVeskFtp::ProgressInfo*>(lParam));
        if (log->onReport)
            log->onReport();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The window keeps a bare pointer to the log, so the log must live as long as reports can arrive.
HWND MakeProgressWindow(ProgressLog& log)
{
    WNDCLASSW wc {};
    wc.lpfnWndProc = ProgressProc;
    wc.lpszClassName = L"FtpProgressTest";
    // A second registration of the same class name in one process fails harmlessly, as the class
    // from the first call is used; hence the result is not checked.
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, L"FtpProgressTest", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&log));
    return hwnd;
}

using VeskFtpTransfer = FtpPeerTest;

TEST_F(VeskFtpTransfer, ConnectChecksLoginAndPort)
{
    auto peer = StartPeer();
    CVeskFtp ftp;
    EXPECT_EQ(ftp.Connect(L"127.0.0.1", L"user", L"wrong", peer->port(), nullptr, 1, 0), 0);
    EXPECT_EQ(ftp.IsConnected(), 0);
    // The last value is the peer's real port plus 65536. Cut to 16 bits it would reach the peer
    // and log in, so the range must be checked before any narrowing.
    for (int port : { -1, 65536, peer->port() + 65536 })
        EXPECT_EQ(ftp.Connect(L"127.0.0.1", L"user", L"secret", port, nullptr, 1, 0), 0) << port;
    // None of the refused ports may fall back to the default one. This must be checked before the
    // call with port 0, which does put "port 21" in the trace.
    EXPECT_EQ(traceText().find(L"port 21"), std::wstring::npos);
    // Port 0 is the service's default port, where no server listens here.
    EXPECT_EQ(ftp.Connect(L"127.0.0.1", L"user", L"secret", 0, nullptr, 1, 0), 0);
    EXPECT_NE(traceText().find(L"port 21"), std::wstring::npos);
    EXPECT_EQ(Connect(ftp, *peer), 1);
    EXPECT_EQ(ftp.IsConnected(), 1);
    EXPECT_EQ(traceText().find(L"secret"), std::wstring::npos) << "the password is never traced";
    EXPECT_EQ(traceText().find(L"wrong"), std::wstring::npos);
}

TEST_F(VeskFtpTransfer, DownloadsWithResumeInTheCommandOrder)
{
    const std::string data = TestPattern(300000);
    m_files.Write("root/fw/a.zip", data);
    m_files.Write("local/a.zip", data.substr(0, 123456));
    auto peer = StartPeer();
    CVeskFtp ftp;
    ASSERT_EQ(Connect(ftp, *peer), 1);
    ClearCommands();
    ASSERT_EQ(ftp.DownloadFile(L"/fw/a.zip", Local("a.zip"), 1), 1);
    EXPECT_EQ(ReadLocal("a.zip"), data);

    const auto commands = Commands();
    // Gives the position of the first exact match, or the number of commands if there is none.
    const auto at = [&](const std::string& text) { return std::find(commands.begin(), commands.end(), text) - commands.begin(); };
    EXPECT_LT(at("CWD /fw"), at("LIST"));
    EXPECT_LT(at("LIST"), at("REST 123456"));
    EXPECT_LT(at("REST 123456"), at("RETR /fw/a.zip"));
    // A missing RETR would sit at commands.size() and still satisfy the comparison above. This
    // check shows that it was sent, and through the chain of comparisons the earlier commands too.
    EXPECT_LT(at("RETR /fw/a.zip"), static_cast<long>(commands.size()));
    EXPECT_EQ(CountCommands("REST"), 1u) << "the restart is asked once";

    // Complete already: nothing is read again.
    ClearCommands();
    EXPECT_EQ(ftp.DownloadFile(L"/fw/a.zip", Local("a.zip"), 1), 1);
    EXPECT_EQ(CountCommands("RETR"), 0u);
    // Without resume the REST is missing; non-ASCII names travel as UTF-8.
    m_files.Write("root/\xED\x8E\x8C\xEC\x9B\xA8\xEC\x96\xB4/b.bin", data.substr(0, 1000));
    ClearCommands();
    EXPECT_EQ(ftp.DownloadFile(L"/\uD38C\uC6E8\uC5B4/b.bin", Local("b.bin"), 0), 1);
    EXPECT_EQ(ReadLocal("b.bin"), data.substr(0, 1000));
    EXPECT_EQ(CountCommands("REST"), 0u);
}

TEST_F(VeskFtpTransfer, FailuresKeepTheLocalFile)
{
    m_files.Write("root/fw/a.zip", TestPattern(1000));
    m_files.Write("local/keep.zip", "precious");
    auto peer = StartPeer();
    CVeskFtp ftp;
    ASSERT_EQ(Connect(ftp, *peer), 1);
    // The remote file is looked up before the local one is emptied.
    EXPECT_EQ(ftp.DownloadFile(L"/fw/none.zip", Local("keep.zip"), 0), 0);
    // A folder cannot be downloaded as a file, and this must also be noticed before the local file
    // is opened for writing.
    EXPECT_EQ(ftp.DownloadFile(L"/fw", Local("keep.zip"), 0), 0);
    EXPECT_EQ(ftp.DownloadFile(L"fw/a.zip", Local("keep.zip"), 0), 0) << "only the key form is found";
    EXPECT_EQ(ReadLocal("keep.zip"), "precious");
    // Over-long paths fail whole, never cut; a line break never reaches a command.
    EXPECT_EQ(ftp.DownloadFile(L"/fw/a.zip", Local(std::string(1100, 'x')), 0), 0);
    // Sent as it stands, this path would end the command at the line break and delete the remote
    // file with the next one.
    EXPECT_EQ(ftp.DownloadFile(L"/fw/a.zip\r\nDELE /fw/a.zip", Local("x.zip"), 0), 0);
    EXPECT_EQ(CountCommands("DELE"), 0u);
    EXPECT_EQ(m_files.Read("root/fw/a.zip").size(), 1000u);
}

TEST_F(VeskFtpTransfer, DroppedDownloadResumesToAnIdenticalFile)
{
    const std::string data = TestPattern(400000, 7);
    m_files.Write("root/fw/a.zip", data);
    {
        auto dropping = StartPeer({ "--drop-after", "150000" });
        CVeskFtp ftp;
        ASSERT_EQ(Connect(ftp, *dropping), 1);
        EXPECT_EQ(ftp.DownloadFile(L"/fw/a.zip", Local("a.zip"), 1), 0) << "a dropped connection is not an end";
        // The local file is read after the connection is closed, and the block ends the dropping
        // peer before a normal one takes over.
        ftp.Close();
    }
    // How much reached the disk before the drop is not fixed, so the test takes the actual size
    // and bounds it between 1 and 150000.
    const size_t partial = ReadLocal("a.zip").size();
    EXPECT_GT(partial, 0u);
    EXPECT_LE(partial, 150000u);
    EXPECT_EQ(ReadLocal("a.zip"), data.substr(0, partial));

    auto peer = StartPeer();
    CVeskFtp ftp;
    ASSERT_EQ(Connect(ftp, *peer), 1);
    ClearCommands();
    EXPECT_EQ(ftp.DownloadFile(L"/fw/a.zip", Local("a.zip"), 1), 1);
    EXPECT_EQ(ReadLocal("a.zip"), data);
    EXPECT_EQ(CountCommands("REST"), 1u);
    // The offset must be the size found on disk; any other value would leave a gap or repeat
    // bytes.
    EXPECT_EQ(CountCommands("REST " + std::to_string(partial)), 1u);
}

TEST_F(VeskFtpTransfer, RefusedRestAndLongerLocalCopyStartOver)
{
    const std::string data = TestPattern(200000, 3);
    m_files.Write("root/fw/a.zip", data);
    auto refusing = StartPeer({ "--refuse-rest" });
    // The shorter copy would be resumed, but the peer refuses it. The longer one exceeds the
    // remote 200000 bytes and cannot be a part of it. Both must end in a full download, and the
    // 'z' filling shows any old byte that is kept.
    for (size_t local : { size_t(5000), size_t(250000) }) {
        SCOPED_TRACE(local);
        m_files.Write("local/a.zip", std::string(local, 'z'));
        // Declared before the client so that it is destroyed after it, as locals go in reverse
        // order.
        ProgressLog log;
        CVeskFtp ftp;
        ASSERT_EQ(Connect(ftp, *refusing, MakeProgressWindow(log)), 1);
        EXPECT_EQ(ftp.DownloadFile(L"/fw/a.zip", Local("a.zip"), 1), 1);
        EXPECT_EQ(ReadLocal("a.zip"), data);
        ASSERT_FALSE(log.reports.empty());
        // The count must go back to 0 on starting over. If the 5000 old bytes stayed in it, the
        // end would be 205000 of 200000, or 102 percent.
        for (const auto& report : log.reports)
            EXPECT_LE(report.nPercent, 100);
        EXPECT_EQ(log.reports.back().nDoneBytes, data.size()) << "the last report carries the final counts";
        EXPECT_EQ(log.reports.back().nPercent, 100);
    }
}

TEST_F(VeskFtpTransfer, ActiveAndPassiveModes)
{
    m_files.Write("root/a.bin", TestPattern(100000));
    auto peer = StartPeer();
    for (int passive : { 0, 1 }) {
        CVeskFtp ftp;
        ASSERT_EQ(Connect(ftp, *peer, nullptr, passive), 1);
        ClearCommands();
        EXPECT_EQ(ftp.DownloadFile(L"/a.bin", Local("a.bin"), 0), 1);
        EXPECT_EQ(ReadLocal("a.bin"), TestPattern(100000));
        // Either passive command will do, as the choice between them is the client's; in active
        // mode neither may appear.
        EXPECT_EQ(CountCommands("EPSV") + CountCommands("PASV") > 0, passive == 1);
    }
}

TEST_F(VeskFtpTransfer, CloseFromTheProgressHandlerStopsAndLaterCallsRunNormally)
{
    const std::string data = TestPattern(2000000, 5);
    m_files.Write("root/a.bin", data);
    auto peer = StartPeer({ "--rate", "4000000" });
    ProgressLog log;
    CVeskFtp ftp;
    ASSERT_EQ(Connect(ftp, *peer, MakeProgressWindow(log)), 1);
    log.onReport = [&] {
        // Close is called while DownloadFile is still running. Testing for exactly 2 keeps any
        // later report from closing again.
        if (log.reports.size() == 2)
            ftp.Close();
    };
    EXPECT_EQ(ftp.DownloadFile(L"/a.bin", Local("a.bin"), 1), 0);
    EXPECT_EQ(ftp.IsConnected(), 0);
    const size_t partial = ReadLocal("a.bin").size();
    EXPECT_LT(partial, data.size());
    // What was written before the stop stays and is a correct prefix, which the resumed call below
    // builds on.
    EXPECT_EQ(ReadLocal("a.bin"), data.substr(0, partial));

    // The next call logs in again with the stored values, sends no progress and completes.
    const size_t reports = log.reports.size();
    EXPECT_EQ(ftp.DownloadFile(L"/a.bin", Local("a.bin"), 1), 1);
    EXPECT_EQ(ReadLocal("a.bin"), data);
    EXPECT_EQ(log.reports.size(), reports);
}

TEST_F(VeskFtpTransfer, CloseFromAnotherThreadStopsTheTransfer)
{
    const std::string data = TestPattern(3000000, 9);
    m_files.Write("root/a.bin", data);
    auto peer = StartPeer({ "--rate", "1000000" });
    CVeskFtp ftp;
    ASSERT_EQ(Connect(ftp, *peer), 1);
    // Starts at -1 so that the 0 checked below must have come from DownloadFile.
    int result = -1;
    std::thread worker([&] { result = ftp.DownloadFile(L"/a.bin", Local("a.bin"), 0); });
    // Waits until the first bytes are on disk, so that Close meets a running transfer and not one
    // yet to start. The limit is 1000 waits of 10 ms, about 10 s.
    for (int waited = 0; ReadLocal("a.bin").empty() && waited < 1000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ftp.Close();
    // The worker writes result without a lock, so it may be read only after the join.
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_LT(ReadLocal("a.bin").size(), data.size());
}

TEST_F(VeskFtpTransfer, HostileListingAddsOnlyPlainNames)
{
    auto peer = StartPeer({ "--hostile-list" });
    CVeskFtp ftp;
    ASSERT_EQ(Connect(ftp, *peer), 1);
    CVeskFtp::FileMap map;
    // The listing succeeds as a whole: entries with bad names are left out and do not fail the
    // call.
    EXPECT_EQ(ftp.ListRemoteFolder(L"/", &map), 1);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->first, L"/good.bin");
    EXPECT_NE(traceText().find(L"bell\\x07.bin"), std::wstring::npos) << "skipped names are traced, escaped";
}

} // namespace
