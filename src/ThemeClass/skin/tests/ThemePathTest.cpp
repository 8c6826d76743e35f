// The theme folder, the user data folder and its settings file, the skin folder list and the
// string helpers.
#include "FixtureSkin.h"
#include "ThemeDialog.h"
#include "ThemePath.h"
#include "ThemeStrings.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using skin::testing::ScopedEnv;
using skin::testing::ScopedUserData;
using skin::testing::SkinReadRecorder;
using skin::testing::ScratchFolder;

// Starts each test with no theme folder set and puts the previous one back afterwards, because the
// path is a global shared by the whole test program.
class ThemePath : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        m_previous = g_strThemePath;
        g_strThemePath.Empty();
    }
    void TearDown() override
    {
        g_strThemePath = m_previous;
        PlatformTest::TearDown();
    }

    // Set when the fixture is built, before SetUp, so the case tables can use it for their
    // expected paths.
    const CString m_program = gf_GetModulePath();
    CString m_previous;
};

// The program folder ends in "/", while gf_SetThemePath closes a folder with "\"; the expected
// paths below therefore mix both.
TEST_F(ThemePath, ProgramFolderEndsWithASeparator)
{
    ASSERT_FALSE(m_program.IsEmpty());
    EXPECT_EQ(m_program.GetAt(0), L'/');
    EXPECT_EQ(m_program.GetAt(m_program.GetLength() - 1), L'/');
    EXPECT_TRUE(fs::is_directory(m_program.ToUtf8()));
}

// A relative folder is appended to the program folder, and a "\" is added unless the path already
// ends in one. Dropping only the dot of ".\Skins" leaves "\Skins", so the result has two
// separators in a row, which the expected texts spell out.
TEST_F(ThemePath, SetThemePathNormalisesRelativeAndAbsoluteFolders)
{
    struct Case {
        const wchar_t* path;
        CString expected;
    };
    const Case cases[] = {
        { L"Skins\\black", m_program + L"Skins\\black\\" },
        { L".\\Skins\\black", m_program + L"\\Skins\\black\\" }, // only the dot goes; still relative
        { L"./Skins", m_program + L"/Skins\\" },
        { L"gray\\", m_program + L"gray\\" },
        { L"", m_program + L"\\" },
        { L"/opt/skins/black", L"/opt/skins/black\\" }, // a folder of this system is taken as it is
        { L"\\Skins\\white\\", m_program + L"\\Skins\\white\\" }, // no drive: still in the program folder
        { L"\\Skins", m_program + L"\\Skins\\" },
        // A drive or a share lies on the system that wrote it: the folder stays.
        { L"C:\\Skins\\black", L"/before/" },
        { L"c:Skins", L"/before/" },
        { L"\\\\server\\Skins", L"/before/" },
    };
    for (const Case& c : cases) {
        // Set again for each case, so that a refused path shows as this folder unchanged and not
        // as the result of the case before.
        g_strThemePath = L"/before/";
        gf_SetThemePath(c.path);
        EXPECT_EQ(g_strThemePath, c.expected) << CString(c.path).ToUtf8();
    }
}

// With a SubPath the folder is Path + SubPath, or the SubPath in the program folder when Path is
// missing, empty, a lone "\" or refused. Without one, a folder already set stays; otherwise
// "black" takes the place of the SubPath.
TEST_F(ThemePath, LoadThemePathFollowsInfoIni)
{
    struct Case {
        const wchar_t* path;    // null: no key
        const wchar_t* subPath; // null: no key
        const wchar_t* before;  // the theme folder already set
        CString expected;
    };
    const Case cases[] = {
        { L"Skins", L"black", L"", m_program + L"Skins\\black\\" },
        { L".\\Skins", L"white", L"", m_program + L"\\Skins\\white\\" },
        { L"\\Skins", L"gray", L"", m_program + L"\\Skins\\gray\\" },
        { L"C:\\Program Files\\MORVEL", L"gray", L"/kept/", m_program + L"gray\\" }, // another system's drive
        { L"\\\\server\\Skins", L"white", L"", m_program + L"white\\" },
        { L"Skins\\", L"white", L"", m_program + L"Skins\\white\\" },
        { L"\\", L"white", L"", m_program + L"white\\" },
        { nullptr, L"gray", L"", m_program + L"gray\\" },
        { L"", L"gray", L"", m_program + L"gray\\" },
        { L"Skins", nullptr, L"/kept/", L"/kept/" },         // no SubPath: the folder stays
        { L"Skins", L"", L"/kept/", L"/kept/" },
        { L"Skins", nullptr, L"", m_program + L"Skins\\black\\" }, // a fresh account: black
        { nullptr, nullptr, L"", m_program + L"black\\" },
    };
    for (const Case& c : cases) {
        // A new user data folder for each case keeps the keys of one case from being read by the
        // next.
        ScopedUserData userData;
        if (c.path)
            userData.WriteSetting(L"Theme", L"Path", c.path);
        if (c.subPath)
            userData.WriteSetting(L"Theme", L"SubPath", c.subPath);
        // This is an input too: whether a folder is already set decides what a missing SubPath
        // does.
        g_strThemePath = c.before;
        gf_LoadThemePath();
        EXPECT_EQ(g_strThemePath, c.expected) << (c.path ? CString(c.path).ToUtf8() : "-") << " / " << (c.subPath ? CString(c.subPath).ToUtf8() : "-");
        // Loading reads; it never writes the settings file.
        if (!c.path && !c.subPath) {
            // With neither key written nothing has created the folder, so finding it would mean
            // that loading wrote something.
            EXPECT_FALSE(fs::exists(userData.Folder().ToUtf8()));
        }
    }
    // Settings written on another system find the skins beside the program.
    for (const wchar_t* path : { L"\\", L".\\", L"C:\\Program Files\\MORVEL" }) {
        ScopedUserData userData;
        userData.WriteSetting(L"Theme", L"Path", path);
        userData.WriteSetting(L"Theme", L"SubPath", L"gray");
        g_strThemePath.Empty();
        gf_LoadThemePath();
        // Looks at the real folder, so the gray skin with its ConfigPos.ini has to lie beside the
        // test program.
        EXPECT_TRUE(gf_IsFileInFolder(L"ConfigPos.ini", g_strThemePath)) << g_strThemePath.ToUtf8();
    }
}

// XDG_CONFIG_HOME is used when it is an absolute path, otherwise HOME with "/.config" added, and
// without an absolute HOME the result is empty. An unset variable and an empty one are separate
// cases with the same outcome. "/cfg" and "/cfg/" give the same folder, so a closing separator is
// not doubled.
TEST_F(ThemePath, UserDataFolderComesFromTheEnvironment)
{
    struct Case {
        std::optional<std::string> config;
        std::optional<std::string> home;
        CString expected;
    };
    const Case cases[] = {
        { "/cfg", "/home/u", L"/cfg\\MORVEL\\" },
        { "/cfg/", "/home/u", L"/cfg\\MORVEL\\" },
        { "relative/cfg", "/home/u", L"/home/u/.config\\MORVEL\\" }, // a relative XDG folder is ignored
        { "", "/home/u", L"/home/u/.config\\MORVEL\\" },
        { std::nullopt, "/home/u", L"/home/u/.config\\MORVEL\\" },
        { std::nullopt, "home/u", L"" },                              // nothing absolute: no user data
        { std::nullopt, std::nullopt, L"" },
    };
    for (const Case& c : cases) {
        ScopedEnv config("XDG_CONFIG_HOME", c.config);
        ScopedEnv homeVariable("HOME", c.home);
        EXPECT_EQ(gf_GetUserDataPath(), c.expected) << c.config.value_or("-") << " / " << c.home.value_or("-");
    }
}

TEST_F(ThemePath, UserIniRoundTripsAndTheFirstWriteCreatesAPrivateFolder)
{
    ScopedUserData userData;
    EXPECT_TRUE(gf_WriteIni(L"info.ini", L"Environment", L"Volume", L"70"));
    const fs::path folder = userData.Folder().ToUtf8();
    ASSERT_TRUE(fs::is_directory(folder));
    // The mask leaves the nine read, write and execute bits, which must be exactly those of the
    // owner: 0700.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    CString value;
    EXPECT_EQ(gf_ReadUserIni(L"info.ini", L"Environment", L"Volume", &value), 2);
    EXPECT_EQ(value, L"70");
    // `value` still holds "70" from the read above, so the empty text below shows that a missing
    // key clears it.
    EXPECT_EQ(gf_ReadUserIni(L"info.ini", L"Environment", L"Missing", &value), 0);
    EXPECT_TRUE(value.IsEmpty());

    CString joined;
    EXPECT_TRUE(gf_WriteIni(L"info.ini", L"Theme", L"Path", L"Skins"));
    // Without a SubPath the joined text is "Skins\" and not empty; only the count of 0 tells the
    // caller that the second key is missing.
    EXPECT_EQ(gf_ReadUserIniPath(L"info.ini", L"Theme", L"Path", L"SubPath", &joined), 0);
    EXPECT_EQ(joined, L"Skins\\");
    EXPECT_TRUE(gf_WriteIni(L"info.ini", L"Theme", L"SubPath", L"gray"));
    // The count is the 4 characters of "gray", not the 10 of the joined text.
    EXPECT_EQ(gf_ReadUserIniPath(L"info.ini", L"Theme", L"Path", L"SubPath", &joined), 4);
    EXPECT_EQ(joined, L"Skins\\gray");

    // An absolute file is written where it says.
    ScratchFolder elsewhere;
    EXPECT_TRUE(gf_WriteIni(elsewhere.File("other.ini"), L"S", L"K", L"V"));
    EXPECT_TRUE(fs::exists(elsewhere.Path() / "other.ini"));
}

// With both variables unset there is no application-data folder, so reads must give nothing and
// writes must fail instead of landing in the current folder.
TEST_F(ThemePath, WithoutAnAppDataFolderUserDataIsUnavailable)
{
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    CString value = L"old";
    EXPECT_EQ(gf_ReadUserIni(L"info.ini", L"Theme", L"SubPath", &value), 0);
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_FALSE(gf_WriteIni(L"info.ini", L"Theme", L"SubPath", L"gray"));
    // The failed write leaves an error line in the trace, and the file name must appear there as
    // well.
    EXPECT_NE(traceText().find(L"*ERR*"), std::wstring::npos);
    EXPECT_NE(traceText().find(L"info.ini"), std::wstring::npos);
    // Nor do the skin readers fall back to a relative file in the current folder.
    int number = 5;
    // SetUp emptied the theme folder, so this reader turns to the user data folder, which is
    // unavailable here.
    EXPECT_EQ(CThemeDialog::GetConfigValue(L"S", L"K", &number), 0);
    EXPECT_EQ(number, 0);
}

// The folder may be given with no closing separator or with either kind. An empty folder name
// finds nothing; it does not stand for the current folder.
TEST_F(ThemePath, FileInFolderComparesNamesExactly)
{
    ScratchFolder folder;
    std::ofstream(folder.Path() / "ConfigPos.ini") << "[S]\n";
    std::ofstream(folder.Path() / "configtext.ini") << "[S]\n";
    const CString path = CString::FromUtf8(folder.Path().string());
    EXPECT_TRUE(gf_IsFileInFolder(L"ConfigPos.ini", path));
    EXPECT_TRUE(gf_IsFileInFolder(L"ConfigPos.ini", path + L"/"));
    EXPECT_TRUE(gf_IsFileInFolder(L"ConfigPos.ini", path + L"\\"));
    EXPECT_FALSE(gf_IsFileInFolder(L"ConfigText.ini", path)); // spelled in lower case on disk
    EXPECT_FALSE(gf_IsFileInFolder(L"ConfigPos.ini", L""));
    EXPECT_FALSE(gf_IsFileInFolder(L"ConfigPos.ini", path + L"/missing"));
}

// The folders are made in the real program folder, as EnumSkinFolders takes no argument to point
// it elsewhere. Other skins may be listed too, so each name is looked up in the text and the whole
// list is not compared.
TEST_F(ThemePath, SkinFoldersAreThoseWithConfigPosAndNoDot)
{
    const fs::path program = m_program.ToUtf8();
    // The process id keeps these names apart from those of another run that shares the program
    // folder.
    const std::string stamp = std::to_string(::getpid());
    const std::vector<std::pair<std::string, bool>> folders {
        { "zzskinA" + stamp, true },        // a skin
        { "zzskin.B" + stamp, false },      // a dot in the name
        { "zzplain" + stamp, false },       // no ConfigPos.ini
    };
    for (const auto& [name, withPos] : folders) {
        fs::create_directories(program / name);
        // The folder with a dot gets a ConfigPos.ini as well, so that nothing but its name can
        // keep it off the list.
        if (withPos || name.find('.') != std::string::npos)
            std::ofstream(program / name / "ConfigPos.ini") << "[S]\n";
    }
    // Taken before the loop below, which removes each folder ahead of checking its name.
    const std::wstring list = CThemeDialog::EnumSkinFolders().str();
    for (const auto& [name, listed] : folders) {
        fs::remove_all(program / name);
        EXPECT_EQ(list.find(CString::FromUtf8(name).str()) != std::wstring::npos, listed) << name;
    }
    // Line breaks separate the names, and none follows the last one.
    EXPECT_TRUE(list.empty() || list.back() != L'\n');
}

// Either separator may stand before or after the name, and an empty theme folder gives an empty
// name.
TEST_F(ThemePath, ThemeNameIsTheLastFolder)
{
    struct Case {
        const wchar_t* theme;
        const wchar_t* name;
    };
    const Case cases[] = {
        { L"/opt/Skins\\black\\", L"black" }, { L"/opt/Skins/white/", L"white" }, { L"/gray", L"gray" },
        { L"black\\", L"black" },             { L"", L"" },
    };
    for (const Case& c : cases) {
        // Assigned directly, because gf_SetThemePath would change some of these forms, such as the
        // relative "black\".
        g_strThemePath = c.theme;
        EXPECT_EQ(gf_GetThemeName(), c.name) << CString(c.theme).ToUtf8();
    }
}

// The count limits the text that is searched: the first 3 characters of a\b\c are a\b, so the hit
// is at 1, while 5 reaches the one at 3. A count beyond the end searches the whole text.
TEST(ThemeStrings, ReverseSearches)
{
    EXPECT_EQ(gf_ReverseFindInLeft(L"a\\b\\c", L"\\", 3), 1);
    EXPECT_EQ(gf_ReverseFindInLeft(L"a\\b\\c", L"\\", 5), 3);
    EXPECT_EQ(gf_ReverseFindInLeft(L"a\\b\\c", L"\\", 99), 3);
    EXPECT_EQ(gf_ReverseFindInLeft(L"a\\b\\c", L"/", 5), -1);
    EXPECT_EQ(gf_ReverseFindInLeft(L"aaaa", L"aa", 4), 2); // overlapping hits count
    EXPECT_EQ(gf_ReverseFindInLeft(L"abc", L"", 3), -1);
    EXPECT_EQ(gf_ReverseFind(L"abcb", L"b"), 3);
    EXPECT_EQ(gf_ReverseFind(L"abcb", L"x"), -1);
    // The index is where the hit starts, 2, not where it ends.
    EXPECT_EQ(gf_ReverseFind(L"abcb", L"cb"), 2);
}

} // namespace
