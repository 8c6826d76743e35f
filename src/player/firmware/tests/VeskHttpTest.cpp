/*
 * Runs GetValue, LocalNameOfUrl and DownloadFile against small HTTP servers on the loopback
 * address. The fixture writes a key list and a 150000-byte package into a scratch folder that
 * every peer serves, and points the download folder into the same scratch space, so a test can
 * compare what arrived with what was served. In the download test each call starts from the
 * pkg.bin that the step before it left or wrote, so the order of its steps matters.
 */
#include "HttpDownload.h"
#include "VeskHttp.h"

#include "testing/LoopbackPeer.h"
#include "testing/ScratchFolder.h"
#include "testing/PlatformTest.h"

#include <cstdlib>

namespace {

class VeskHttpTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        // The base set-up runs before the skip, because TearDown calls its counterpart for a
        // skipped test too.
        morvel::PlatformTest::SetUp();
        if (!morvel::PeersAvailable())
            GTEST_SKIP() << "python3 is not installed";
        // Each line covers one parsing case: a value with spaces inside, a value with spaces
        // around it, a line without an equals sign and a last line without a line end.
        m_files.Write("root/v/FirmwareVer.txt", "Firmware=LV-420 Ver 3\r\nModel=LV-420\r\nVersion= 1.0.2 \r\nNoEquals line  \r\nLast=tail");
        m_files.Write("root/pkg.bin", Package());
        std::filesystem::create_directories(m_files / "downloads");
        // DownloadFile is given no target folder, so this variable is what leads its output to the
        // place the test reads. The 1 replaces a value already set.
        setenv("XDG_DOWNLOAD_DIR", (m_files / "downloads").c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("XDG_DOWNLOAD_DIR");
        morvel::PlatformTest::TearDown();
    }

    static std::string Package()
    {
        std::string bytes(150000, '\0');
        // The first term alone would repeat every 256 bytes. Adding one more every 977 bytes
        // breaks that period, so a piece appended at the wrong offset shows up in the comparison.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 31 + i / 977);
        return bytes;
    }
    std::unique_ptr<morvel::LoopbackPeer> Peer(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args { "--root", (m_files / "root").string(), "--log", (m_files / "log").string() };
        // The extra options follow the two common ones, so all peers serve the same root and
        // differ only in behaviour.
        args.insert(args.end(), extra.begin(), extra.end());
        auto peer = morvel::LoopbackPeer::Start("http_peer.py", args);
        EXPECT_TRUE(peer);
        return peer;
    }
    static CString Url(const morvel::LoopbackPeer& peer, const char* path)
    {
        return CString::FromUtf8("http://127.0.0.1:" + std::to_string(peer.port()) + path);
    }

    morvel::testing::ScratchFolder m_files;
};

TEST_F(VeskHttpTest, GetValueTakesTheFirstLineHoldingTheKey)
{
    auto peer = Peer();
    CVeskHttp http;
    std::vector<CString> reports;
    // The callback holds a reference to the list, so the checks below see each report as it is
    // made.
    http.m_reportError = [&](const CString& message) { reports.push_back(message); };
    const CString base = Url(*peer, "/v/");
    struct Case {
        const wchar_t* key;
        const wchar_t* value;
    };
    const Case cases[] = {
        { L"Version", L"1.0.2" },
        { L"Model", L"LV-420" },
        { L"Ver", L"LV-420 Ver 3" }, // the first line that holds the text wins
        { L"NoEquals", L"NoEquals line" },
        { L"Last", L"tail" },        // the last line needs no line end
        { L"Missing", L"" },
        { L"version", L"" },         // case-sensitive
    };
    for (const Case& c : cases)
        EXPECT_EQ(http.GetValue(base, c.key), c.value) << CString(c.key).ToUtf8();
    // Error pages are searched like any other text.
    EXPECT_EQ(http.GetValue(Url(*peer, "/status/404/"), L"Version"), L"error-page");
    // Neither the missing keys nor the 404 page above counted as a failure to report; only the
    // failed connection below does.
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(http.GetValue(L"http://127.0.0.1:1/", L"Version"), L"");
    EXPECT_EQ(reports.size(), 1u) << "an unreachable server is reported";
}

TEST_F(VeskHttpTest, LocalNames)
{
    struct Case {
        const wchar_t* url;
        const wchar_t* name;
    };
    // The query of the second address holds a slash, so it has to be cut off before the last slash
    // is looked for. The escapes show that a name is judged after decoding: %2F, %5C and %0A
    // become a slash, a backslash and a line feed, and each makes the name empty.
    const Case cases[] = {
        { L"http://h/fw/pkg.zip", L"pkg.zip" },
        { L"http://h/fw/pkg.zip?x=1/2#frag", L"pkg.zip" },
        { L"http://h/fw/%ED%95%9C.zip", L"\uD55C.zip" },
        { L"http://h/fw/", L"" },
        { L"http://h", L"" },
        { L"http://h/fw/..", L"" },
        { L"http://h/fw/.", L"" },
        { L"http://h/fw/..%2Fescape", L"" },
        { L"http://h/fw/a%5Cb", L"" },
        { L"http://h/fw/a%0Ab", L"" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalNameOfUrl(c.url), c.name) << CString(c.url).ToUtf8();
}

TEST_F(VeskHttpTest, DownloadContinuesRewritesOrRefuses)
{
    auto ranged = Peer();
    auto whole = Peer({ "--no-ranges" });
    auto dropping = Peer({ "--drop-after", "40000" });
    const std::string package = Package();
    const auto local = [&] { return m_files.Read("downloads/pkg.bin"); };

    // Cut short mid-body: 0, and what arrived stays for the next call.
    EXPECT_EQ(CVeskHttp::DownloadFile(Url(*dropping, "/pkg.bin")), 0);
    // This leaves 40000 of the 150000 bytes, the partial file that the ranged request below has to
    // complete.
    EXPECT_EQ(local(), package.substr(0, 40000));
    // A ranged answer appends.
    EXPECT_EQ(CVeskHttp::DownloadFile(Url(*ranged, "/pkg.bin")), 1);
    EXPECT_EQ(local(), package);
    // Complete already: 416 with the total equal to the local length.
    EXPECT_EQ(CVeskHttp::DownloadFile(Url(*ranged, "/pkg.bin?again")), 1);
    // The query is no part of the local name, so this call met the same finished pkg.bin.
    EXPECT_EQ(local(), package);
    // A server without ranges sends everything: the file is written anew, not appended.
    m_files.Write("downloads/pkg.bin", package.substr(0, 1000));
    EXPECT_EQ(CVeskHttp::DownloadFile(Url(*whole, "/pkg.bin")), 1);
    // Appending would have given 151000 bytes here.
    EXPECT_EQ(local(), package);
    // A local copy longer than the remote file was another file: fetched anew.
    m_files.Write("downloads/pkg.bin", package + "older and longer");
    EXPECT_EQ(CVeskHttp::DownloadFile(Url(*ranged, "/pkg.bin")), 1);
    // The local copy was 16 bytes too long, so its length could not be taken for a finished
    // download.
    EXPECT_EQ(local(), package);
    // Error statuses write nothing.
    EXPECT_EQ(CVeskHttp::DownloadFile(Url(*ranged, "/status/500/x.bin")), 0);
    EXPECT_EQ(CVeskHttp::DownloadFile(Url(*ranged, "/missing.bin")), 0);
    EXPECT_FALSE(std::filesystem::exists(m_files / "downloads/x.bin"));
    EXPECT_FALSE(std::filesystem::exists(m_files / "downloads/missing.bin"));
    // An address ending in a slash gives no local name, so there is no file to write.
    EXPECT_EQ(CVeskHttp::DownloadFile(Url(*ranged, "/")), 0);
}

} // namespace
