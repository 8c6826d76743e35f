// The settings read at start from info.ini, and the browser emulation value: the machine's keys
// are only read, the user's get the value.
#include "PlayerSettings.h"

#include "core/Registry.h"
#include "testing/PlatformTest.h"
#include "testing/TempFile.h"

#include <filesystem>
#include <fstream>

namespace {

// Pairs a scratch settings folder with small text files, and checks what the settings reader and
// the browser emulation code make of them. The fixture points XDG_CONFIG_HOME at the scratch
// folder, so the code under test finds info.ini and the user's registry.reg under its MORVEL
// folder. A test first writes its input, then calls the reader or writer, then compares the
// returned struct or the registry text. The version test needs none of this, as its function works
// on a string alone.
class PlayerSettingsTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        setenv("XDG_CONFIG_HOME", m_home.folder().c_str(), 1);
        // An output stream creates a file but no folders, so without this WriteInfo would fail
        // silently and each case would read the defaults.
        std::filesystem::create_directories(m_home.folder() / "MORVEL");
    }
    void TearDown() override
    {
        // The machine registry path is set through a free function and outlives the fixture, so it
        // is reset here to keep one test's file out of the next test.
        morvel::SetMachineRegistryFile(L"");
        unsetenv("XDG_CONFIG_HOME");
        PlatformTest::TearDown();
    }
    // Opening truncates, so a loop can call this once per case. The temporary stream closes at the
    // end of the statement, which puts the bytes on disk before the settings are read.
    void WriteInfo(const std::string& bytes) const { std::ofstream(m_home.folder() / "MORVEL" / "info.ini", std::ios::binary) << bytes; }
    // A missing file gives an empty string, since a stream that failed to open yields no
    // characters. The tests use that to see that nothing was written.
    std::string UserRegistry() const
    {
        std::ifstream file(m_home.folder() / "MORVEL" / "registry.reg");
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    morvel::testing::TempFile m_home { "unused" };
};

TEST_F(PlayerSettingsTest, StartUpValuesFromInfoIni)
{
    // An empty GpsPopup keeps the default TRUE, while text that is no number turns it off. An
    // unknown skin name falls back to black. A folder gets one closing separator in its own style:
    // a slash after a path with slashes, otherwise a backslash, so "rec" becomes "rec\".
    const struct {
        const char* info;
        BOOL gpsPopup;
        int skin;
        const wchar_t* folder;
    } cases[] = {
        { "", TRUE, SkinBlack, L"" },
        { "[Environment]\nGpsPopup=0\n", FALSE, SkinBlack, L"" },
        { "[Environment]\nGpsPopup=1\n", TRUE, SkinBlack, L"" },
        { "[Environment]\nGpsPopup=yes\n", FALSE, SkinBlack, L"" },
        { "[Environment]\nGpsPopup=\n", TRUE, SkinBlack, L"" },
        { "[Theme]\nSubPath=gray\n", TRUE, SkinGray, L"" },
        { "[Theme]\nSubPath=white\n", TRUE, SkinWhite, L"" },
        { "[Theme]\nSubPath=blue\n", TRUE, SkinBlack, L"" },
        { "[Theme]\nLastPlayFolder=D:\\rec\n", TRUE, SkinBlack, L"D:\\rec\\" },
        { "[Theme]\nLastPlayFolder=D:\\rec\\\n", TRUE, SkinBlack, L"D:\\rec\\" },
        { "[Theme]\nLastPlayFolder=/media/card/rec\n", TRUE, SkinBlack, L"/media/card/rec/" },
        { "[Theme]\nLastPlayFolder=/media/card/rec/\n", TRUE, SkinBlack, L"/media/card/rec/" },
        { "[Theme]\nLastPlayFolder=rec\n", TRUE, SkinBlack, L"rec\\" },
    };
    for (const auto& c : cases) {
        WriteInfo(c.info);
        const ST_PLAYER_SETTINGS settings = ReadPlayerSettings();
        EXPECT_EQ(settings.bGpsPopup, c.gpsPopup) << c.info;
        EXPECT_EQ(settings.nSkinIndex, c.skin) << c.info;
        EXPECT_EQ(settings.strLastPlayFolder, CString(c.folder)) << c.info;
    }
}

TEST_F(PlayerSettingsTest, BinaryInfoIniGivesTheDefaults)
{
    std::string junk = "\x89PNG\r\n\x1a\n";
    // A fixed start value gives the same junk on each run, so a failure can be repeated. The
    // unsigned product wraps by definition, and the top byte is taken because the low bits of such
    // a generator repeat quickly.
    uint32_t state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        junk += static_cast<char>(state >> 24);
    }
    WriteInfo(junk);
    const ST_PLAYER_SETTINGS settings = ReadPlayerSettings();
    EXPECT_TRUE(settings.bGpsPopup);
    EXPECT_EQ(settings.nSkinIndex, SkinBlack);
    EXPECT_TRUE(settings.strLastPlayFolder.IsEmpty());
}

TEST_F(PlayerSettingsTest, NoInfoIniGivesTheDefaultsAndWritesNothing)
{
    const ST_PLAYER_SETTINGS settings = ReadPlayerSettings();
    EXPECT_TRUE(settings.bGpsPopup);
    EXPECT_EQ(settings.nSkinIndex, SkinBlack);
    EXPECT_TRUE(settings.strLastPlayFolder.IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(m_home.folder() / "MORVEL" / "info.ini"));
}

TEST(BrowserEmulation, ValueFromTheVersionsMajorNumber)
{
    // The value is the number before the first dot times 1000, so "11.0.9600.19596" gives 11000.
    // Major 7 gives none, and so does anything but digits before the dot, a leading space or sign
    // included, or a number too large for 32 bits.
    const struct {
        const wchar_t* version;
        std::optional<DWORD> value;
    } cases[] = {
        { L"11.0.9600.19596", 11000 }, { L"9.11.9600.16428", 9000 }, { L"8", 8000 }, { L"7.0.6000.16386", std::nullopt },
        { L"", std::nullopt }, { L".9", std::nullopt }, { L"x9.1", std::nullopt }, { L"9x.1", std::nullopt },
        { L" 9.1", std::nullopt }, { L"-9.1", std::nullopt }, { L"99999999999.0", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrowserEmulationValue(c.version), c.value) << CString(c.version);
}

TEST_F(PlayerSettingsTest, MachineVersionIsReadAndTheUsersValueWritten)
{
    const std::filesystem::path machine = m_home.folder() / "machine.reg";
    const struct {
        const char* machineFile;
        // 0x2328 is 9000, from major version 9, stored under the last part of the program path
        // passed in. A key holding just "Version" writes nothing: svcVersion is the value that
        // counts.
        const char* written;  // the user's file holds this, or nothing is written when null
    } cases[] = {
        { "[Software\\Microsoft\\Internet Explorer]\n\"svcVersion\"=\"9.11.9600.16428\"\n", "\"MorvelPlayer\"=dword:00002328" },
        { "[Software\\Microsoft\\Internet Explorer]\n\"svcVersion\"=\"7.0.6000.16386\"\n", nullptr },
        { "[Software\\Microsoft\\Internet Explorer]\n\"Version\"=\"9.0\"\n", nullptr },
        { "", nullptr },
    };
    for (const auto& c : cases) {
        // The first case leaves a value behind, which would make the later cases that expect no
        // writing fail.
        std::filesystem::remove(m_home.folder() / "MORVEL" / "registry.reg");
        std::ofstream(machine) << c.machineFile;
        morvel::SetMachineRegistryFile(machine.wstring());
        SetBrowserEmulation(L"/opt/morvel/bin/MorvelPlayer");
        if (c.written)
            EXPECT_NE(UserRegistry().find(c.written), std::string::npos) << UserRegistry();
        else
            EXPECT_EQ(UserRegistry(), "") << c.machineFile;
    }
    // The machine's file is never touched.
    std::ifstream file(machine);
    // The last case left this file empty, so any text found here would have come from the code
    // under test.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "");
}

} // namespace
