/*
 * Checks how CFileListLoader turns a file name into a record and hands it to the list. A table of
 * NameCase rows drives one parameterized test, which parses the path and compares the record's
 * data field by field. The remaining tests cover the extension helper and AddFile together with a
 * real CFileManage, where a repeated path must not be listed again. The rows also fix what a
 * failed pattern leaves behind, so a change in the order of the patterns shows up here.
 */
#include "FileListLoader.h"
#include "FileManage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One path and the record expected from it. The path, sort key and group key are owned strings, so
// a row can build them; the pointers must refer to text that outlives the run, as literals do.
struct NameCase {
    std::wstring path;
    const wchar_t* category;
    const wchar_t* date;
    const wchar_t* dispName;
    std::wstring sortKey;  // empty: the lower-case file name
    // Not always one letter: the name-prefix patterns leave two characters where the name has
    // them, as in "f." or "fr".
    const wchar_t* channel;
    // Files are paired by this key together with the category, so front and rear rows of one
    // moment must carry the same text here.
    std::wstring groupKey;
};

// GoogleTest finds this by argument-dependent lookup and prints the path when a row fails, so it
// has to stay in the namespace of NameCase.
void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << CString(c.path);
}

class RecordingNameTest : public testing::TestWithParam<NameCase> { };

TEST_P(RecordingNameTest, BecomesItsRecord)
{
    const NameCase& c = GetParam();
    ST_FILE_DATA record = CFileListLoader::ParseFileName(c.path.c_str());

    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so a bare name such as
    // "mp4" is taken whole.
    CString name = c.path.substr(c.path.find_last_of(L"\\/") + 1);
    EXPECT_EQ(record.strPath, CString(c.path));
    EXPECT_EQ(record.strCategory, c.category);
    EXPECT_EQ(record.strDate, c.date);
    EXPECT_EQ(record.strDispName, c.dispName);
    // An empty expected key stands for the name in lower case: "Holiday 2019.MOV" must sort as
    // "holiday 2019.mov".
    EXPECT_EQ(record.strSortKey, c.sortKey.empty() ? name.MakeLower() : CString(c.sortKey));
    EXPECT_EQ(record.strChannel, c.channel);
    EXPECT_EQ(record.strGroupKey, CString(c.groupKey));
    // Parsing a name must leave this at zero, whatever pattern matched.
    EXPECT_EQ(record.nValue, 0);
}

// 75 characters, more than the parser's word buffer takes. Its row still expects EVENT, so the
// start of the word must be enough to settle the category.
const std::wstring kLongWord = L"event" + std::wstring(70, L'x');

// In the first row the date becomes "2019.01.02", the display name keeps time, channel and
// extension but drops the category word, and the group key is the text before "_f". Where no
// pattern matches, the category is ETC, the date is empty and the display name is the whole
// lower-case name; channel and group key may still hold what a failed pattern stored, as in the
// "_F_NORMAL" row, which keeps "f".
INSTANTIATE_TEST_SUITE_P(Patterns, RecordingNameTest, testing::Values(
    // Front and rear of one moment share group key and category.
    NameCase { L"d:\\rec\\2019-01-02-10h-20m-30s_F_normal.mp4", L"NORMAL", L"2019.01.02", L"10h-20m-30s_f.mp4",
        L"2019-01-02-10h-20m-30s_f_normal.mp4", L"f", L"2019-01-02-10h-20m-30s" },
    NameCase { L"/card/normal/2019-01-02-10h-20m-30s_R_normal.mp4", L"NORMAL", L"2019.01.02", L"10h-20m-30s_r.mp4", L"", L"r",
        L"2019-01-02-10h-20m-30s" },
    NameCase { L"2019-01-02-10h-20m-30s_F_normal_1.mp4", L"NORMAL", L"2019.01.02", L"10h-20m-30s_f_1.mp4", L"", L"f",
        L"2019-01-02-10h-20m-30s" },
    NameCase { L"2019-01-02-10h-20m-30s_F_normal.MP4", L"NORMAL", L"2019.01.02", L"10h-20m-30s_f.mp4", L"", L"f",
        L"2019-01-02-10h-20m-30s" },
    // The category words of the rest count only in lower case.
    NameCase { L"2019-01-02-10h-20m-30s_F_NORMAL.mp4", L"ETC", L"", L"2019-01-02-10h-20m-30s_f_normal.mp4", L"", L"f",
        L"2019-01-02-10h-20m-30s" },
    // "my" anywhere in the lower-case name makes a user folder.
    NameCase { L"2019-01-02-10h-20m-30s_F_dummy.mp4", L"MYFOLDER", L"2019.01.02", L"10h-20m-30s_f.mp4", L"", L"f",
        L"2019-01-02-10h-20m-30s" },
    // A word is cut at white space and at the text buffer.
    NameCase { L"2019-01-02-10h-20m-30s_F_event copy.mp4", L"ETC", L"", L"2019-01-02-10h-20m-30s_f_event copy.mp4", L"", L"f",
        L"2019-01-02-10h-20m-30s" },
    NameCase { L"2019-01-02-10h-20m-30s_F_" + kLongWord + L".mp4", L"EVENT", L"2019.01.02", L"10h-20m-30s_f.mp4", L"", L"f",
        L"2019-01-02-10h-20m-30s" },
    // Numbers are taken as scanned.
    NameCase { L"2019-13-01-10h-20m-30s_F_event.mp4", L"EVENT", L"2019.13.01", L"10h-20m-30s_f.mp4", L"", L"f",
        L"2019-13-01-10h-20m-30s" },
    NameCase { L"2019-01-02-10h--5m-30s_F_event.mp4", L"EVENT", L"2019.01.02", L"10h--5m-30s_f.mp4", L"", L"f",
        L"2019-01-02-10h--5m-30s" },
    // Pattern 0 stores "n" before failing; the next pattern that matches keeps it.
    NameCase { L"2019-01-02-10h-20m-30s_normal.mp4", L"NORMAL", L"2019.01.02", L"10h-20m-30s.mp4", L"", L"n",
        L"2019-01-02-10h-20m-30s_normal.mp4" },
    NameCase { L"2019-01-02-10h-20m-30s_park_event.mp4", L"EVENT", L"2019.01.02", L"10h-20m-30s_t.mp4", L"", L"p",
        L"2019-01-02-10h-20m-30s_park_event.mp4" },
    // Pattern 7 takes the "c" as its literal and stores the "l" after it.
    NameCase { L"2019-01-02-10h-20m-30s_clip.mp4", L"ETC", L"", L"2019-01-02-10h-20m-30s_clip.mp4", L"", L"l",
        L"2019-01-02-10h-20m-30s_clip.mp4" },
    NameCase { L"2019-01-02-10h20m30s_event.mp4", L"EVENT", L"2019.01.02", L"10h-20m-30s.mp4", L"", L"",
        L"2019-01-02-10h20m30s" },
    NameCase { L"20190102-10h20m30s_R_E.mp4", L"EVENT", L"2019.01.02", L"10h20m30s_r.mp4", L"", L"r", L"20190102-10h20m30s_" },
    NameCase { L"20190102-10h20m30s_F_N.avi", L"NORMAL", L"2019.01.02", L"10h20m30s_f.avi", L"", L"f", L"20190102-10h20m30s_" },
    NameCase { L"20190102-10h20m30s_P.mp4", L"PARKING", L"2019.01.02", L"10h20m30s.mp4", L"", L"p",
        L"20190102-10h20m30s_p.mp4" },
    NameCase { L"2019-01-02-10h-20m-30s_c2_event.mp4", L"EVENT", L"2019.01.02", L"10h-20m-30s_c2.mp4", L"", L"2",
        L"2019-01-02-10h-20m-30s_c2_event.mp4" },
    NameCase { L"2019-01-02-10h-20m-30s_c3-manual.mp4", L"MANUAL", L"2019.01.02", L"10h-20m-30s_c3.mp4", L"", L"3",
        L"2019-01-02-10h-20m-30s_c3-manual.mp4" },
    // Name-prefix patterns: the code letter is looked for as scanned in the lower-case name.
    NameCase { L"ABCD_0001_20190102_1020_F.mp4", L"ABCD", L"2019.01.02", L"0001_1020_F", L"", L"f.", L"" },
    NameCase { L"abcd_0001_20190102_1020_r.mp4", L"ABCD", L"2019.01.02", L"0001_1020_r", L"", L"r.",
        L"abcd_0001_20190102_1020" },
    NameCase { L"abcd_0001_20190102_1020_fr.mp4", L"ABCD", L"2019.01.02", L"0001_1020_fr", L"", L"fr",
        L"abcd_0001_20190102_1020" },
    NameCase { L"ABCD0001_20190102_1020_R.avi", L"ABCD", L"2019.01.02", L"00011020_R", L"", L"r.", L"" },
    NameCase { L"Mini0002_20190102_102030_f.mov", L"MINI", L"2019.01.02", L"10:20:30_0002_f", L"", L"f.",
        L"mini0002_20190102_102030" },
    NameCase { L"ch2_0001_20190102_102030_5_6_M.avi", L"MOTION", L"2019.01.02", L"0001_1020_fr", L"", L"",
        L"ch2_0001_20190102_102030_5_6_m" },
    NameCase { L"ch1_0001_20190102_102030_5_6_x.avi", L"NORMAL", L"2019.01.02", L"0001_1020_f", L"", L"",
        L"ch1_0001_20190102_102030_5_6_x" },
    // No pattern.
    NameCase { L"/media/card/movie.mp4", L"ETC", L"", L"movie.mp4", L"", L"", L"movie" },
    NameCase { L"Holiday 2019.MOV", L"ETC", L"", L"holiday 2019.mov", L"", L"", L"holiday 2019" },
    NameCase { L"mp4", L"ETC", L"", L"mp4", L"", L"", L"" }));

TEST(RejoinExtension, KeepsThreeLetterExtensionsAndTakesTheLastFourCharacters)
{
    // The results equal the text before the last dot followed by the last four characters. For
    // "clip.ts" that is "clip" + "p.ts" = "clipp.ts"; "clipmp4" has no dot, so only "pmp4" is
    // left.
    EXPECT_EQ(CFileListLoader::RejoinExtension(L"a_f.mp4"), L"a_f.mp4");
    EXPECT_EQ(CFileListLoader::RejoinExtension(L"a.b.mp4"), L"a.b.mp4");
    EXPECT_EQ(CFileListLoader::RejoinExtension(L"clip.ts"), L"clipp.ts");
    EXPECT_EQ(CFileListLoader::RejoinExtension(L"clipmp4"), L"pmp4");
}

TEST(CFileListLoader, AddFileListsEachPathOnce)
{
    CFileManage list;
    list.InitList();
    CFileListLoader loader(list);

    loader.AddFile(L"/card/2019-01-02-10h-20m-30s_F_normal.mp4");
    loader.AddFile(L"/card/2019-01-02-10h-20m-30s_R_normal.mp4");
    // The same path as the first call: it must leave the count at 2.
    loader.AddFile(L"/card/2019-01-02-10h-20m-30s_F_normal.mp4");

    ASSERT_EQ(list.GetCount(), 2);
    int count = 0;
    // The key and category must equal what the parser stored for both names. The rear file is the
    // clicked one, yet the front file still comes first: slots follow the channel, not the click.
    auto paths = list.GetChannelFiles(L"2019-01-02-10h-20m-30s", L"/card/2019-01-02-10h-20m-30s_R_normal.mp4", L"NORMAL", count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(paths[0], L"/card/2019-01-02-10h-20m-30s_F_normal.mp4");
    EXPECT_EQ(paths[1], L"/card/2019-01-02-10h-20m-30s_R_normal.mp4");
}

} // namespace
