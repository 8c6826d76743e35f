/*
 * Checks the linked recording list of CFileManage: where additions land, how sorts reorder it, how
 * files of one moment are gathered, and what lookups and deletions do. Most tests read the list
 * back through the fixture's Paths(), which also verifies the links. Sorts are compared with
 * ReferenceSort, a literal exchange sort on copies, and random runs of additions, deletions and
 * sorts with a plain vector that follows the same rules. Records are built by hand through Record
 * and Channel, or by CFileListLoader where real file names matter. InitList has to come before the
 * first addition.
 */
#include "FileManage.h"

#include "FileListLoader.h"

#include "core/Trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Leaves channel and group key empty and the category at NORMAL, so tests of order name only the
// fields that decide it.
ST_FILE_DATA Record(const wchar_t* path, const wchar_t* sortKey, const wchar_t* date = L"", const wchar_t* dispName = L"")
{
    ST_FILE_DATA record;
    record.strPath = path;
    record.strSortKey = sortKey;
    record.strDate = date;
    record.strDispName = dispName;
    record.strCategory = L"NORMAL";
    return record;
}

// The path doubles as the sort key. As the list runs in descending key order, the letters of a
// path choose where its file is met in the walk: "c_r" comes before "b_f", and that before "a_f".
ST_FILE_DATA Channel(const wchar_t* path, const wchar_t* group, const wchar_t* channel, const wchar_t* category = L"NORMAL")
{
    ST_FILE_DATA record = Record(path, path);
    record.strGroupKey = group;
    record.strChannel = channel;
    record.strCategory = category;
    return record;
}

// GoogleTest builds a new fixture for each test, so no test sees records or a comparator left by
// another.
class FileManageTest : public testing::Test {
protected:
    void SetUp() override { m_list.InitList(); }

    // Paths from head to tail, after checking the links both ways.
    std::vector<std::wstring> Paths() const
    {
        std::vector<std::wstring> paths;
        // Head and tail are sentinels that hold no recording. Their outer links point back at
        // themselves, and the records lie strictly between them.
        EXPECT_EQ(m_list.m_pHead->pPrev, m_list.m_pHead);
        EXPECT_EQ(m_list.m_pTail->pNext, m_list.m_pTail);
        for (ST_FILE_DATA* node = m_list.m_pHead->pNext; node != m_list.m_pTail; node = node->pNext) {
            // These are EXPECT checks because the ASSERT macros return without a value and do not
            // compile in a function that returns one.
            EXPECT_EQ(node->pPrev->pNext, node);
            EXPECT_EQ(node->pNext->pPrev, node);
            paths.push_back(node->strPath.str());
        }
        // The count is kept apart from the links, so an addition or deletion that updates only one
        // of them is caught here.
        EXPECT_EQ(static_cast<int>(paths.size()), m_list.GetCount());
        return paths;
    }

    void Add(std::initializer_list<ST_FILE_DATA> records)
    {
        // The records are temporaries that end with the caller's statement, so the list must hold
        // copies of its own. A result of 1 means added; 0 means refused.
        for (const ST_FILE_DATA& record : records)
            EXPECT_EQ(m_list.AddFileData(record), 1) << record.strPath;
    }

    CFileManage m_list;
};

using Strings = std::vector<std::wstring>;

TEST_F(FileManageTest, AddsInDescendingKeyOrderNewestFirstAmongEquals)
{
    // A record goes in front of the first one whose key is not greater. "a" finds none and goes
    // last; "c" finds "b" at the head and goes before it.
    Add({ Record(L"b", L"b"), Record(L"a", L"a"), Record(L"c", L"c") });
    EXPECT_EQ(Paths(), (Strings { L"c", L"b", L"a" }));

    // "b2" stops at "b" and lands before it, and "b3" stops at "b2". That is how the newest of
    // equal keys comes first.
    Add({ Record(L"b2", L"b"), Record(L"0", L"0"), Record(L"b3", L"b"), Record(L"d", L"d") });
    EXPECT_EQ(Paths(), (Strings { L"d", L"c", L"b3", L"b2", L"b", L"a", L"0" }));
}

TEST_F(FileManageTest, DeletingKeepsThePlaceOfLaterAdditions)
{
    // The list starts as b2, b1, a. The deletions remove first the front record of key "b", then
    // the last one, and at the end the whole run, so a remembered place for a key must move or
    // vanish with its record. "b4" then has to find its place before "a" with no "b" left to guide
    // it.
    Add({ Record(L"b1", L"b"), Record(L"b2", L"b"), Record(L"a", L"a") });
    m_list.DeleteNode(m_list.GetFileDataNode(L"b2"));
    Add({ Record(L"b3", L"b") });
    m_list.DeleteNode(m_list.GetFileDataNode(L"b1"));
    m_list.DeleteNode(m_list.GetFileDataNode(L"b3"));
    Add({ Record(L"b4", L"b"), Record(L"c", L"c") });

    EXPECT_EQ(Paths(), (Strings { L"c", L"b4", L"a" }));
}

// Keys order as UTF-16 code units: a character beyond U+FFFF is a surrogate pair there and
// sorts below U+FF21, though its code point is greater.
TEST_F(FileManageTest, OrdersByUtf16CodeUnits)
{
    // U+1F600 is the pair D83D DE00, and D83D is below FF21, so in descending order "wide" comes
    // before "emoji". Where wchar_t has 32 bits, a plain comparison of the characters would turn
    // the two round.
    Add({ Record(L"emoji", L"\U0001F600", L"", L"\U0001F600.mp4"), Record(L"wide", L"\uFF21", L"", L"\uFF21.mp4"),
        Record(L"plain", L"z", L"", L"z.mp4") });
    EXPECT_EQ(Paths(), (Strings { L"wide", L"emoji", L"plain" }));

    // Display names follow the same code unit order as the sort keys.
    m_list.SortByLessTest(FALSE);
    EXPECT_EQ(Paths(), (Strings { L"plain", L"emoji", L"wide" }));
    // The first key not above it is "z", at the head.
    Add({ Record(L"emoji2", L"\U0001F601") });
    EXPECT_EQ(Paths(), (Strings { L"emoji2", L"plain", L"emoji", L"wide" }));
}

TEST_F(FileManageTest, RefusesASecondRecordForOnePath)
{
    EXPECT_EQ(m_list.AddFileData(Record(L"/card/x.mp4", L"x.mp4")), 1);
    // The path alone decides: a different sort key does not make it a new record, and the first
    // record stays unchanged, as the lookup below confirms.
    EXPECT_EQ(m_list.AddFileData(Record(L"/card/x.mp4", L"other")), 0);
    // Paths compare exactly: another spelling is another record.
    EXPECT_EQ(m_list.AddFileData(Record(L"/card/X.mp4", L"x.mp4")), 1);

    EXPECT_EQ(Paths(), (Strings { L"/card/X.mp4", L"/card/x.mp4" }));
    EXPECT_EQ(m_list.GetFileDataNode(L"/card/x.mp4")->strSortKey, L"x.mp4");
    EXPECT_EQ(m_list.GetFileDataNode(L"/card/none.mp4"), nullptr);
}

TEST_F(FileManageTest, SortsByDateBothWays)
{
    // The keys put the list in the order 2, 1, 3, which neither date direction matches, so both
    // sorts have to move records.
    Add({ Record(L"3", L"a", L"2019.01.03"), Record(L"1", L"b", L"2019.01.01"), Record(L"2", L"c", L"2019.01.02") });
    ST_FILE_DATA* third = m_list.GetFileDataNode(L"3");

    EXPECT_TRUE(m_list.SortByLessTest(TRUE));
    EXPECT_EQ(Paths(), (Strings { L"1", L"2", L"3" }));
    // The comparator stays set after the sort.
    EXPECT_EQ(m_list.m_pfnCompare, &IsDateLess);

    EXPECT_TRUE(m_list.SortByGreaterTest(TRUE));
    EXPECT_EQ(Paths(), (Strings { L"3", L"2", L"1" }));
    // Records keep their addresses, so pointers held by the play list stay with their files.
    EXPECT_EQ(third->strPath, L"3");
    // Sorting relinks the nodes instead of moving their contents: the node found before both sorts
    // is still the one holding "3", now at the head.
    EXPECT_EQ(m_list.m_pHead->pNext, third);
}

TEST_F(FileManageTest, SortsByDisplayNameBothWays)
{
    // Display names start with the time of day, so text order is time order here: 09h, 10h, 23h.
    Add({ Record(L"x", L"1", L"", L"10h-20m-30s_f.mp4"), Record(L"y", L"2", L"", L"09h-00m-00s_r.mp4"),
        Record(L"z", L"3", L"", L"23h-59m-59s.mp4") });

    EXPECT_TRUE(m_list.SortByLessTest(FALSE));
    EXPECT_EQ(Paths(), (Strings { L"y", L"x", L"z" }));
    EXPECT_TRUE(m_list.SortByGreaterTest(FALSE));
    EXPECT_EQ(Paths(), (Strings { L"z", L"x", L"y" }));
    EXPECT_EQ(m_list.m_pfnCompare, &IsDispNameGreater);
}

TEST_F(FileManageTest, SortingAnEmptyListReportsFalseAndKeepsTheComparator)
{
    // The list is initialised but holds no record. Sorting it returns false before a comparator is
    // stored, so the field is still null.
    EXPECT_FALSE(m_list.SortByLessTest(TRUE));
    EXPECT_EQ(m_list.m_pfnCompare, nullptr);
    Add({ Record(L"a", L"a", L"2019.01.01") });
    EXPECT_TRUE(m_list.SortByGreaterTest(TRUE));
    m_list.RemoveAll();
    EXPECT_FALSE(m_list.SortByLessTest(FALSE));
    // RemoveAll keeps the comparator, and the failed name sort does not replace it, so the one
    // from the date sort remains.
    EXPECT_EQ(m_list.m_pfnCompare, &IsDateGreater);
}

TEST_F(FileManageTest, AdditionsAfterASortWalkTheSortedOrder)
{
    Add({ Record(L"a", L"a", L"2019.01.01"), Record(L"b", L"b", L"2019.01.03"), Record(L"c", L"c", L"2019.01.02") });
    // After this sort the keys read a, c, b from the head and no longer descend, so a search that
    // relies on descending keys would pick wrong places for the additions below.
    m_list.SortByLessTest(TRUE);
    ASSERT_EQ(Paths(), (Strings { L"a", L"c", L"b" }));

    // The first record whose key is not greater is "a", at the head.
    Add({ Record(L"bb", L"bb") });
    // Nothing is less than or equal to "0": the record goes last.
    Add({ Record(L"0", L"0") });
    EXPECT_EQ(Paths(), (Strings { L"bb", L"a", L"c", L"b", L"0" }));
}

// Clicks on a column alternate the direction ("less" first, as after start-up); whatever order
// the list had, each click gives the one order of its direction, the other's exact reverse.
struct ClickCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // TRUE sorts by date, FALSE by display name.
    BOOL byDate;
    Strings listed;     // paths as the folder loading lists them
    Strings ascending;  // the paths from head to tail after a "less" sort
};

class SortClicksTest : public testing::TestWithParam<ClickCase> { };

TEST_P(SortClicksTest, EachDirectionIsOneOrderAndTheOthersReverse)
{
    const ClickCase& c = GetParam();
    CFileManage list;
    list.InitList();
    CFileListLoader loader(list);
    for (const std::wstring& path : c.listed)
        loader.AddFile(path.c_str());
    // A path refused as a duplicate would shorten the list and make the comparisons below
    // misleading, so the test stops here.
    ASSERT_EQ(list.GetCount(), static_cast<int>(c.listed.size()));

    Strings descending(c.ascending.rbegin(), c.ascending.rend());
    // The first click sorts the loading order and the later ones the reverse of their own goal.
    // Clicks 1 and 3 must agree, as must 2 and 4, so the result may not depend on the order before
    // the click.
    for (int click = 0; click < 4; ++click) {
        const bool less = click % 2 == 0;
        ASSERT_TRUE(less ? list.SortByLessTest(c.byDate) : list.SortByGreaterTest(c.byDate));
        Strings paths;
        for (ST_FILE_DATA* node = list.m_pHead->pNext; node != list.m_pTail; node = node->pNext)
            paths.push_back(node->strPath.str());
        EXPECT_EQ(paths, less ? c.ascending : descending) << "click " << click + 1;
    }
}

// Ties fall through from date or display name to the file name and then to the path. In
// EqualDisplayNames the "09h" file leads, then three files share "10h-20m-30s_f.mp4": the one of
// the 2nd comes first, and on the 3rd "_f_event" precedes "_f_normal". The rear file
// "10h-20m-30s_r.mp4" ends the list.
INSTANTIATE_TEST_SUITE_P(Clicks, SortClicksTest, testing::Values(
    // One date for all: the moments in time order, front before rear.
    ClickCase { "OneDayOfPairs", TRUE,
        { L"/card/2019-01-02-10h-20m-30s_F_normal.mp4", L"/card/2019-01-02-10h-20m-30s_R_normal.mp4",
            L"/card/2019-01-02-10h-21m-30s_F_normal.mp4", L"/card/2019-01-02-10h-21m-30s_R_normal.mp4",
            L"/card/2019-01-02-10h-22m-30s_F_normal.mp4", L"/card/2019-01-02-10h-22m-30s_R_normal.mp4",
            L"/card/2019-01-02-10h-19m-30s_F_normal.mp4", L"/card/2019-01-02-10h-19m-30s_R_normal.mp4" },
        { L"/card/2019-01-02-10h-19m-30s_F_normal.mp4", L"/card/2019-01-02-10h-19m-30s_R_normal.mp4",
            L"/card/2019-01-02-10h-20m-30s_F_normal.mp4", L"/card/2019-01-02-10h-20m-30s_R_normal.mp4",
            L"/card/2019-01-02-10h-21m-30s_F_normal.mp4", L"/card/2019-01-02-10h-21m-30s_R_normal.mp4",
            L"/card/2019-01-02-10h-22m-30s_F_normal.mp4", L"/card/2019-01-02-10h-22m-30s_R_normal.mp4" } },
    // The date first (an undated name before every date), then the file name within a day.
    ClickCase { "SeveralDays", TRUE,
        { L"/card/Event/2019-01-03-08h-00m-00s_F_event.mp4", L"/card/Event/2019-01-03-08h-00m-00s_R_event.AVI",
            L"/card/2019-01-02-10h-20m-30s_F_normal.mp4", L"/card/2019-01-02-10h-20m-30s_R_normal.mp4",
            L"/card/normal/20190104-09h00m00s_F_N.mov", L"/card/2019-01-03-07h-00m-00s_F_normal.mp4",
            L"/card/2019-01-02-11h-00m-00s_F_normal.mp4", L"/card/movie.MP4" },
        { L"/card/movie.MP4", L"/card/2019-01-02-10h-20m-30s_F_normal.mp4", L"/card/2019-01-02-10h-20m-30s_R_normal.mp4",
            L"/card/2019-01-02-11h-00m-00s_F_normal.mp4", L"/card/2019-01-03-07h-00m-00s_F_normal.mp4",
            L"/card/Event/2019-01-03-08h-00m-00s_F_event.mp4", L"/card/Event/2019-01-03-08h-00m-00s_R_event.AVI",
            L"/card/normal/20190104-09h00m00s_F_N.mov" } },
    // One file name in two folders: the path decides.
    ClickCase { "OneNameInTwoFolders", TRUE,
        { L"/card/b/2019-01-02-10h-20m-30s_F_normal.mp4", L"/card/a/2019-01-02-10h-20m-30s_F_normal.mp4",
            L"/card/a/2019-01-02-10h-20m-30s_R_normal.mp4", L"/card/b/2019-01-02-10h-20m-30s_R_normal.mp4" },
        { L"/card/a/2019-01-02-10h-20m-30s_F_normal.mp4", L"/card/b/2019-01-02-10h-20m-30s_F_normal.mp4",
            L"/card/a/2019-01-02-10h-20m-30s_R_normal.mp4", L"/card/b/2019-01-02-10h-20m-30s_R_normal.mp4" } },
    // Equal display names ("10h-20m-30s_f.mp4") of other days and categories: by file name.
    ClickCase { "EqualDisplayNames", FALSE,
        { L"/card/2019-01-03-10h-20m-30s_F_normal.mp4", L"/card/2019-01-02-10h-20m-30s_R_normal.mp4",
            L"/card/2019-01-02-10h-20m-30s_F_normal.mp4", L"/card/Event/2019-01-03-10h-20m-30s_F_event.mp4",
            L"/card/2019-01-04-09h-00m-00s_F_normal.mp4" },
        { L"/card/2019-01-04-09h-00m-00s_F_normal.mp4", L"/card/2019-01-02-10h-20m-30s_F_normal.mp4",
            L"/card/Event/2019-01-03-10h-20m-30s_F_event.mp4", L"/card/2019-01-03-10h-20m-30s_F_normal.mp4",
            L"/card/2019-01-02-10h-20m-30s_R_normal.mp4" } }),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// The list's exchange sort as it reads, on copies of the records: contents move.
std::vector<std::wstring> ReferenceSort(std::vector<ST_FILE_DATA> records, CFileManage::PFN_COMPARE compare)
{
    // The test runs before the decrement: three records give last = 2, then 1, while none or one
    // give no pass, so records[0] is not touched in an empty vector.
    for (size_t last = records.size(); last-- > 1;) {
        for (size_t c = 1; c <= last; ++c) {
            // True means the first argument belongs before the second, so each pass carries the
            // record that belongs last to the front, and the swap after the pass puts it at the
            // end. Dates 2, 3, 1 under IsDateLess become 3, 2, 1 in the first pass and 1, 2, 3
            // after that swap.
            if (compare(&records[0], &records[c]))
                records[0].SwapFileData(records[c]);
        }
        records[0].SwapFileData(records[last]);
    }
    std::vector<std::wstring> paths;
    for (const ST_FILE_DATA& record : records)
        paths.push_back(record.strPath.str());
    return paths;
}

TEST_F(FileManageTest, SortEndsWhereTheExchangeSortDoesAndEachDirectionReversesTheOther)
{
    // A fixed seed repeats the same trials, so a failure's trial number can be reached again.
    std::mt19937 random(5000);
    for (int trial = 0; trial < 200; ++trial) {
        m_list.RemoveAll();
        // Zero is possible, so empty lists take part as well: the sorts then report false, and
        // both sides compare as empty.
        int size = std::uniform_int_distribution(0, 80)(random);
        int days = std::uniform_int_distribution(1, 8)(random);
        // Paths are unique, while keys, dates and names come from small ranges (21, at most 8, and
        // 6 values). Ties are therefore frequent, and the comparators' tie-breaking is tested
        // along with the main order.
        for (int i = 0; i < size; ++i) {
            std::wstring path = std::to_wstring(i);
            std::wstring key = std::to_wstring(std::uniform_int_distribution(0, 20)(random));
            // At most 8 days, so a single digit after the zero keeps the usual ten-character date.
            std::wstring date = L"2019.01.0" + std::to_wstring(std::uniform_int_distribution(1, days)(random));
            std::wstring name = std::to_wstring(std::uniform_int_distribution(0, 5)(random)) + L"h.mp4";
            m_list.AddFileData(Record(path.c_str(), key.c_str(), date.c_str(), name.c_str()));
        }
        std::vector<Strings> sorted;
        for (CFileManage::PFN_COMPARE compare : { &IsDateLess, &IsDateGreater, &IsDispNameLess, &IsDispNameGreater }) {
            // The copy is taken before the sort, because the reference must start from the same
            // order as the list. From the second comparator on, that order is the result of the
            // sort before it.
            std::vector<ST_FILE_DATA> records;
            for (ST_FILE_DATA* node = m_list.m_pHead->pNext; node != m_list.m_pTail; node = node->pNext)
                records.push_back(*node);
            if (compare == &IsDateLess || compare == &IsDateGreater)
                (compare == &IsDateLess ? m_list.SortByLessTest(TRUE) : m_list.SortByGreaterTest(TRUE));
            else
                (compare == &IsDispNameLess ? m_list.SortByLessTest(FALSE) : m_list.SortByGreaterTest(FALSE));
            ASSERT_EQ(Paths(), ReferenceSort(records, compare)) << "trial " << trial;
            sorted.push_back(Paths());
        }
        // Less by date, greater by date, less by name, greater by name.
        for (size_t less : { 0, 2 }) {
            // Reversing one direction gives the other only if no two records count as equal; a tie
            // left open would keep its order in both and fail here. Index 0 pairs with 1, index 2
            // with 3.
            std::ranges::reverse(sorted[less]);
            ASSERT_EQ(sorted[less], sorted[less + 1]) << "trial " << trial << (less ? " by name" : " by date");
        }
    }
}

// Adds, deletes and sorts in random turns, against a plain model of the list: records are
// placed by walking to the first key that is not greater, and sorted by the procedure.
TEST_F(FileManageTest, KeepsTheWalkOrderThroughAddsDeletesAndSorts)
{
    std::mt19937 random(108);
    std::vector<ST_FILE_DATA> model;
    const CFileManage::PFN_COMPARE comparators[] = { &IsDateLess, &IsDateGreater, &IsDispNameLess, &IsDispNameGreater };
    for (int step = 0; step < 1500; ++step) {
        int action = std::uniform_int_distribution(0, 9)(random);
        // Of ten equally likely actions, 0 to 5 add, 6 to 8 delete and 9 sorts. An empty model
        // forces an addition, so the deletion below always has a record to choose and size() - 1
        // cannot wrap.
        if (action < 6 || model.empty()) {
            // The step number makes each path new, even after deletions, so the addition must
            // return 1.
            std::wstring path = L"/" + std::to_wstring(step);
            std::wstring key = std::to_wstring(std::uniform_int_distribution(10, 40)(random));
            std::wstring date = std::to_wstring(std::uniform_int_distribution(1, 4)(random));
            std::wstring name = std::to_wstring(std::uniform_int_distribution(1, 9)(random));
            ST_FILE_DATA record = Record(path.c_str(), key.c_str(), date.c_str(), name.c_str());
            ASSERT_EQ(m_list.AddFileData(record), 1);
            // Gives the end when no key is small enough, and the record is then appended. The rule
            // also holds after a sort, when the keys no longer descend: it is the first match from
            // the head that counts.
            auto place = std::ranges::find_if(model, [&](const ST_FILE_DATA& r) { return r.strSortKey.view() <= key; });
            model.insert(place, record);
        } else if (action < 9) {
            // The victim is drawn from the model and looked up by path, so both sides lose the
            // same record whatever its position.
            size_t victim = std::uniform_int_distribution<size_t>(0, model.size() - 1)(random);
            m_list.DeleteNode(m_list.GetFileDataNode(model[victim].strPath));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(victim));
        } else {
            CFileManage::PFN_COMPARE compare = comparators[std::uniform_int_distribution(0, 3)(random)];
            BOOL byDate = compare == &IsDateLess || compare == &IsDateGreater;
            bool less = compare == &IsDateLess || compare == &IsDispNameLess;
            less ? m_list.SortByLessTest(byDate) : m_list.SortByGreaterTest(byDate);
            // ReferenceSort returns paths only, so the records are collected again by path. Each
            // search succeeds because the paths came from the model and are unique in it.
            std::vector<std::wstring> sorted = ReferenceSort(model, compare);
            std::vector<ST_FILE_DATA> reordered;
            for (const std::wstring& path : sorted)
                reordered.push_back(*std::ranges::find(model, CString(path), &ST_FILE_DATA::strPath));
            model = std::move(reordered);
        }
        std::vector<std::wstring> expected;
        for (const ST_FILE_DATA& record : model)
            expected.push_back(record.strPath.str());
        // Compared after each step, so a failure names the first step at which list and model
        // part.
        ASSERT_EQ(Paths(), expected) << "step " << step;
    }
}

TEST_F(FileManageTest, SortOfARangeLeavesTheRestInPlace)
{
    // The keys e to a keep the records in the order 1 to 5, and the dates are chosen so that
    // sorting the whole list would move "1" behind "3".
    Add({ Record(L"1", L"e", L"2019.01.01"), Record(L"2", L"d", L"2019.01.03"), Record(L"3", L"c", L"2019.01.02"),
        Record(L"4", L"b", L"2019.01.09"), Record(L"5", L"a", L"2019.01.00") });
    // Set by hand because Sort uses whichever comparator is stored; the SortBy calls would reorder
    // the whole list.
    m_list.m_pfnCompare = IsDateGreater;
    // Both ends belong to the range: "2", "3" and "4" have the dates 03, 02 and 09, so they end as
    // 4, 2, 3.
    m_list.Sort(m_list.GetFileDataNode(L"2"), m_list.GetFileDataNode(L"4"));
    EXPECT_EQ(Paths(), (Strings { L"1", L"4", L"2", L"3", L"5" }));

    // A last node that does not follow the first changes nothing.
    m_list.Sort(m_list.GetFileDataNode(L"3"), m_list.GetFileDataNode(L"4"));
    EXPECT_EQ(Paths(), (Strings { L"1", L"4", L"2", L"3", L"5" }));
}

struct ChannelCase {
    const char* name;
    std::vector<ST_FILE_DATA> records;
    // The path of the file the user chose, which need not be in the list.
    const wchar_t* clicked;
    const wchar_t* category;
    // The files by slot, not in list order; its size is the expected count.
    Strings expected;
};

class ChannelFilesTest : public testing::TestWithParam<ChannelCase> { };

// The moment comes back whole when it has a front and a rear file, or all four channels; in the
// other combinations the clicked file stands alone. "f" and "1" share the first slot, "r" and "2"
// the second, which is why a front file pairs with channel 2. Files of another category are left
// out, and when the clicked file itself is not among the matches the count is 0.
TEST_P(ChannelFilesTest, GathersTheMoment)
{
    const ChannelCase& c = GetParam();
    CFileManage list;
    list.InitList();
    for (const ST_FILE_DATA& record : c.records)
        list.AddFileData(record);

    // A value no result can have, so a call that leaves the count unset fails.
    int count = -1;
    std::array<CString, 4> paths = list.GetChannelFiles(L"m", c.clicked, c.category, count);
    ASSERT_EQ(count, static_cast<int>(c.expected.size()));
    // All four slots are checked: those past the count must be empty, not left over from files
    // gathered before the clicked one was found to stand alone.
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(paths[i].str(), i < c.expected.size() ? c.expected[i] : L"") << "slot " << i;
}

// Records are walked from the head, that is by descending path here (paths are the sort keys).
INSTANTIATE_TEST_SUITE_P(Moments, ChannelFilesTest, testing::Values(
    ChannelCase { "FrontAndRearFromFront", { Channel(L"a_f", L"m", L"f"), Channel(L"a_r", L"m", L"r"), Channel(L"b_f", L"n", L"f") },
        L"a_f", L"NORMAL", { L"a_f", L"a_r" } },
    ChannelCase { "FrontAndRearFromRear", { Channel(L"a_f", L"m", L"f"), Channel(L"a_r", L"m", L"r") }, L"a_r", L"NORMAL",
        { L"a_f", L"a_r" } },
    ChannelCase { "RearAlone", { Channel(L"a_r", L"m", L"r") }, L"a_r", L"NORMAL", { L"a_r" } },
    ChannelCase { "CategoriesDoNotPair", { Channel(L"a_f", L"m", L"f", L"NORMAL"), Channel(L"a_r", L"m", L"r", L"EVENT") },
        L"a_r", L"EVENT", { L"a_r" } },
    ChannelCase { "FourChannels",
        { Channel(L"a_3", L"m", L"3"), Channel(L"a_1", L"m", L"1"), Channel(L"a_4", L"m", L"4"), Channel(L"a_2", L"m", L"2") },
        L"a_3", L"NORMAL", { L"a_1", L"a_2", L"a_3", L"a_4" } },
    ChannelCase { "ThreeOfFour", { Channel(L"a_3", L"m", L"3"), Channel(L"a_1", L"m", L"1"), Channel(L"a_2", L"m", L"2") },
        L"a_2", L"NORMAL", { L"a_2" } },
    // A code that names no channel makes every file of the moment play alone, wherever it
    // stands in the walk.
    ChannelCase { "OtherCodeClicked", { Channel(L"c_r", L"m", L"r"), Channel(L"b_n", L"m", L"n"), Channel(L"a_f", L"m", L"f") },
        L"b_n", L"NORMAL", { L"b_n" } },
    ChannelCase { "RearMetBeforeOtherCode", { Channel(L"c_r", L"m", L"r"), Channel(L"b_n", L"m", L"n"), Channel(L"a_f", L"m", L"f") },
        L"c_r", L"NORMAL", { L"c_r" } },
    ChannelCase { "FrontAfterOtherCode", { Channel(L"c_r", L"m", L"r"), Channel(L"b_n", L"m", L"n"), Channel(L"a_f", L"m", L"f") },
        L"a_f", L"NORMAL", { L"a_f" } },
    ChannelCase { "OtherCodeAfterThePair", { Channel(L"c_r", L"m", L"r"), Channel(L"b_f", L"m", L"f"), Channel(L"a_n", L"m", L"n") },
        L"b_f", L"NORMAL", { L"b_f" } },
    ChannelCase { "TwoOtherCodes", { Channel(L"b_x", L"m", L"x"), Channel(L"a_y", L"m", L"") }, L"a_y", L"NORMAL", { L"a_y" } },
    // A later file of the same slot takes the slot, never the clicked file's place.
    ChannelCase { "FrontRearAndChannelOne", { Channel(L"c_r", L"m", L"r"), Channel(L"b_f", L"m", L"f"), Channel(L"a_1", L"m", L"1") },
        L"b_f", L"NORMAL", { L"b_f" } },
    ChannelCase { "TwoFrontsClickedFirst", { Channel(L"b_f", L"m", L"f"), Channel(L"a_f", L"m", L"f") }, L"b_f", L"NORMAL",
        { L"b_f" } },
    ChannelCase { "FrontAndChannelTwo", { Channel(L"b_f", L"m", L"f"), Channel(L"a_2", L"m", L"2") }, L"b_f", L"NORMAL",
        { L"b_f", L"a_2" } },
    ChannelCase { "FrontAndChannelThree", { Channel(L"b_f", L"m", L"f"), Channel(L"a_3", L"m", L"3") }, L"a_3", L"NORMAL",
        { L"a_3" } },
    ChannelCase { "NothingListed", {}, L"a_f", L"NORMAL", Strings {} },
    ChannelCase { "ClickedOfAnotherCategory", { Channel(L"a_f", L"m", L"f", L"EVENT") }, L"a_f", L"NORMAL", Strings {} }),
    [](const testing::TestParamInfo<ChannelCase>& info) { return std::string(info.param.name); });

// Files of one name in two folders, or whose names differ only in letter case, share a sort
// key; the click answers with the clicked path, never the other one.
TEST_F(FileManageTest, MomentsAreMatchedByPathNotByName)
{
    // The name serves as both group key and sort key, so twins such as "/a/x_n" and "/b/x_n"
    // differ in nothing but the path.
    auto named = [](const wchar_t* path, const wchar_t* name, const wchar_t* channel) {
        ST_FILE_DATA record = Channel(path, name, channel);
        record.strSortKey = name;
        return record;
    };
    Add({ named(L"/a/x_n", L"x_n", L"n"), named(L"/b/x_n", L"x_n", L"n"), named(L"/a/MOVIE", L"movie", L""),
        named(L"/a/movie", L"movie", L""), named(L"/c/y_f", L"y_f", L"f"), named(L"/d/y_f", L"y_f", L"f") });
    // Each record is clicked in turn, so both twins of a pair are asked for. A lookup by name
    // would return the same file for both and fail for one of them.
    for (ST_FILE_DATA* node = m_list.m_pHead->pNext; node != m_list.m_pTail; node = node->pNext) {
        int count = -1;
        std::array<CString, 4> paths = m_list.GetChannelFiles(node->strGroupKey, node->strPath, L"NORMAL", count);
        EXPECT_EQ(count, 1) << node->strPath;
        EXPECT_EQ(paths[0], node->strPath);
    }
}

TEST_F(FileManageTest, OlderLookupCountsByTheLetterAfterTheLastUnderscore)
{
    // The stored channel "?" names no channel, so a count of 2 for group "x" can only come from
    // the letters "f" and "r" in the names. These two calls take the sort key, which Channel sets
    // to the path.
    Add({ Channel(L"x_f.mp4", L"x", L"?"), Channel(L"x_r.mp4", L"x", L"?"), Channel(L"y_f.mp4", L"y", L"?") });
    EXPECT_EQ(m_list.GetGroupKey(L"x_r.mp4"), L"x");
    EXPECT_EQ(m_list.CountChannelFiles(L"x_r.mp4"), 2);
    EXPECT_EQ(m_list.CountChannelFiles(L"y_f.mp4"), 1);
    // An unknown sort key gives an empty group key instead of an error.
    EXPECT_EQ(m_list.GetGroupKey(L"none"), L"");
}

TEST_F(FileManageTest, DeletesOnlyItsOwnRecords)
{
    Add({ Record(L"/a", L"a"), Record(L"/b", L"b") });
    // It has the path and key of a listed record but lives on the stack. DeleteNode must go by the
    // node itself: matching by path would remove the listed "/a", and unlinking this one would
    // follow links that belong to no list.
    ST_FILE_DATA stranger = Record(L"/a", L"a");
    // Has to exist before the deletions, as the checks below read the messages they write.
    morvel::TraceCapture trace;

    m_list.DeleteNode(&stranger);
    m_list.DeleteNode(nullptr);
    EXPECT_EQ(Paths(), (Strings { L"/b", L"/a" }));

    m_list.DeleteNode(m_list.GetFileDataNode(L"/a"));
    EXPECT_NE(trace.text().find(L"delete node: /a\n"), std::wstring::npos);
    // Deleting by path reports an unknown path in the trace and leaves the list as it is.
    m_list.DelFileDataNode(L"/missing");
    EXPECT_NE(trace.text().find(L"*ERR* GetFileDataNode failed: '/missing'\n"), std::wstring::npos);
    m_list.DelFileDataNode(L"/b");

    EXPECT_TRUE(Paths().empty());
    // A deleted path must be forgotten as well; otherwise this addition would be refused as a
    // duplicate.
    EXPECT_EQ(m_list.AddFileData(Record(L"/a", L"a")), 1);
}

TEST_F(FileManageTest, FindsTheFirstRecordOfACategory)
{
    ST_FILE_DATA event = Record(L"/e", L"e");
    event.strCategory = L"EVENT";
    // The list reads /z, /e, /a from the head. Two records are NORMAL, and the lookup must return
    // "/z", the one nearer the head.
    Add({ Record(L"/z", L"z"), event, Record(L"/a", L"a") });
    EXPECT_EQ(m_list.FindNodeByCategory(L"EVENT")->strPath, L"/e");
    EXPECT_EQ(m_list.FindNodeByCategory(L"NORMAL")->strPath, L"/z");
    EXPECT_EQ(m_list.FindNodeByCategory(L"PARKING"), nullptr);
}

TEST(FileManage, IsInertBeforeInitList)
{
    // Without InitList there are no sentinels, so a walk would begin at a null head. Each call has
    // to notice this and report nothing done: 0, false, or a count of 0 in place of the -1 passed
    // in.
    CFileManage list;
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.m_pHead, nullptr);
    EXPECT_EQ(list.AddFileData(Record(L"/a", L"a")), 0);
    EXPECT_FALSE(list.SortByLessTest(TRUE));
    int count = -1;
    list.GetChannelFiles(L"m", L"/a", L"NORMAL", count);
    EXPECT_EQ(count, 0);
}

TEST(FileData, CopiesCarryDataButNotLinks)
{
    ST_FILE_DATA a = Record(L"/a", L"a", L"2019.01.01", L"x");
    ST_FILE_DATA b = Record(L"/b", L"b");
    a.pNext = &b;
    // A copy starts unlinked. If it took over pNext, it would point into a list that does not
    // contain it.
    ST_FILE_DATA copy(a);
    EXPECT_EQ(copy.strDate, L"2019.01.01");
    EXPECT_EQ(copy.pNext, nullptr);

    b.pPrev = &a;
    // Assignment replaces the data but keeps the target's own links, so a node already in a list
    // stays in its place when its contents are overwritten.
    b = a;
    EXPECT_EQ(b.strPath, L"/a");
    EXPECT_EQ(b.pPrev, &a);
}

} // namespace
