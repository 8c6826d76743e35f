// Backing up the playing recording into ~/Backup, with HOME set to a scratch folder.
#include "RecordingBackup.h"

#include "testing/PlatformTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the backup against real files in a scratch tree and compares the bytes that arrive in
// Backup. The fixture makes a unique root, points HOME at a folder inside it, and puts the old
// HOME back afterwards. Tests lay out a card with Write, call BackupRecording with the played path
// and a channel count, then check the outcome, the number of files copied and, through this
// reader, their content. A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class RecordingBackupTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "morvel-backup-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable buffer, and pattern then
        // holds the real folder name.
        m_root = mkdtemp(pattern.data());
        // The optional keeps an unset HOME apart from an empty one, so TearDown can either restore
        // it or unset it.
        if (const char* home = std::getenv("HOME"))
            m_oldHome = home;
        setenv("HOME", (m_root / "home").c_str(), 1);
        // The home folder is made but Backup is not, so the code under test has to create it.
        fs::create_directories(m_root / "home");
    }
    void TearDown() override
    {
        m_oldHome ? setenv("HOME", m_oldHome->c_str(), 1) : unsetenv("HOME");
        fs::remove_all(m_root);
        PlatformTest::TearDown();
    }
    // Makes the parent folders first and replaces an existing file, so a test can call it again to
    // change a recording's content.
    fs::path Write(const std::string& relative, const std::string& bytes) const
    {
        const fs::path path = m_root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static CString Path(const fs::path& path) { return CString(path.wstring().c_str()); }
    fs::path Backup() const { return m_root / "home" / "Backup"; }

    fs::path m_root;
    std::optional<std::string> m_oldHome;
};

TEST_F(RecordingBackupTest, PartnerNamesSwapFrontAndRearInTheFileNameOnly)
{
    // The marker is _F_ or _R_ with both underscores, so FRONT.mp4 has no partner. Markers in
    // folder names stay as they are: CAM_F_1 is kept while the file name goes from _R_ to _F_. An
    // empty partner means the name has no marker.
    struct Case {
        const wchar_t* played;
        const wchar_t* partner;
    } const cases[] = {
        { L"/card/DRIVE/NORMAL/20200101_120000_F_N.mp4", L"/card/DRIVE/NORMAL/20200101_120000_R_N.mp4" },
        { L"/card/DRIVE/NORMAL/20200101_120000_R_N.mp4", L"/card/DRIVE/NORMAL/20200101_120000_F_N.mp4" },
        { L"/card/CAM_F_1/20200101_120000_R_N.mp4", L"/card/CAM_F_1/20200101_120000_F_N.mp4" },
        { L"E:\\CAM_R_2\\FILE_F_N.mp4", L"E:\\CAM_R_2\\FILE_R_N.mp4" },
        { L"/card/CAM_F_1/clip.mp4", L"" },
        { L"/card/FRONT.mp4", L"" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PartnerFilePath(c.played), CString(c.partner)) << CString(c.played).ToUtf8();
}

TEST_F(RecordingBackupTest, BothChannelFilesGoToBackupInTheHomeFolder)
{
    const fs::path front = Write("card/DRIVE/NORMAL/20200101_120000_F_N.mp4", "front");
    Write("card/DRIVE/NORMAL/20200101_120000_R_N.mp4", "rear");
    EXPECT_EQ(BackupFolder(), Path(Backup()));

    BackupResult result = BackupRecording(Path(front), 2);
    EXPECT_EQ(result.Outcome, BackupOutcome::Copied);
    EXPECT_EQ(result.FilesCopied, 2);
    EXPECT_EQ(Read(Backup() / "20200101_120000_F_N.mp4"), "front");
    EXPECT_EQ(Read(Backup() / "20200101_120000_R_N.mp4"), "rear");

    Write("card/DRIVE/NORMAL/20200101_120000_F_N.mp4", "front again");
    // The rear file is still on the card, so a count of 1 shows that the channel argument decides
    // whether the partner is taken.
    result = BackupRecording(Path(front), 1);
    EXPECT_EQ(result.FilesCopied, 1) << "one channel: no partner";
    EXPECT_EQ(Read(Backup() / "20200101_120000_F_N.mp4"), "front again") << "an earlier copy is replaced";
}

TEST_F(RecordingBackupTest, APartnerFromAnotherFolderIsNeverTaken)
{
    const fs::path played = Write("card/CAM_F_1/20200101_120000_R_N.mp4", "rear 1");
    // This is the file that a swap over the whole path would reach, as CAM_F_1 would turn into
    // CAM_R_1. The right partner, the _F_ name in CAM_F_1, does not exist, and that still counts
    // as Copied.
    Write("card/CAM_R_1/20200101_120000_R_N.mp4", "rear of another camera");
    const BackupResult result = BackupRecording(Path(played), 2);
    EXPECT_EQ(result.Outcome, BackupOutcome::Copied);
    EXPECT_EQ(result.FilesCopied, 1) << "the partner is missing in the played file's folder";
    EXPECT_EQ(Read(Backup() / "20200101_120000_R_N.mp4"), "rear 1");
}

TEST_F(RecordingBackupTest, AFailedCopyKeepsTheEarlierCopyAndSaysWhich)
{
    const fs::path played = Write("card/20200101_120000_F_N.mp4", "first");
    ASSERT_EQ(BackupRecording(Path(played), 1).Outcome, BackupOutcome::Copied);

    // The played name now stands for something that cannot be read as a file.
    fs::remove(played);
    // A folder of the same name exists but has no bytes to copy, so the copy fails after the path
    // has been found. The earlier backup must survive this.
    fs::create_directory(played);
    const BackupResult result = BackupRecording(Path(played), 1);
    EXPECT_EQ(result.Outcome, BackupOutcome::CopyFailed);
    // The failed path reported is the source, not the target in Backup.
    EXPECT_EQ(result.Failed, Path(played));
    EXPECT_EQ(Read(Backup() / "20200101_120000_F_N.mp4"), "first");

    EXPECT_EQ(BackupRecording(Path(m_root / "card/gone_F_.mp4"), 1).Outcome, BackupOutcome::CopyFailed);
    // Counting the entries shows that neither failed copy left a partial or temporary file next to
    // the first backup.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Backup()))
        ++files;
    EXPECT_EQ(files, 1u) << "nothing else appeared in Backup, nothing went";
}

} // namespace
