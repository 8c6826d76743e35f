/*
 * Runs the client's folder, rename, delete, upload and folder transfer calls against the loopback
 * peer. Each test prepares files directly in the peer's root or the local folder, connects, makes
 * the calls, and then compares the files on both sides. Where the result alone cannot tell how it
 * was reached, the test clears the command log first and counts or orders the commands sent since.
 */
#include "FtpTestPeer.h"

namespace {

using VeskFtpRemote = FtpPeerTest;

TEST_F(VeskFtpRemote, FoldersAreCreatedLevelByLevelAndRemovedContentsFirst)
{
    std::filesystem::create_directories(m_files / "root/a");
    auto peer = StartPeer();
    CVeskFtp ftp;
    ASSERT_EQ(Connect(ftp, *peer), 1);
    // The root counts as present without being made, while a one-letter or empty path gives -1.
    EXPECT_EQ(ftp.CreateRemoteDirectory(L"/"), 1);
    EXPECT_EQ(ftp.CreateRemoteDirectory(L"x"), -1);
    EXPECT_EQ(ftp.CreateRemoteDirectory(L""), -1);
    ClearCommands();
    EXPECT_EQ(ftp.CreateRemoteDirectory(L"\\a\\b//c/"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(m_files / "root/a/b/c"));
    // /a is there already, so MKD is needed for /a/b and /a/b/c alone. The mixed and doubled
    // separators add no further level.
    EXPECT_EQ(CountCommands("MKD"), 2u);
    EXPECT_EQ(ftp.RemoteFolderExists(L"/a/b"), 1);
    EXPECT_EQ(ftp.RemoteFolderExists(L"/"), 1);
    EXPECT_EQ(ftp.RemoteFolderExists(L"/a/none"), 0);
    // An empty path gives -1, which keeps it apart from the 0 of a folder that was looked for and
    // not found.
    EXPECT_EQ(ftp.RemoteFolderExists(L""), -1);

    m_files.Write("root/d/x.txt", "x");
    m_files.Write("root/d/e/y.txt", "y");
    EXPECT_EQ(ftp.RemoteFileExists(L"/d/x.txt"), 1);
    EXPECT_EQ(ftp.RemoteFileExists(L"d/e"), 0) << "a folder is not a file";
    ClearCommands();
    EXPECT_EQ(ftp.RemoveRemoteTree(L"/d/"), 1);
    EXPECT_FALSE(std::filesystem::exists(m_files / "root/d"));
    // Other commands, such as those for listing, are left out so that the comparison covers just
    // the order of removal.
    std::vector<std::string> removals;
    for (const std::string& line : Commands()) {
        if (line.rfind("DELE", 0) == 0 || line.rfind("RMD", 0) == 0)
            removals.push_back(line);
    }
    // A server does not remove a folder that still holds something, so each RMD must come after
    // the removal of its contents: y.txt before /d/e, and /d/e before /d.
    EXPECT_EQ(removals, (std::vector<std::string> { "DELE /d/x.txt", "DELE /d/e/y.txt", "RMD /d/e", "RMD /d" }));
}

TEST_F(VeskFtpRemote, AReplyThatNeverEndsFailsTheCallAndIsTraced)
{
    std::filesystem::create_directories(m_files / "root/fw");
    auto peer = StartPeer({ "--odd-reply", "CWD=endless" });
    CVeskFtp ftp;
    ASSERT_EQ(Connect(ftp, *peer), 1);
    EXPECT_EQ(ftp.ChangeDirectory(L"/fw"), 0);
    EXPECT_NE(traceText().find(L"server reply longer than 65536 bytes"), std::wstring::npos) << traceText();
    // The connection was dropped; the next call logs in again.
    CString current;
    EXPECT_EQ(ftp.GetRemoteCurrentDirectory(&current), 1);
    // The log has not been cleared since Connect, so the two USER lines are the first login and
    // the one made by the call above.
    EXPECT_EQ(CountCommands("USER"), 2u);
}

TEST_F(VeskFtpRemote, RenameDeleteAndCurrentFolder)
{
    m_files.Write("root/fw/old.bin", "o");
    auto peer = StartPeer();
    CVeskFtp ftp;
    ASSERT_EQ(Connect(ftp, *peer), 1);
    // Starting from "unset" shows that the root really writes an empty text and does not just
    // leave the variable alone.
    CString current = L"unset";
    EXPECT_EQ(ftp.ChangeDirectory(L"/"), 1);
    EXPECT_EQ(ftp.GetRemoteCurrentDirectory(&current), 1);
    EXPECT_EQ(current, L"") << "the root gives an empty text";
    EXPECT_EQ(ftp.ChangeDirectory(L"/fw"), 1);
    EXPECT_EQ(ftp.GetRemoteCurrentDirectory(&current), 1);
    EXPECT_EQ(current, L"/fw");
    EXPECT_EQ(ftp.ChangeDirectory(L"/none"), 0);

    EXPECT_EQ(ftp.RenameFile(L"/fw/old.bin", L"/fw/new.bin"), 1);
    EXPECT_EQ(m_files.Read("root/fw/new.bin"), "o");
    // The first rename took old.bin away, so the same source now fails.
    EXPECT_EQ(ftp.RenameFile(L"/fw/old.bin", L"/fw/other.bin"), 0);
    // A path without a leading slash counts from the root, even though the test last changed to
    // /fw; the backslash is taken as a separator.
    EXPECT_EQ(ftp.DeleteFile(L"fw\\new.bin"), 1);
    EXPECT_FALSE(std::filesystem::exists(m_files / "root/fw/new.bin"));
    EXPECT_EQ(ftp.DeleteFile(L"/fw/new.bin"), 0);
    EXPECT_EQ(ftp.DeleteFile(L""), 0);
}

TEST_F(VeskFtpRemote, UploadsResumeOrStartOver)
{
    const std::string data = TestPattern(250000, 11);
    m_files.Write("local/up.bin", data);
    auto peer = StartPeer();
    CVeskFtp ftp;
    ASSERT_EQ(Connect(ftp, *peer), 1);
    EXPECT_EQ(ftp.UploadFile(Local("up.bin"), L"up.bin", 0), 0) << "no folder part";

    // A partial remote copy continues from its end.
    m_files.Write("root/new/up.bin", data.substr(0, 100000));
    ClearCommands();
    EXPECT_EQ(ftp.UploadFile(Local("up.bin"), L"/new/up.bin", 1), 1);
    EXPECT_EQ(m_files.Read("root/new/up.bin"), data);
    // Together the two counts show that there was a single restart and that its offset is the size
    // of the partial copy.
    EXPECT_EQ(CountCommands("REST"), 1u);
    EXPECT_EQ(CountCommands("REST 100000"), 1u);
    // A complete remote copy is left alone.
    ClearCommands();
    EXPECT_EQ(ftp.UploadFile(Local("up.bin"), L"/new/up.bin", 1), 1);
    EXPECT_EQ(CountCommands("STOR"), 0u);
    // A longer remote file is another file: sent again from the first byte.
    m_files.Write("root/new/up.bin", data + "trailing junk");
    // Resume is still asked for, but 250013 bytes on the server exceed the local 250000. Equal
    // contents afterwards show that the 13 extra bytes are gone as well.
    EXPECT_EQ(ftp.UploadFile(Local("up.bin"), L"/new/up.bin", 1), 1);
    EXPECT_EQ(m_files.Read("root/new/up.bin"), data);
    // Into the root, which is never created.
    EXPECT_EQ(ftp.UploadFile(Local("up.bin"), L"/top.bin", 0), 1);
    EXPECT_EQ(m_files.Read("root/top.bin"), data);
}

TEST_F(VeskFtpRemote, FolderRoundTripKeepsNamesThatRepeatTheFolder)
{
    // The folder's own name deeper in the tree is a name of its own, not the folder again.
    m_files.Write("local/out/fw/out/deep.bin", TestPattern(70000, 1));
    m_files.Write("local/out/top.bin", TestPattern(1234, 2));
    m_files.Write("local/out/\xED\x95\x9C/k.bin", TestPattern(10, 3));
    auto peer = StartPeer();
    CVeskFtp ftp;
    ASSERT_EQ(Connect(ftp, *peer), 1);
    // The contents of "out" go straight into /fw, without an "out" level of their own. So
    // out/fw/out/deep.bin must become /fw/fw/out/deep.bin; replacing each "out" in the path would
    // spoil the inner one.
    ASSERT_EQ(ftp.UploadFolder(Local("out"), L"/fw/", 0), 1);
    EXPECT_EQ(m_files.Read("root/fw/fw/out/deep.bin"), TestPattern(70000, 1));
    EXPECT_EQ(m_files.Read("root/fw/top.bin"), TestPattern(1234, 2));

    ASSERT_EQ(ftp.DownloadFolder(L"/fw", Local("back"), 0), 1);
    EXPECT_EQ(ReadLocal("back/fw/out/deep.bin"), TestPattern(70000, 1));
    EXPECT_EQ(ReadLocal("back/top.bin"), TestPattern(1234, 2));
    EXPECT_EQ(ReadLocal("back/\xED\x95\x9C/k.bin"), TestPattern(10, 3));

    // Resumed both ways: complete copies are skipped, partial ones continued.
    m_files.Write("local/back/top.bin", TestPattern(1234, 2).substr(0, 600));
    m_files.Write("root/fw/fw/out/deep.bin", TestPattern(70000, 1).substr(0, 1000));
    ClearCommands();
    ASSERT_EQ(ftp.UploadFolder(Local("out"), L"/fw", 1), 1);
    EXPECT_EQ(m_files.Read("root/fw/fw/out/deep.bin"), TestPattern(70000, 1));
    // Of the three files, top.bin and k.bin are complete on the server, so the one STOR is for
    // deep.bin, which was cut to 1000 bytes.
    EXPECT_EQ(CountCommands("STOR"), 1u);
    ASSERT_EQ(ftp.DownloadFolder(L"/fw", Local("back"), 1), 1);
    EXPECT_EQ(ReadLocal("back/top.bin"), TestPattern(1234, 2));
}

TEST_F(VeskFtpRemote, FolderDownloadWithRefusedRestAndALinkedLocalFolder)
{
    m_files.Write("root/fw/a.bin", TestPattern(5000, 1));
    m_files.Write("root/fw/b.bin", TestPattern(6000, 2));
    m_files.Write("root/fw/sub/c.bin", TestPattern(7000, 3));
    m_files.Write("local/dest/a.bin", TestPattern(5000, 1).substr(0, 100));
    // These two bytes are no prefix of the remote b.bin. If they were kept, the comparison after
    // the download would fail.
    m_files.Write("local/dest/b.bin", "zz");
    std::filesystem::create_directories(m_files / "elsewhere");
    std::filesystem::create_directory_symlink(m_files / "elsewhere", m_files / "local/dest/sub");
    auto peer = StartPeer({ "--refuse-rest" });
    CVeskFtp ftp;
    ASSERT_EQ(Connect(ftp, *peer), 1);
    ClearCommands();
    // The call still reports success although sub/c.bin is not written: the linked folder is
    // passed over, not treated as an error.
    ASSERT_EQ(ftp.DownloadFolder(L"/fw", Local("dest"), 1), 1);
    EXPECT_EQ(ReadLocal("dest/a.bin"), TestPattern(5000, 1));
    EXPECT_EQ(ReadLocal("dest/b.bin"), TestPattern(6000, 2));
    EXPECT_EQ(CountCommands("REST"), 1u) << "after one refusal no later file tries REST";
    EXPECT_TRUE(std::filesystem::is_empty(m_files / "elsewhere")) << "nothing is written through a linked folder";
}

} // namespace
