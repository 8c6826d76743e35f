// Folders of recordings as cameras name them, written to disk, listed through the name parser:
// a click on any file answers with that file, together with the partners of its moment.
#include "FileListLoader.h"
#include "FileManage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

struct FolderCase {
    const char* name;
    Strings files;                 // relative to the folder, sub-folders included
    std::vector<Strings> moments;  // files that play together, in their slot order
};

void PrintTo(const FolderCase& c, std::ostream* out)
{
    *out << c.name;
}

class RecordingFolderTest : public testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "recordings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override { fs::remove_all(m_root); }

    CString PathOf(const std::string& file) const { return CString::FromUtf8((m_root / file).string()); }

    fs::path m_root;
};

TEST_P(RecordingFolderTest, AClickPlaysTheClickedFileWithItsPartners)
{
    const FolderCase& c = GetParam();
    for (const std::string& file : c.files) {
        fs::create_directories((m_root / file).parent_path());
        std::ofstream(m_root / file) << "recording";
    }

    CFileManage list;
    list.InitList();
    CFileListLoader loader(list);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_root)) {
        if (entry.is_regular_file())
            loader.AddFile(CString::FromUtf8(entry.path().string()));
    }
    ASSERT_EQ(list.GetCount(), static_cast<int>(c.files.size()));

    std::map<std::string, const Strings*> momentOf;
    for (const Strings& moment : c.moments) {
        for (const std::string& file : moment)
            momentOf[file] = &moment;
    }
    for (const std::string& file : c.files) {
        const ST_FILE_DATA* clicked = list.GetFileDataNode(PathOf(file));
        ASSERT_NE(clicked, nullptr) << file;
        int count = -1;
        std::array<CString, 4> paths = list.GetChannelFiles(clicked->strGroupKey, clicked->strPath, clicked->strCategory, count);

        Strings expected = momentOf.contains(file) ? *momentOf[file] : Strings { file };
        ASSERT_EQ(count, static_cast<int>(expected.size())) << "clicked " << file;
        for (size_t slot = 0; slot < paths.size(); ++slot)
            EXPECT_EQ(paths[slot], slot < expected.size() ? PathOf(expected[slot]) : CString()) << "clicked " << file << ", slot " << slot;
    }
}

// Files not named in a moment play alone. The comments say what a walk that stops at the first
// code outside f, r and 1 to 4, or matches files by name, answered instead.
INSTANTIATE_TEST_SUITE_P(Folders, RecordingFolderTest, testing::Values(
    FolderCase { "DashedFrontAndRear",
        { "2019-01-02-10h-20m-30s_F_normal.mp4", "2019-01-02-10h-20m-30s_R_normal.mp4", "2019-01-02-10h-21m-30s_f_event.mp4",
            "2019-01-02-10h-21m-30s_r_event.mp4", "2019-01-02-10h-22m-30s_R_normal.mp4" },
        { { "2019-01-02-10h-20m-30s_F_normal.mp4", "2019-01-02-10h-20m-30s_R_normal.mp4" },
            { "2019-01-02-10h-21m-30s_f_event.mp4", "2019-01-02-10h-21m-30s_r_event.mp4" } } },
    FolderCase { "CompactFrontAndRear",
        { "20190102-10h20m30s_F_E.mp4", "20190102-10h20m30s_R_E.mp4", "20190102-10h21m30s_f_p.avi",
            "20190102-10h21m30s_r_p.avi" },
        { { "20190102-10h20m30s_F_E.mp4", "20190102-10h20m30s_R_E.mp4" },
            { "20190102-10h21m30s_f_p.avi", "20190102-10h21m30s_r_p.avi" } } },
    // Codes "f." and "r." pair nothing; the front came back with nothing, its rear being first.
    FolderCase { "NamePrefixFrontAndRear",
        { "ABCD_0001_20190102_1020_F.mp4", "ABCD_0001_20190102_1020_R.mp4", "abcd_0002_20190102_1030_f.mp4",
            "abcd_0002_20190102_1030_r.mp4", "ABCD0003_20190102_1040_F.avi", "ABCD0003_20190102_1040_R.avi",
            "Mini0004_20190102_105030_f.mov", "Mini0004_20190102_105030_r.mov" },
        {} },
    // Channel 1 took the front's slot: the front came back with nothing.
    FolderCase { "FrontRearAndChannelOne",
        { "2019-01-02-10h-20m-30s_F_normal.mp4", "2019-01-02-10h-20m-30s_R_normal.mp4", "2019-01-02-10h-20m-30s_1_normal.mp4" },
        {} },
    // One group key for both copies of a file without a channel: the first one met came back.
    FolderCase { "WithoutChannelInTwoFolders",
        { "normal/2019-01-02-10h-20m-30s_normal.mp4", "event/2019-01-02-10h-20m-30s_normal.mp4",
            "2019-01-02-10h20m30s_event.mp4", "2019-01-02-10h20m30s_event_2.mp4" },
        {} },
    // One base name: the first file met came back, or nothing when its name differed.
    FolderCase { "OtherNamesSharingABase", { "movie.mp4", "MOVIE.MP4", "movie.avi", "Movie.mov" }, {} },
    // A pair in one folder and a copy of its front in another: three files, no moment; a pair
    // across two folders stays a pair.
    FolderCase { "SameNameInTwoFolders",
        { "card/2019-01-02-10h-20m-30s_F_normal.mp4", "card/2019-01-02-10h-20m-30s_R_normal.mp4",
            "backup/2019-01-02-10h-20m-30s_F_normal.mp4", "front/2019-01-02-10h-30m-00s_F_parking.mp4",
            "rear/2019-01-02-10h-30m-00s_R_parking.mp4" },
        { { "front/2019-01-02-10h-30m-00s_F_parking.mp4", "rear/2019-01-02-10h-30m-00s_R_parking.mp4" } } },
    FolderCase { "FourChannels",
        { "2019-01-02-10h-20m-30s_3_event.mp4", "2019-01-02-10h-20m-30s_1_event.mp4", "2019-01-02-10h-20m-30s_4_event.mp4",
            "2019-01-02-10h-20m-30s_2_event.mp4", "20190102-10h30m00s_1_E.mp4", "20190102-10h30m00s_2_E.mp4",
            "20190102-10h30m00s_3_E.mp4" },
        { { "2019-01-02-10h-20m-30s_1_event.mp4", "2019-01-02-10h-20m-30s_2_event.mp4", "2019-01-02-10h-20m-30s_3_event.mp4",
            "2019-01-02-10h-20m-30s_4_event.mp4" } } }),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

} // namespace
