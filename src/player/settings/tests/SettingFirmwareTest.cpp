// The settings dialog's firmware tools: the FTP download of a package driven by info.ini's
// server into the download window, and the two web tools with their failure boxes.
#include "SettingDlgFixture.h"

#include "DownloadDialog.h"
#include "testing/LoopbackPeer.h"
#include "testing/ScratchFolder.h"

#include <zip.h>

#include <atomic>
#include <cstdint>
#include <sstream>
#include <thread>

namespace settings::testing {
namespace {

namespace fs = std::filesystem;

// Records every text given to the download window's status line.
class StatusRecorder : public CWnd {
public:
    // Texts in order of arrival, repeats included.
    std::vector<CString> texts;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The window procedure runs on the thread that owns the window even when another thread
        // sets the text, so the vector needs no lock. The text is copied because the pointer is
        // good just during the message.
        if (message == WM_SETTEXT)
            texts.emplace_back(reinterpret_cast<LPCWSTR>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Bytes that differ at every offset, so that a lost or doubled block shows.
std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    // A fixed start gives the same bytes in each run, so a failure can be repeated.
    uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte, because the low bits of such a generator repeat after short periods:
        // the lowest byte would do so within 256 steps and could hide a shifted block.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

class SettingFirmwareTest : public SettingDlgTest {
protected:
    void SetUp() override
    {
        // Comes before the skip, because TearDown runs for a skipped test too and needs the host
        // window.
        SettingDlgTest::SetUp();
        if (!morvel::PeersAvailable())
            GTEST_SKIP() << "python3-pyftpdlib is not installed";
        // root is the server's side and card is the device's. Model, version and device root must
        // be set before a download, as the first two make up the package's name and the last is
        // where it lands.
        fs::create_directories(m_files / "root/MORVEL");
        fs::create_directories(m_files / "card");
        m_host->model = L"LV-420";
        m_host->packageVersion = L"1.0";
        m_host->deviceRoot = CString::FromUtf8((m_files / "card").string() + "/");
    }

    // A package of one stored (uncompressed) file, so that every byte of it travels as is.
    void WritePackage(const std::string& content)
    {
        // The name has to fit the host's model LV-420 and version 1.0, or the download will not
        // find the package.
        const std::string path = (m_files / "root/MORVEL/LV-420_Firmware_V1.0.zip").string();
        zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        ASSERT_TRUE(zip);
        zip_fileinfo info {};
        // The method argument 0 means stored. The archive is therefore a little larger than its
        // content, which keeps a package of 400000 bytes well above a drop at 150000.
        ASSERT_EQ(zipOpenNewFileInZip(zip, "LV-420.bin", &info, nullptr, 0, nullptr, 0, nullptr, 0, 0), ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
        ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    }

    // Null when the server does not start, so callers check it first. Keep the pointer for as long
    // as the server is needed. log is a file name inside m_files, and extra goes after the fixed
    // arguments.
    std::unique_ptr<morvel::LoopbackPeer> Ftp(const std::string& log, std::vector<std::string> extra = {})
    {
        std::vector<std::string> args { "--root", (m_files / "root").string(), "--log", (m_files / log).string() };
        args.insert(args.end(), extra.begin(), extra.end());
        return morvel::LoopbackPeer::Start("ftp_peer.py", args);
    }

    // The port is text, so that tests can write values that are no port. A download reads these
    // settings when it starts, so this may be called after Open.
    void Server(const CString& port, const CString& password = L"secret")
    {
        m_userData.WriteSetting(L"Server", L"FtpAddress", L"127.0.0.1");
        m_userData.WriteSetting(L"Server", L"FtpPort", port);
        m_userData.WriteSetting(L"Server", L"FtpId", L"user");
        m_userData.WriteSetting(L"Server", L"FtpPw", password);
    }

    // Runs the download on a worker thread, as the program would, with the download window on
    // this thread; returns the status texts it showed.
    std::vector<CString> Download()
    {
        CDownloadDialog window;
        EXPECT_TRUE(window.Create(CDownloadDialog::IDD));
        StatusRecorder status;
        // Must be in place before the worker starts, or the first status text would be missed.
        EXPECT_TRUE(status.SubclassDlgItem(CDownloadDialog::kStatusId, &window));
        // OK stays hidden while the download runs; m_okShown tells whether it came up at the end.
        EXPECT_FALSE(window.GetDlgItem(CDownloadDialog::kOkId)->GetStyle() & WS_VISIBLE);
        std::atomic<bool> done { false };
        std::thread worker([&] {
            m_dialog->DownloadFirmwareFtp(&window);
            done = true;
        });
        // The wait has to serve messages. A text that the worker sends to the window blocks the
        // worker until this thread handles it, so a plain join here would leave both waiting for
        // each other.
        while (!done) {
            PumpUntilIdle();
            std::this_thread::yield();
        }
        worker.join();
        // Serves what the worker posted just before it ended, after the last round of the loop.
        PumpUntilIdle();
        m_okShown = (window.GetDlgItem(CDownloadDialog::kOkId)->GetStyle() & WS_VISIBLE) != 0;
        CString shown;
        status.GetWindowText(shown);
        // The window must still show the last text recorded, or nothing if there was none.
        EXPECT_EQ(shown, status.texts.empty() ? CString() : status.texts.back());
        // Detaches the recorder while the control still exists, since the recorder is a local
        // object and is destroyed before the window object.
        status.UnsubclassWindow();
        window.DestroyWindow();
        return status.texts;
    }

    size_t Count(const std::string& log, const std::string& prefix) const
    {
        std::istringstream in(m_files.Read(log));
        size_t count = 0;
        for (std::string line; std::getline(in, line);)
            count += line.rfind(prefix, 0) == 0;
        return count;
    }

    morvel::testing::ScratchFolder m_files;
    bool m_okShown { false };
};

const CString kDownloading = L"Firmware Downloading";
const CString kCompleted = L"Firmware Download Completed";
const CString kFailure = L"Firmware Download Failure";
// The space at the end belongs to the text and counts in the comparison.
const CString kNoServer = L"Connect to Server Failure ";

TEST_F(SettingFirmwareTest, DownloadsThePackageOfTheSettingsFileServer)
{
    const std::string firmware = Pattern(300000);
    WritePackage(firmware);
    auto peer = Ftp("ftp.log");
    ASSERT_TRUE(peer);
    Open();
    const CString port = CString::FromUtf8(std::to_string(peer->port()));

    // Port empty, 0 or not a number: the service's default port, 21, where no server listens.
    const struct {
        const char* what;
        CString port;
        CString password;
        std::vector<CString> statuses;
    } cases[] = {
        { "empty port", L"", L"secret", { kDownloading, kNoServer } },
        { "port 0", L"0", L"secret", { kDownloading, kNoServer } },
        { "port of letters", L"ftp", L"secret", { kDownloading, kNoServer } },
        { "port out of range", L"70000", L"secret", { kDownloading, kNoServer } },
        { "wrong password", port, L"wrong", { kDownloading, kNoServer } },
        { "the peer's port", L" " + port + L" ", L"secret", { kDownloading, kCompleted } },
    };
    for (const auto& c : cases) {
        Server(c.port, c.password);
        // The trace grows over all rows, so the search for "port 21" starts where this row began
        // and cannot find an earlier row's line.
        const size_t traced = traceText().size();
        EXPECT_EQ(Download(), c.statuses) << c.what;
        EXPECT_TRUE(m_okShown) << c.what;
        if (c.port == L"" || c.port == L"0" || c.port == L"ftp") {
            EXPECT_NE(traceText().find(L"port 21", traced), std::wstring::npos) << c.what;
        }
    }
    // Checked after the loop because the last row is the one that completes; the rows before it
    // leave nothing to unpack.
    EXPECT_EQ(m_files.Read("card/LV-420.bin"), firmware);
    EXPECT_FALSE(fs::exists(m_files / "card/LV-420_Firmware_V1.0.zip")) << "the unpacked package goes";
    EXPECT_EQ(traceText().find(L"secret"), std::wstring::npos) << "the password is never traced";
    EXPECT_TRUE(m_dialog->boxes.empty());
}

TEST_F(SettingFirmwareTest, ADroppedDownloadResumesWithOneRestAndNoByteLostOrDoubled)
{
    const std::string firmware = Pattern(400000);
    WritePackage(firmware);
    Open();
    {
        // The server breaks off after 150000 bytes, part way through a package of more than
        // 400000.
        auto dropping = Ftp("dropped.log", { "--drop-after", "150000" });
        ASSERT_TRUE(dropping);
        Server(CString::FromUtf8(std::to_string(dropping->port())));
        EXPECT_EQ(Download(), (std::vector<CString> { kDownloading, kFailure }));
    }
    const std::string package = m_files.Read("root/MORVEL/LV-420_Firmware_V1.0.zip");
    const std::string partial = m_files.Read("card/LV-420_Firmware_V1.0.zip");
    // The partial file must be neither empty nor complete, and must be an exact start of the
    // package. Its size is not fixed here, because bytes on their way at the break may or may not
    // have been written.
    ASSERT_GT(partial.size(), 0u);
    ASSERT_LT(partial.size(), package.size());
    EXPECT_EQ(partial, package.substr(0, partial.size()));

    auto peer = Ftp("resumed.log");
    ASSERT_TRUE(peer);
    Server(CString::FromUtf8(std::to_string(peer->port())));
    EXPECT_EQ(Download(), (std::vector<CString> { kDownloading, kCompleted }));
    // The two counts belong together: one REST in all, and that one with the size of the partial
    // file. A second REST, or one from another offset, would fail.
    EXPECT_EQ(Count("resumed.log", "REST"), 1u);
    EXPECT_EQ(Count("resumed.log", "REST " + std::to_string(partial.size())), 1u);
    EXPECT_EQ(m_files.Read("card/LV-420.bin"), firmware) << "the archive's checks passed and the content is whole";
}

TEST_F(SettingFirmwareTest, AServerWithoutThePackageFails)
{
    // WritePackage is not called, so the login works but the folder on the server is empty. That
    // gives kFailure, not kNoServer.
    auto peer = Ftp("ftp.log");
    ASSERT_TRUE(peer);
    Open();
    Server(CString::FromUtf8(std::to_string(peer->port())));
    EXPECT_EQ(Download(), (std::vector<CString> { kDownloading, kFailure }));
    EXPECT_TRUE(m_okShown);
    // A failed attempt must not leave an empty package behind, which a later run could take for a
    // partial one.
    EXPECT_FALSE(fs::exists(m_files / "card/LV-420_Firmware_V1.0.zip"));
    // The missing package is noticed before any transfer is asked for.
    EXPECT_EQ(Count("ftp.log", "RETR"), 0u);
}

TEST_F(SettingFirmwareTest, WebToolsFillTheirMembersOrReportAndShowTheFailureBox)
{
    // Two models in one table: the marker LV-420 must pick 1.05 and new.zip from its own row, not
    // the values of the row before.
    m_files.Write("web/fw.html", "<html>\r\n<TR><TD>LV-100</TD><TD>0.9</TD><TD>http://h/old.zip</TD></TR>\r\n"
                                 "<TR><TD>LV-420</TD><TD>1.05</TD><TD>http://h/new.zip</TD></TR>\r\n</html>\r\n");
    const std::string package = Pattern(30000);
    m_files.Write("web/pkg.zip", package);
    auto web = morvel::LoopbackPeer::Start("http_peer.py", { "--root", (m_files / "web").string(), "--log", (m_files / "http.log").string() });
    ASSERT_TRUE(web);
    const std::string base = "http://127.0.0.1:" + std::to_string(web->port());
    const CString unreachable = L"http://127.0.0.1:1/fw.html";
    RecordingSettingDlg& dialog = Open();
    // Exactly one box with this key and exactly one report, so a failure reported twice does not
    // pass.
    const auto failed = [&] { return dialog.boxes == std::vector<std::wstring> { L"DlgMsgBox_Firmware_Fail" } && dialog.reports.size() == 1; };
    const auto reset = [&] {
        dialog.boxes.clear();
        dialog.reports.clear();
    };

    // TRUE means that the server answered, not that a version was found: an unknown model and a
    // status 500 both give TRUE with empty members. A caller has to look at the members as well.
    const struct {
        const char* marker;
        CString url;
        BOOL result;
        const wchar_t* version;
        const wchar_t* link;
        bool box;
    } pages[] = {
        { "LV-420", CString::FromUtf8(base + "/fw.html"), TRUE, L"1.05", L"http://h/new.zip", false },
        { "LV-999", CString::FromUtf8(base + "/fw.html"), TRUE, L"", L"", false },
        { "LV-420", CString::FromUtf8(base + "/status/500/fw.html"), TRUE, L"", L"", false },
        { "LV-420", unreachable, FALSE, L"", L"", true },
    };
    for (const auto& c : pages) {
        reset();
        // Emptied for each row, or the 1.05 of the first row would still stand in the members when
        // a later row finds nothing.
        dialog.m_strFirmwareVersion.Empty();
        dialog.m_strFirmwareLink.Empty();
        EXPECT_EQ(dialog.ParseFirmwarePage(c.url, CString::FromUtf8(c.marker)), c.result) << c.url.ToUtf8();
        EXPECT_EQ(dialog.m_strFirmwareVersion, c.version);
        EXPECT_EQ(dialog.m_strFirmwareLink, c.link);
        EXPECT_EQ(failed(), c.box) << c.url.ToUtf8();
        // failed() is also false for a wrong or doubled box, so rows without a failure are checked
        // for no box at all.
        EXPECT_EQ(dialog.boxes.empty(), !c.box) << c.url.ToUtf8();
    }

    // A local file of 1000 bytes continues the remote file from byte 1000.
    const CString local = CString::FromUtf8((m_files / "card/pkg.zip").string());
    // The first 1000 bytes are the real ones, so the file can equal the package only if the other
    // 29000 are added at the right place.
    m_files.Write("card/pkg.zip", package.substr(0, 1000));
    reset();
    EXPECT_TRUE(dialog.DownloadFileHttp(CString::FromUtf8(base + "/pkg.zip"), local));
    EXPECT_EQ(m_files.Read("card/pkg.zip"), package);
    // The log must show that the rest was asked for by range, since a full download would give the
    // same file.
    EXPECT_NE(m_files.Read("http.log").find("bytes=1000-"), std::string::npos);
    EXPECT_TRUE(dialog.boxes.empty());

    // A server error or no server: the report, the box, and the local copy as it was.
    for (const CString& url : { CString::FromUtf8(base + "/status/404/pkg.zip"), CString(L"http://127.0.0.1:1/pkg.zip") }) {
        reset();
        EXPECT_FALSE(dialog.DownloadFileHttp(url, local)) << url.ToUtf8();
        EXPECT_TRUE(failed()) << url.ToUtf8();
        // The local file is complete by now, so an error page written or added to it would show.
        EXPECT_EQ(m_files.Read("card/pkg.zip"), package);
    }
    // A local file that cannot be written fails without the box.
    reset();
    // The folders do not exist, so the local file cannot be opened although the server would
    // deliver.
    EXPECT_FALSE(dialog.DownloadFileHttp(CString::FromUtf8(base + "/pkg.zip"), CString::FromUtf8((m_files / "no/such/folder/pkg.zip").string())));
    EXPECT_TRUE(dialog.boxes.empty());
}

} // namespace
} // namespace settings::testing
