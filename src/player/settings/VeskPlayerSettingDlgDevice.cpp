// The settings dialog's device page (the camera model, its settings program, the firmware web
// page) and its merge page, which no user reaches: its page button stays hidden and its file
// list is never made, so no merge ever starts.
#include "VeskPlayerSettingDlg.h"

#include "CardFormatHandler.h"
#include "MsgBoxDlg.h"
#include "ResourceIds.h"
#include "ThemeButton.h"
#include "ThemeListBox.h"
#include "ThemePath.h"
#include "ThemeSlider.h"
#include "ThemeStatic.h"

#include <algorithm>

namespace {

// RDW_UPDATENOW paints before RedrawWindow returns instead of waiting for the next WM_PAINT, so
// the merge handlers must set m_nMergeState before a redraw that should show it.
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

} // namespace

// The order of the list decides, not the position in the text: "VX8 VX7" gives 3, because VX7 is
// tried before VX8. An empty model gives -1, since no entry of the list is empty.
int MatchDeviceModel(const CString& model)
{
    for (size_t index = 0; index < kSettingProgramModels.size(); ++index)
        if (model.Find(kSettingProgramModels[index]) >= 0)
            return static_cast<int>(index);
    return -1;
}

// The separator stays on the folder: in "E:\LV_Setting.exe" it is at index 2, so Left(3) gives
// "E:\". Without it "E:" would mean the current folder of that drive. A separator at index 0, as
// in "\LV_Setting.exe", falls back to ".".
CString ProgramWorkingFolder(const CString& command)
{
    const size_t separator = morvel::LastSeparator(command.GetString());
    return separator != std::wstring_view::npos && separator > 0 ? command.Left(static_cast<int>(separator) + 1) : CString(L".");
}

// A caller that does not wait gets 0 in exitCode, which says only that the program started.
// exitCode may be null, and it is left untouched when the result is FALSE.
BOOL executeCommandLine(CString command, DWORD* exitCode, BOOL wait)
{
    STARTUPINFOW startup {};
    startup.cb = 68;
    PROCESS_INFORMATION process {};
    const CString folder = ProgramWorkingFolder(command);
    // The path is the program itself, never a command line: a path with spaces cannot start
    // another program, and nothing in it reaches a shell.
    if (!CreateProcessW(command, nullptr, nullptr, nullptr, FALSE, CREATE_NO_WINDOW | NORMAL_PRIORITY_CLASS, nullptr, folder,
            &startup, &process)) {
        // Read at once, before the trace or the text lookup can make system calls that replace the
        // thread's last error.
        const DWORD error = GetLastError();
        TRACE_ERR_AT("executeCommandLine", L"::executeCommandLine() failed at CreateProcess()\nCommand=%s\nMessage=%s\n\n",
            command.GetString(), morvel::SystemErrorText(error).c_str());
        return FALSE;
    }
    BOOL result = TRUE;
    DWORD code = 0;
    if (wait) {
        // The wait has no time limit and handles no messages, so on the user-interface thread the
        // windows would stand still until the program ends. The settings-program button therefore
        // passes FALSE.
        WaitForSingleObject(process.hProcess, INFINITE);
        if (!GetExitCodeProcess(process.hProcess, &code)) {
            TRACE_ERR_AT("executeCommandLine", L"Executed command but couldn't get exit code.\nCommand=%s\n", command.GetString());
            result = FALSE;
        }
    }
    if (result && exitCode)
        *exitCode = code;
    // Both handles belong to this function and are closed on the failed exit code path too.
    // Closing them does not end the program, which runs on by itself.
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return result;
}

// A folder counts as existing too, since only the presence of attributes is tested.
BOOL CVeskPlayerSettingDlg::FileExists(CString path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

BOOL CVeskPlayerSettingDlg::DeviceModelMatches() const
{
    return m_pHost && MatchDeviceModel(m_pHost->DeviceModel()) >= 0;
}

void CVeskPlayerSettingDlg::ShowMessageBox(const CString& key)
{
    CMsgBoxDlg box;
    box.m_strMsgKey = key;
    box.DoModal();
}

// An unlisted model ends this silently, even when its program exists. For a listed model, an empty
// path or a missing file brings up the message box.
void CVeskPlayerSettingDlg::OnBnClickedBtnSetProgram()
{
    if (!m_pHost)
        return;
    const CString program = m_pHost->SettingProgram();
    const CString model = m_pHost->DeviceModel();
    if (MatchDeviceModel(model) < 0)
        return;
    if (!model.IsEmpty() && !program.IsEmpty() && FileExists(program)) {
        TRACE(L"run program: '%s'\n", program.GetString());
        DWORD exitCode = 0;
        // The result is not looked at: a file that exists but cannot be started leaves the trace
        // of executeCommandLine and no message box.
        executeCommandLine(program, &exitCode, FALSE);
    } else {
        ShowMessageBox(L"DlgMsgBox_CheckCon");
    }
}

// The setting is read afresh at each call, so a changed address counts without reopening the
// dialog. Trimming turns a value of blanks into the empty one that callers test for.
CString CVeskPlayerSettingDlg::FirmwarePageAddress()
{
    CString address;
    gf_ReadUserIni(L"info.ini", L"Server", L"FirmwarePage", &address);
    return address.Trim();
}

void CVeskPlayerSettingDlg::OnBnClickedBtnUpdateFirmware()
{
    const CString address = FirmwarePageAddress();
    if (address.IsEmpty()) {
        TRACE(L"No firmware page address is set ([Server] FirmwarePage of info.ini)\n");
        return;
    }
    // ShellExecuteW reports through a handle type that is really a number: above 32 means success,
    // anything up to 32 is an error code.
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, address, nullptr, nullptr, SW_SHOW));
    if (result <= 32)
        TRACE_ERR_AT("OnBnClickedBtnUpdateFirmware", L"'%s' cannot be opened (%d)\n", address.GetString(), static_cast<int>(result));
}

// BtnFormater is hidden on every page, so only a skin that shows it reaches this.
void CVeskPlayerSettingDlg::OnBnClickedBtnFormater()
{
    RunCardFormatDialog();
}

void CVeskPlayerSettingDlg::EnableAllButtons(BOOL enable)
{
    // The stop button is not among these, so it keeps its state. A button that was not created, or
    // has no window, is passed over.
    for (CWnd* button : std::initializer_list<CWnd*> { m_pBtnPlayerSet, m_pBtnBBSet, m_pBtnOk, m_pBtnCancel, m_pBtnCallPlayerSet, m_pBtnSelectFiles })
        if (button && button->GetSafeHwnd())
            button->EnableWindow(enable);
}

void CVeskPlayerSettingDlg::OnBnClickedBtnSelectFiles()
{
    CWnd* host = m_pHost ? m_pHost->SettingHostWindow() : nullptr;
    // `host` is non-null only when m_pHost is, so testing it first makes the RecordingCount call
    // valid.
    if (!m_pMergeFileList || !host || m_pHost->RecordingCount() < 1)
        return;
    CRect main;
    host->GetWindowRect(&main);
    // The position comes from the main window's screen rectangle: with its corner at (100, 50) the
    // list goes to (342, 230). The flags make the call ignore the zero size and the window given
    // for the z-order.
    m_pMergeFileList->SetWindowPos(this, main.left + 242, main.top + 180, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_pMergeFileList->ShowWindow(SW_SHOW);
    if (m_pStaticMergeFileCompleted)
        m_pStaticMergeFileCompleted->ShowWindow(SW_HIDE);
}

void CVeskPlayerSettingDlg::OnBnClickedBtnStartMergeFiles()
{
    if (!m_pMergeFileList)
        return;
    const std::vector<BYTE>& marks = m_pMergeFileList->GetMarks();
    // The count is capped at 4, so five or more marks pass just as four do, while 0, 1 and 3 are
    // turned away.
    const auto marked = std::min<std::ptrdiff_t>(std::count(marks.begin(), marks.end(), BYTE { 1 }), 4);
    if (marked != 2 && marked != 4)
        return;

    // Both statics outlive the call: the chosen path is offered again next time, and only the
    // first dialog is given a starting folder, even if that one was cancelled.
    static wchar_t file[MAX_PATH] = {};
    static bool firstTime = true;
    morvel::OPENFILENAMEW dialog {};
    dialog.lStructSize = 88;
    dialog.hwndOwner = m_pHost && m_pHost->SettingHostWindow() ? m_pHost->SettingHostWindow()->GetSafeHwnd() : nullptr;
    // The filter is a list of null-ended strings closed by an empty one; the written \0 and the
    // literal's own terminator make up that double null.
    dialog.lpstrFilter = L"AVI files (*.avi)\0*.avi;\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = L"Save AVI File";
    dialog.Flags = morvel::OFN_OVERWRITEPROMPT | morvel::OFN_HIDEREADONLY;
    dialog.lpstrDefExt = L"avi";
    dialog.lpstrInitialDir = firstTime ? L"\\" : nullptr;
    firstTime = false;
    if (m_pStaticMergeFileCompleted)
        m_pStaticMergeFileCompleted->ShowWindow(SW_HIDE);
    if (CWnd* stale = CWnd::FindWindow(nullptr, L"Save AVI File"))
        stale->DestroyWindow();
    // Cancelling leaves the merge state and the buttons as they were; only the completed label has
    // been hidden by then.
    if (!morvel::GetSaveFileNameW(&dialog))
        return;

    m_nMergeState = MergeRunning;
    RedrawWindow(&m_rcPage, nullptr, kRedrawNow);
    ShowItem(m_pBtnSelectFiles, FALSE);
    ShowItem(m_pBtnStartMergeFiles, FALSE);
    if (m_pBtnStopMergeFiles) {
        m_pBtnStopMergeFiles->SetBackImage(GetImagePath() + L"IDB_OPTION_BTN_MERGE_STOP.bmp");
        m_pBtnStopMergeFiles->ShowWindow(SW_SHOW);
    }
    if (m_pSliderMergeFile) {
        m_pSliderMergeFile->SetPos(0);
        m_pSliderMergeFile->ShowWindow(SW_SHOW);
    }
    if (m_pStaticMergeFileProgress) {
        m_pStaticMergeFileProgress->SetCaption(L"0 %");
        m_pStaticMergeFileProgress->ShowWindow(SW_SHOW);
    }
}

void CVeskPlayerSettingDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_MERGE_PROGRESS && m_nMergeState == MergeRunning && m_pHost) {
        // The ratio is cut to whole percent: 0.376 shows as 37. The cast rounds towards zero, so
        // -0.005 becomes 0 and counts as progress, and only -0.01 or lower stops the timer.
        const int percent = static_cast<int>(100.0 * m_pHost->PlayPositionRatio(0));
        if (percent < 0) {
            if (m_nMergeTimer)
                KillTimer(m_nMergeTimer);
            m_nMergeTimer = 0;
        } else {
            if (m_pSliderMergeFile)
                m_pSliderMergeFile->SetPos(percent);
            if (m_pStaticMergeFileProgress) {
                CString text;
                text.Format(L"%d %%", percent);
                m_pStaticMergeFileProgress->SetCaption(text);
            }
        }
    }
    CThemeDialog::OnTimer(nIDEvent);
}

void CVeskPlayerSettingDlg::OnBnClickedBtnStopMergeFiles()
{
    // The timer goes first. A tick already in the queue does no harm, because OnTimer also
    // requires MergeRunning.
    if (m_nMergeTimer)
        KillTimer(m_nMergeTimer);
    m_nMergeTimer = 0;
    // Both branches return to MergeIdle with the select and start buttons shown; they differ in
    // what they hide, the progress items or the completed label. When already idle neither runs,
    // and only the marks are cleared.
    if (m_nMergeState == MergeRunning) {
        m_nMergeState = MergeIdle;
        RedrawWindow(&m_rcPage, nullptr, kRedrawNow);
        ShowItem(m_pSliderMergeFile, FALSE);
        ShowItem(m_pStaticMergeFileProgress, FALSE);
        ShowItem(m_pBtnStopMergeFiles, FALSE);
        ShowItem(m_pBtnSelectFiles, TRUE);
        ShowItem(m_pBtnStartMergeFiles, TRUE);
    } else if (m_nMergeState == MergeCompleted) {
        ShowItem(m_pBtnStopMergeFiles, FALSE);
        ShowItem(m_pStaticMergeFileCompleted, FALSE);
        ShowItem(m_pBtnSelectFiles, TRUE);
        ShowItem(m_pBtnStartMergeFiles, TRUE);
        m_nMergeState = MergeIdle;
        RedrawWindow(&m_rcPage, nullptr, kRedrawNow);
    }
    // Old marks would count towards the two or four that the next start requires.
    if (m_pMergeFileList)
        for (int row = 0; row < m_pMergeFileList->GetCount(); ++row)
            m_pMergeFileList->SetMark(row, FALSE);
}
