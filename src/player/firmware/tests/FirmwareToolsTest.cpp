#include "FirmwareTools.h"

#include "testing/LoopbackPeer.h"
#include "testing/ScratchFolder.h"
#include "testing/PlatformTest.h"

#include <zip.h>

#include <fstream>

namespace {

TEST(FirmwareTools, PageLines)
{
    struct Case {
        const wchar_t* line;
        BOOL found;
        const wchar_t* version;
        const wchar_t* link;
    };
    const Case cases[] = {
        { L"<TR><TD>LV-420</TD><TD>1.05</TD><TD>http://h/fw/LV-420.zip</TD></TR>", TRUE, L"1.05", L"http://h/fw/LV-420.zip" },
        { L"<TD>Model</TD><TD>LV-420</TD><TD>2.0.1</TD><TD>https://h/a.zip</TD></TR>", TRUE, L"2.0.1", L"https://h/a.zip" },
        { L"<TR><TD>LV-420</TD><TD>1.05</TD></TR>", TRUE, L"1.05", L"" },
        { L"<TR><TD>LV-421</TD><TD>1.05</TD></TR>", FALSE, L"", L"" },
    };
    for (const Case& c : cases) {
        FirmwarePage page;
        EXPECT_EQ(ParseFirmwareLine(c.line, L"LV-420", &page), c.found) << CString(c.line).ToUtf8();
        if (c.found) {
            EXPECT_EQ(page.version, c.version);
            EXPECT_EQ(page.link, c.link);
        }
    }
}

TEST(FirmwareTools, PackageNamesFromTheModelText)
{
    EXPECT_EQ(FirmwarePackageName(L"LV-420", L""), L"LV-420_Firmware_V.zip");
    EXPECT_EQ(FirmwarePackageName(L"LV-420", L"1.2"), L"LV-420_Firmware_V1.2.zip");
    for (const wchar_t* model : { L"", L"../../evil", L"a/b", L"a\\b", L"bad\nname" })
        EXPECT_EQ(FirmwarePackageName(model, L"1"), L"") << CString(model).ToUtf8();
}

class FirmwareFlow : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        if (!morvel::PeersAvailable())
            GTEST_SKIP() << "python3-pyftpdlib is not installed";
        std::filesystem::create_directories(m_files / "root/MORVEL");
        std::filesystem::create_directories(m_files / "card");
    }

    void WriteZip(const std::string& path, const std::string& name, const std::string& content)
    {
        zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        ASSERT_TRUE(zip);
        zip_fileinfo info {};
        ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0), ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
        ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    }

    std::unique_ptr<morvel::LoopbackPeer> Ftp()
    {
        return morvel::LoopbackPeer::Start("ftp_peer.py", { "--root", (m_files / "root").string(), "--log", (m_files / "ftp.log").string() });
    }

    BOOL Run(const morvel::LoopbackPeer& peer, const CString& model, const CString& password = L"secret")
    {
        m_statuses.clear();
        const FirmwareServer server { L"127.0.0.1", peer.port(), L"user", password };
        return DownloadFirmwareFtp(server, model, L"1.0", CString::FromUtf8((m_files / "card").string()),
            [&](const CString& text) { m_statuses.push_back(text); });
    }

    morvel::testing::ScratchFolder m_files;
    std::vector<CString> m_statuses;
};

TEST_F(FirmwareFlow, DownloadsAndUnpacksThePackage)
{
    const std::string firmware(200000, 'F');
    WriteZip((m_files / "root/MORVEL/LV-420_Firmware_V1.0.zip").string(), "LV-420.bin", firmware);
    auto peer = Ftp();
    ASSERT_TRUE(peer);
    EXPECT_TRUE(Run(*peer, L"LV-420"));
    EXPECT_EQ(m_statuses, (std::vector<CString> { L"Firmware Downloading", L"Firmware Download Completed" }));
    EXPECT_EQ(m_files.Read("card/LV-420.bin"), firmware);
    EXPECT_FALSE(std::filesystem::exists(m_files / "card/LV-420_Firmware_V1.0.zip")) << "the unpacked package goes";
}

TEST_F(FirmwareFlow, FailuresSayWhatHappened)
{
    WriteZip((m_files / "root/MORVEL/LV-420_Firmware_V1.0.zip").string(), "LV-420.bin", std::string(5000, 'F'));
    // A damaged archive: a byte of the stored data flipped, so its CRC no longer matches.
    std::fstream damaged(m_files / "root/MORVEL/LV-420_Firmware_V1.0.zip", std::ios::in | std::ios::out | std::ios::binary);
    damaged.seekp(100);
    damaged.put('X');
    damaged.close();
    auto peer = Ftp();
    ASSERT_TRUE(peer);
    EXPECT_FALSE(Run(*peer, L"LV-420"));
    EXPECT_EQ(m_statuses.back(), L"Firmware Download Failure");
    EXPECT_TRUE(std::filesystem::exists(m_files / "card/LV-420_Firmware_V1.0.zip")) << "a package that does not unpack stays";

    EXPECT_FALSE(Run(*peer, L"LV-420", L"wrong"));
    EXPECT_EQ(m_statuses.back(), L"Connect to Server Failure ");
    EXPECT_FALSE(Run(*peer, L"NO-SUCH"));
    EXPECT_EQ(m_statuses.back(), L"Firmware Download Failure");
    EXPECT_FALSE(Run(*peer, L"../../escape"));
    EXPECT_EQ(m_statuses.back(), L"Firmware Download Failure");
    EXPECT_EQ(traceText().find(L"secret"), std::wstring::npos);
}

TEST_F(FirmwareFlow, PageReadsTellAMissingLineFromAMissingServer)
{
    m_files.Write("web/fw.html", "<html>\r\n<TR><TD>LV-100</TD><TD>0.9</TD><TD>http://h/old.zip</TD></TR>\r\n"
                                 "<TR><TD>LV-420</TD><TD>1.05</TD><TD>http://h/new.zip</TD></TR>\r\n</html>\r\n");
    auto web = morvel::LoopbackPeer::Start("http_peer.py", { "--root", (m_files / "web").string(), "--log", (m_files / "http.log").string() });
    ASSERT_TRUE(web);
    const CString page = CString::FromUtf8("http://127.0.0.1:" + std::to_string(web->port()) + "/fw.html");
    const CString missing = CString::FromUtf8("http://127.0.0.1:" + std::to_string(web->port()) + "/status/404/fw.html");
    const struct {
        CString url;
        const wchar_t* marker;
        FirmwarePageRead read;
        const wchar_t* version;
    } cases[] = {
        { page, L"LV-420", FirmwarePageRead::Found, L"1.05" },
        { page, L"LV-999", FirmwarePageRead::NoLine, L"" },
        { missing, L"LV-420", FirmwarePageRead::NoLine, L"" },
        { L"http://127.0.0.1:1/fw.html", L"LV-420", FirmwarePageRead::NotReached, L"" },
    };
    for (const auto& c : cases) {
        FirmwarePage read;
        CString error;
        EXPECT_EQ(ReadFirmwarePage(c.url, c.marker, &read, &error), c.read) << c.url.ToUtf8() << " " << CString(c.marker).ToUtf8();
        EXPECT_EQ(read.version, c.version);
        EXPECT_EQ(error.IsEmpty(), c.read != FirmwarePageRead::NotReached);
    }
}

} // namespace
