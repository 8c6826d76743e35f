// A card's folder scan, its version files and its settings program, on folders written to disk.
#include "CardFixture.h"
#include "DeviceInfo.h"
#include "FileListLoader.h"
#include "FileManage.h"
#include "FolderScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using cardfixture::Card;

// Walks the nodes strictly between head and tail, so neither end's own path is read, and a head
// that leads straight to the tail gives an empty set. A set drops the order of the scan, but also
// hides a file listed twice.
std::set<std::wstring> ListedPaths(const CFileManage& list)
{
    std::set<std::wstring> paths;
    for (const ST_FILE_DATA* node = list.m_pHead->pNext; node != list.m_pTail; node = node->pNext)
        paths.insert(std::wstring(node->strPath.view()));
    return paths;
}

TEST(FolderScanTest, TypeSubFoldersOneLevelDeepAndRegularFilesOnly)
{
    Card card;
    card.WriteAll();
    // The same card is scanned through both spellings of its folder, into a fresh list each time.
    // Both must give identical paths, so a doubled or lost separator shows up as a set difference.
    for (bool separator : { true, false }) {
        CFileManage list;
        list.InitList();
        CFileListLoader loader(list);
        CStringArray dirs;
        GetDirectoryList(card.Folder(separator), dirs);
        int count = 0;
        for (INT_PTR i = 0; i < dirs.GetSize(); ++i)
            count += ScanMovieFiles(dirs[i], loader);
        // The directory list holds sub-folders but not the card's own folder, so files directly on
        // the card need this extra call.
        count += ScanMovieFiles(card.Folder(separator), loader);

        std::set<std::wstring> expected;
        for (const std::string& file : cardfixture::kListed)
            expected.insert(std::wstring(card.PathOf(file).view()));
        EXPECT_EQ(ListedPaths(list), expected) << "separator " << separator;
        // The sum of the scans' return values catches what the set comparison cannot: a file taken
        // twice leaves the set equal but makes this count too high.
        EXPECT_EQ(count, static_cast<int>(cardfixture::kListed.size()));
    }
}

TEST(FolderScanTest, EmptyOrMissingFolderScansNothing)
{
    // The working folder holds a recording: an empty path must not reach it.
    Card card;
    card.Write("2019-01-02-10h-20m-30s_F_normal.mp4");
    // The sub-folder gives GetDirectoryList something to report, and the file above gives
    // ScanMovieFiles something, should either take an empty path for the working folder.
    card.Write("normal/2019-01-02-10h-20m-31s_F_normal.mp4");
    // The working folder belongs to the whole process, so it is put back at the end. The checks in
    // between are EXPECT, not ASSERT: a fatal failure would return early and leave later tests in
    // this card's folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(card.Root());

    CFileManage list;
    list.InitList();
    CFileListLoader loader(list);
    CStringArray dirs;
    GetDirectoryList(L"", dirs);
    EXPECT_EQ(dirs.GetSize(), 0);
    EXPECT_EQ(ScanMovieFiles(L"", loader), 0);
    EXPECT_EQ(ScanMovieFiles(card.PathOf("gone/"), loader), 0);
    EXPECT_EQ(list.GetCount(), 0);
    std::filesystem::current_path(before);
}

TEST(FolderScanTest, NamesOfAnyCharactersAndLength)
{
    Card card;
    // The escapes are UTF-8: two characters of three bytes and one of four, which lies beyond
    // U+FFFF and takes two units where wide characters have 16 bits.
    const std::string unicode = "2019-01-02-10h-20m-30s_F_normal \xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x9A\x97.mp4";
    std::string deep = "normal";
    // Six levels of 60 letters plus a slash add 366 characters to "normal", while each single name
    // stays short enough for common file systems.
    for (int i = 0; i < 6; ++i)
        deep += "/" + std::string(60, 'a' + i);
    card.Write(unicode);
    card.Write(deep + "/x.mp4");
    CFileManage list;
    list.InitList();
    CFileListLoader loader(list);
    // One, not two: the deep file exists already, but a scan does not enter sub-folders.
    EXPECT_EQ(ScanMovieFiles(card.Folder(), loader), 1);
    ASSERT_NE(list.GetFileDataNode(card.PathOf(unicode)), nullptr);
    const CString longFolder = card.PathOf(deep);
    ASSERT_GT(longFolder.GetLength(), 300);
    // The same loader is used again, so this also shows that the result counts the files of one
    // call, not a running total.
    EXPECT_EQ(ScanMovieFiles(longFolder, loader), 1);
    EXPECT_NE(list.GetFileDataNode(card.PathOf(deep + "/x.mp4")), nullptr);
}

TEST(MovieNameTest, LastThreeCharactersInAnyCase)
{
    // A bare "mp4" passes because no dot is asked for.
    for (const wchar_t* yes : { L"a.mp4", L"a.MOV", L"a.Avi", L"mp4", L"/c/x.aVi" })
        EXPECT_TRUE(IsMovieFilePath(yes)) << yes;
    // "a.mp4.part" fails since it ends in "art". The empty text and "p4" are shorter than three
    // characters, so taking the last three must not reach before the start.
    for (const wchar_t* no : { L"a.mp3", L"a.mp4.part", L"", L"p4", L"a.mkv" })
        EXPECT_FALSE(IsMovieFilePath(no)) << no;
}

struct VersionCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files; // path under the card, contents
    const char* folder;                                      // under the card; "" the card itself
    int found;
    const wchar_t* model;
    const wchar_t* version;
    const char* root; // under the card
};

class VersionFileTest : public testing::TestWithParam<VersionCase> { };

TEST_P(VersionFileTest, ModelAndVersionFromTheFolderOrItsParent)
{
    const VersionCase& c = GetParam();
    Card card;
    for (const auto& [file, bytes] : c.files)
        card.Write(file, bytes);
    // Makes the folder even when no file of the case lies in it, as with "NORMAL/" or "a/b/", so
    // that a failed search is due to the version files and not to an absent folder.
    std::filesystem::create_directories(card.Root() / c.folder);

    const CString folder = card.Folder() + CString::FromUtf8(c.folder);
    CString version, model, root;
    int found = GetVersionInfo(folder, version, model);
    if (found) {
        root = folder;
    } else {
        CString parent;
        // Cleared so that anything left by the first search cannot pass for the parent's answer.
        version.Empty();
        model.Empty();
        found = CheckUpperDir(folder, parent, version, model);
        if (found)
            root = parent;
    }
    EXPECT_EQ(found, c.found);
    if (found) {
        EXPECT_EQ(model, c.model);
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(root, card.Folder() + CString::FromUtf8(c.root));
    }
}

const std::string kVer = "Model=LV-420QS\r\nVersion=1.05\r\n";

// Some expectations traced: "Model=A Model=B" loses both key texts and leaves "A B"; "version=9"
// is passed over for its case, and "Version=Version=3" gives "3". A ver.txt with a model but no
// version is dropped whole, so ver.cfg supplies both values, in either line order. The binary case
// states its length, 8 + 10 + 3 = 21 bytes, because a plain literal would end at the zero byte.
INSTANTIATE_TEST_SUITE_P(Cards, VersionFileTest, testing::Values(
    VersionCase { "in the folder", { { "ver.txt", kVer } }, "", 1, L"LV-420QS", L"1.05", "" },
    VersionCase { "in the parent", { { "ver.txt", "Model=LV-420QS\nVersion=1.05\n" } }, "NORMAL/", 1, L"LV-420QS", L"1.05", "" },
    VersionCase { "two levels up is not found", { { "ver.txt", kVer } }, "a/b/", 0, L"", L"", "" },
    VersionCase { "model line only: ver.cfg next", { { "ver.txt", "Model=ONE\n" }, { "ver.cfg", "Version=2\nModel=TWO\n" } }, "", 1, L"TWO", L"2", "" },
    VersionCase { "Parameter/ver.txt", { { "Parameter/ver.txt", kVer } }, "", 1, L"LV-420QS", L"1.05", "" },
    VersionCase { "a blank after the equals sign stays", { { "ver.txt", "Model= X\r\nVersion=1.0 \r\n" } }, "", 1, L" X", L"1.0 ", "" },
    VersionCase { "a cut last line keeps no CR", { { "ver.txt", "Model=X\r\nVersion=2\r" } }, "", 1, L"X", L"2", "" },
    VersionCase { "every key text removed, case kept", { { "ver.txt", "Model=A Model=B\nversion=9\nVersion=Version=3\n" } }, "", 1, L"A B", L"3", "" },
    VersionCase { "binary file", { { "ver.txt", std::string("Model=X\nVersion=1\n\0\xff\xfe", 21) } }, "", 0, L"", L"", "" },
    VersionCase { "huge file", { { "ver.txt", "Model=X\nVersion=1\n" + std::string(200000, 'z') } }, "", 0, L"", L"", "" },
    VersionCase { "half written", { { "ver.txt", "Model=X\nVers" } }, "", 0, L"", L"", "" },
    VersionCase { "no file", {}, "", 0, L"", L"", "" }),
    [](const testing::TestParamInfo<VersionCase>& info) {
        std::string name = info.param.name;
        // GoogleTest takes letters, digits and underscores in these names, so "Parameter/ver.txt"
        // becomes "Parameter_ver_txt". Case names must still differ after this. The cast matters
        // because isalnum is undefined for negative char values.
        std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return name;
    });

TEST(VersionFileTest, EmptyFolderLooksNowhere)
{
    // Version file and settings program in the working folder must not be found.
    Card card;
    card.Write("ver.txt", kVer);
    card.Write("A_Config.exe");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(card.Root());
    CString version, model, parent, program = L"unchanged";
    EXPECT_EQ(GetVersionInfo(L"", version, model), 0);
    EXPECT_EQ(CheckUpperDir(L"", parent, version, model), 0);
    CStringArray patterns;
    // This pattern matches the file written above, so a result of 0 can only come from the empty
    // folder.
    patterns.Add(L"*_Config.exe");
    EXPECT_EQ(CheckSettingProgram(L"", patterns, program), 0);
    EXPECT_EQ(program, L"unchanged");
    EXPECT_TRUE(model.IsEmpty());
    std::filesystem::current_path(before);
}

TEST(SettingProgramTest, PatternsInOrder)
{
    CStringArray patterns;
    for (const wchar_t* pattern : { L"*_Config.exe", L"*_Configs.exe", L"*_Setting.exe", L"*_Settings.exe" })
        patterns.Add(pattern);
    struct Case {
        const char* name;
        std::vector<std::string> files;
        const char* expected; // "" none
    };
    // Files are written in the order given, with Z before M in the third case, so the lowest name
    // is not simply the first one written. "D_Config.exe/x" makes a folder whose name fits the
    // first pattern. "Config.exe" lacks the underscore that the patterns require.
    const Case cases[] = {
        { "first pattern wins", { "B_Settings.exe", "A_Config.exe" }, "A_Config.exe" },
        { "a later pattern", { "cam_Setting.exe", "readme.txt" }, "cam_Setting.exe" },
        { "lowest name of one pattern", { "Z_Config.exe", "M_Config.exe" }, "M_Config.exe" },
        { "a folder is no program", { "D_Config.exe/x" }, "" },
        { "none", { "Config.exe", "x_Config.txt" }, "" },
    };
    for (const Case& c : cases) {
        // A new card for each case keeps one case's programs from answering the next.
        Card card;
        for (const std::string& file : c.files)
            card.Write(file);
        CString program = L"before";
        EXPECT_EQ(CheckSettingProgram(card.Folder(), patterns, program), *c.expected ? 1 : 0) << c.name;
        // When nothing is found the caller's text must survive, hence the starting value "before"
        // instead of an empty string, which could not be told from a cleared one.
        EXPECT_EQ(program, *c.expected ? card.PathOf(c.expected) : CString(L"before")) << c.name;
    }
}

} // namespace
