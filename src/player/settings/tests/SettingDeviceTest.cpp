// The settings dialog's device page: which models get their settings program, how that
// program starts (by its path alone, in its own folder), the message box when it cannot,
// the firmware page address, and the merge page that has nothing to merge.
#include "SettingDlgFixture.h"

#include "core/Utf.h"
#include "shell/ShellHost.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace settings::testing {
namespace {

namespace fs = std::filesystem;

TEST(DeviceModel, MatchesAListedNameInsideTheModelTextWithItsLetterCase)
{
    struct Case {
        const wchar_t* model;
        // An index into kSettingProgramModels, so reordering that list changes the expected
        // numbers here.
        int match;
    } const cases[] = {
        { L"LV-410QS", 0 },
        { L"MORVEL LV-420QS 2CH", 1 },
        { L"lv-410qs", -1 },
        { L"", -1 },
        { L"APEX", 5 },
        { L"VX8 VX7", 3 },
        { L"LV-9S", -1 },
        { L"LV-9s", 6 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchDeviceModel(c.model), c.match) << morvel::WideToUtf8(c.model);
}

TEST(DeviceModel, TheProgramsFolderIsItsWorkingFolder)
{
    // With mixed separators the last one counts, whichever kind it is. A bare name and a name with
    // only a leading separator both give ".".
    struct Case {
        const wchar_t* program;
        const wchar_t* folder;
    } const cases[] = {
        { L"/media/card/LV_Setting.exe", L"/media/card/" },
        { L"E:\\LV_Setting.exe", L"E:\\" },
        { L"/media/my card\\sub/LV_Setting.exe", L"/media/my card\\sub/" },
        { L"LV_Setting.exe", L"." },
        { L"\\LV_Setting.exe", L"." },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramWorkingFolder(c.program), c.folder) << morvel::WideToUtf8(c.program);
}

class SettingDeviceTest : public SettingDlgTest {
protected:
    // A settings program in a card folder whose name holds a space; it writes its working
    // folder and argument count beside itself.
    fs::path WriteProgram(const std::string& name, const std::string& body) const
    {
        fs::create_directories(m_card);
        const fs::path path = m_card / name;
        // The stream is a temporary, closed at the end of this statement; a program file still
        // open for writing could be refused when it is started.
        std::ofstream(path) << body;
        // The system starts a file only when its execute permission is set, which a newly written
        // file lacks.
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    // The programs write their report under another name and rename it, so it appears whole.
    static bool WaitFor(const fs::path& path)
    {
        // The dialog does not wait for the program, so the test polls every 10 ms for up to 30
        // seconds. The steady clock keeps that limit unaffected by changes of the system time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(path) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(path);
    }
    // A file that cannot be opened gives an empty string, so the caller's comparison fails instead
    // of an exception ending the test.
    static std::string Read(const fs::path& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The initializer reads m_userData of the base class, which is already built by then. The
    // folder lies two levels above the user data folder.
    fs::path m_card { fs::path(morvel::NativePath(m_userData.Folder().GetString())).parent_path().parent_path() / "card root" };
};

TEST_F(SettingDeviceTest, TheSettingsProgramStartsByItsPathInItsFolder)
{
    const fs::path report = m_card / "report.txt";
    const fs::path program = WriteProgram("LV_Setting.sh", "#!/bin/sh\nprintf '%s|%s' \"$(pwd)\" \"$#\" > report.part && mv report.part report.txt\n");
    m_host->model = L"LV-430QS";
    m_host->program = CString(program.wstring().c_str());
    RecordingSettingDlg& dialog = Open();
    // The settings-program button appears only on the device page and for a listed model, so the
    // page is switched before the press.
    dialog.OnBnClickedBtnBBSet();
    ASSERT_TRUE(Visible(IDC_BTN_CALL_PLAYER_SET));
    Press(Item(IDC_BTN_CALL_PLAYER_SET));
    ASSERT_TRUE(WaitFor(report));
    // The "0" is the script's argument count, which shows that the space in "card root" did not
    // split the path. The folder has no trailing separator here because pwd prints none.
    EXPECT_EQ(Read(report), m_card.string() + "|0");
    EXPECT_TRUE(dialog.boxes.empty());
    EXPECT_NE(traceText().find(L"run program: '" + program.wstring() + L"'"), std::wstring::npos);
}

TEST_F(SettingDeviceTest, WithoutAProgramTheBoxSaysCheckTheConnection)
{
    // The length is given because the text holds null bytes; without it the string would end after
    // three characters.
    const fs::path windowsProgram = WriteProgram("LV_Setting.exe", std::string("MZ\x90\0\3\0\0\0", 8));
    // The unlisted model is paired with a program that exists, so the model alone must stop it.
    // The program of another system passes the file test, so no box appears and the failed start
    // shows only in the trace.
    struct Case {
        const char* what;
        const wchar_t* model;
        CString program;
        std::vector<std::wstring> boxes;
        const wchar_t* trace;
    } const cases[] = {
        { "empty path", L"VX7", CString(), { L"DlgMsgBox_CheckCon" }, nullptr },
        { "missing program", L"VX7", CString((m_card / "Gone_Setting.exe").wstring().c_str()), { L"DlgMsgBox_CheckCon" }, nullptr },
        { "a model not listed", L"VX9", CString(windowsProgram.wstring().c_str()), {}, nullptr },
        { "a program of another system", L"VX7", CString(windowsProgram.wstring().c_str()), {},
            L"Message=The file is not a program this system can run." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_host->model = c.model;
        m_host->program = c.program;
        RecordingSettingDlg& dialog = Open();
        // The handler is called directly because the button is hidden for an unlisted model.
        dialog.OnBnClickedBtnSetProgram();
        EXPECT_EQ(dialog.boxes, c.boxes);
        if (c.trace) {
            EXPECT_NE(traceText().find(c.trace), std::wstring::npos) << morvel::WideToUtf8(traceText());
        }
        Close();
    }
}

TEST_F(SettingDeviceTest, TheFirmwarePageOpensItsSetAddressOnly)
{
    auto installed = std::make_unique<morvel::ScriptedShellHost>();
    // The plain pointer is taken before the move, which leaves `installed` empty, and it serves to
    // inspect the host afterwards.
    morvel::ScriptedShellHost* shell = installed.get();
    morvel::ShellHost::Install(std::move(installed));

    RecordingSettingDlg& dialog = Open();
    dialog.OnBnClickedBtnUpdateFirmware();
    EXPECT_TRUE(shell->openedUrls().empty());
    EXPECT_NE(traceText().find(L"No firmware page address"), std::wstring::npos);

    // The dialog stays open while the setting changes, which also checks that the address is read
    // at each click.
    m_userData.WriteSetting(L"Server", L"FirmwarePage", L"file:///etc/passwd");
    dialog.OnBnClickedBtnUpdateFirmware();
    // The click handler itself rejects only an empty address, so this refusal comes from the layer
    // below ShellExecuteW.
    EXPECT_TRUE(shell->openedUrls().empty()) << "only web addresses open";

    m_userData.WriteSetting(L"Server", L"FirmwarePage", L"https://support.example.org/firmware");
    dialog.OnBnClickedBtnUpdateFirmware();
    EXPECT_EQ(shell->openedUrls(), std::vector<std::wstring> { L"https://support.example.org/firmware" });
    morvel::ShellHost::Install(nullptr);
}

TEST_F(SettingDeviceTest, TheMergePageHasNothingToMerge)
{
    auto installed = std::make_unique<morvel::ScriptedShellHost>();
    morvel::ScriptedShellHost* shell = installed.get();
    morvel::ShellHost::Install(std::move(installed));
    RecordingSettingDlg& dialog = Open();
    // The page's button is hidden, so the handlers are called directly. With no file list made,
    // selecting and starting both return at their first checks.
    dialog.OnBnClickedMergeFilesPage();
    dialog.OnBnClickedBtnSelectFiles();
    dialog.OnBnClickedBtnStartMergeFiles();
    EXPECT_FALSE(shell->lastSaveRequest()) << "no save dialog without marked recordings";
    EXPECT_EQ(dialog.m_nMergeState, MergeIdle);
    // In the idle state stopping changes no button, so the select button stays visible and the
    // stop button hidden.
    dialog.OnBnClickedBtnStopMergeFiles();
    EXPECT_TRUE(Visible(IDC_BTN_SELECT_FILES));
    EXPECT_FALSE(Visible(IDC_BTN_STOP_MERGE_FILES));
    morvel::ShellHost::Install(nullptr);
}

} // namespace
} // namespace settings::testing
