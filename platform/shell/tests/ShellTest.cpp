/*
 * Runs the Win32 shell calls for choosing folders and files, dropping files and the clipboard
 * without a user. A scripted host stands in for the desktop: a test queues an answer, makes the
 * call, then checks both the result and the request the host recorded. With no answer queued, a
 * chooser acts as if cancelled. Drops go through real windows instead, whose procedure keeps the
 * drop handle in static members for the test to query and finish.
 */
#include "shell/Shell.h"
#include "shell/ShellHost.h"
#include "testing/PlatformTest.h"

#include <cwchar>

namespace morvel {
namespace {

class ShellTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The plain pointer is taken before the move, because afterwards the host belongs to
        // ShellHost and the tests still need to queue answers.
        auto host = std::make_unique<ScriptedShellHost>();
        m_host = host.get();
        ShellHost::Install(std::move(host));
    }
    void TearDown() override
    {
        ShellHost::Install(nullptr);
        PlatformTest::TearDown();
    }

    // A child's rectangle is relative to its parent, a popup's to the screen. The default is 300
    // wide and 200 high.
    static HWND MakeWindow(DWORD exStyle = 0, HWND parent = nullptr, RECT r = { 100, 100, 400, 300 })
    {
        // A class name can be registered only once in a process, so the static runs this for the
        // first window and keeps the outcome for later ones.
        static const bool registered = [] {
            WNDCLASSEXW wc {};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = Proc;
            wc.lpszClassName = L"ShellTestWindow";
            return RegisterClassExW(&wc) != 0;
        }();
        EXPECT_TRUE(registered);
        const DWORD style = (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
        return CreateWindowExW(exStyle, L"ShellTestWindow", L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent, nullptr,
                               nullptr, nullptr);
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_DROPFILES) {
            s_dropTarget = hwnd;
            // The drop is not finished here: the test reads the handle after the message is done,
            // and must call DragFinish itself.
            s_drop = reinterpret_cast<HDROP>(wParam);
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    ScriptedShellHost* m_host { nullptr };
    // Static because a window procedure is not given the fixture. The values therefore survive
    // from one test to the next.
    static inline HWND s_dropTarget { nullptr };
    static inline HDROP s_drop { nullptr };
};

int CALLBACK StartIn(HWND hwnd, UINT message, LPARAM, LPARAM data)
{
    // The start folder can be set only once the dialog exists, which this message announces. TRUE
    // says that data is a path and not an item list.
    if (message == BFFM_INITIALIZED)
        SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

TEST_F(ShellTest, FolderChooserStartsWhereTheCallbackSaysAndReturnsThePath)
{
    HWND owner = MakeWindow();
    const wchar_t* start = L"/media/card/DCIM";
    // Queued beforehand, since the call below returns only with an answer or a cancellation.
    m_host->QueueAnswer(L"/media/card/DCIM/Front");
    wchar_t display[MAX_PATH] = L"";
    BROWSEINFOW info;
    info.hwndOwner = owner;
    info.lpszTitle = L"Select a Folder";
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
    info.lpfn = StartIn;
    info.lParam = reinterpret_cast<LPARAM>(start);
    info.pszDisplayName = display;

    PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
    ASSERT_NE(item, nullptr);
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDListW(item, path));
    EXPECT_STREQ(path, L"/media/card/DCIM/Front");
    // The display name is just the last part of the chosen path.
    EXPECT_STREQ(display, L"Front");
    // The item belongs to the caller and is freed with the COM allocator.
    CoTaskMemFree(item);

    const auto request = m_host->lastFolderRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->title, L"Select a Folder");
    // No field of info is a start folder; it can have come only through StartIn and lParam.
    EXPECT_EQ(request->initialFolder, start);
    EXPECT_EQ(request->owner, owner);
    EXPECT_TRUE(IsWindowEnabled(owner)) << "the owner is enabled again after the chooser";

    EXPECT_EQ(SHBrowseForFolderW(&info), nullptr) << "no answer queued: cancelled";
    EXPECT_FALSE(SHGetPathFromIDListW(nullptr, path));
    // The buffer still held the folder from above, so the failed call must have emptied it.
    EXPECT_STREQ(path, L"");
}

TEST_F(ShellTest, SaveChooserAddsTheDefaultExtensionAndRefusesWhatDoesNotFit)
{
    // Offsets count characters from the start of the path. In "/home/me/clip.avi" the name starts
    // at 9, the dot is at 13 and the extension starts at 14. In the third row the dot in "me.d"
    // belongs to a folder, so the default extension is still added.
    struct Case {
        const wchar_t* answer;
        DWORD bufferSize;
        BOOL saved;
        const wchar_t* file;
        WORD offset;
        WORD extension;
    };
    const Case cases[] = {
        { L"/home/me/clip", MAX_PATH, TRUE, L"/home/me/clip.avi", 9, 14 },
        { L"/home/me/clip.mov", MAX_PATH, TRUE, L"/home/me/clip.mov", 9, 14 },
        { L"/home/me.d/clip", MAX_PATH, TRUE, L"/home/me.d/clip.avi", 11, 16 },
        { L"/home/me/clip", 17, FALSE, L"", 0, 0 }, // 17 characters need 18
        { nullptr, MAX_PATH, FALSE, L"", 0, 0 },
    };
    for (const Case& c : cases) {
        // A null answer queues nothing, which the host treats as cancelled.
        if (c.answer)
            m_host->QueueAnswer(std::wstring(c.answer));
        wchar_t file[MAX_PATH] = L"";
        OPENFILENAMEW info;
        // Pairs of description and pattern, each ended by a null. The literal's own terminator
        // adds the empty string that closes the list.
        info.lpstrFilter = L"AVI files (*.avi)\0*.avi;\0All Files (*.*)\0*.*;\0";
        info.nFilterIndex = 1;
        info.lpstrFile = file;
        info.nMaxFile = c.bufferSize;
        info.lpstrTitle = L"Save AVI File";
        info.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
        info.lpstrDefExt = L"avi";
        info.lpstrInitialDir = L"\\";
        EXPECT_EQ(GetSaveFileNameW(&info), c.saved) << (c.answer ? c.answer : L"cancelled");
        EXPECT_STREQ(file, c.file);
        EXPECT_EQ(info.nFileOffset, c.offset);
        EXPECT_EQ(info.nFileExtension, c.extension);
    }
    // Every row sends the same title, filters and folder, so it does not matter which one was
    // last.
    const auto request = m_host->lastSaveRequest();
    ASSERT_TRUE(request);
    ASSERT_EQ(request->filters.size(), 2u);
    EXPECT_EQ(request->filters[0].first, L"AVI files (*.avi)");
    // The pattern is passed on as written, with its closing semicolon.
    EXPECT_EQ(request->filters[0].second, L"*.avi;");
    EXPECT_EQ(request->filters[1].second, L"*.*;");
    EXPECT_EQ(request->title, L"Save AVI File");
    EXPECT_EQ(request->initialFolder, L"\\");
    EXPECT_TRUE(request->confirmOverwrite);
}

TEST_F(ShellTest, DroppedFilesReachTheNearestAcceptingWindow)
{
    HWND main = MakeWindow();
    DragAcceptFiles(main, TRUE);
    // On the screen the list covers 110,110 to 300,200, so the drop at 150,150 lands on it and not
    // directly on its parent.
    HWND list = MakeWindow(0, main, { 10, 10, 200, 100 });
    s_drop = nullptr;
    ASSERT_TRUE(DropFiles({ 150, 150 }, { L"/card/a.mp4", L"/card/b.avi" }));
    PumpUntilIdle();
    ASSERT_EQ(s_dropTarget, main) << "the list does not accept files; its parent does";
    ASSERT_NE(s_drop, nullptr);
    (void)list;

    // This index asks for the number of files.
    EXPECT_EQ(DragQueryFileW(s_drop, 0xFFFFFFFF, nullptr, 0), 2u);
    // Without a buffer the call returns the length needed, not counting the terminator.
    EXPECT_EQ(DragQueryFileW(s_drop, 1, nullptr, 0), 11u);
    wchar_t name[MAX_PATH];
    EXPECT_EQ(DragQueryFileW(s_drop, 0, name, MAX_PATH), 11u);
    EXPECT_STREQ(name, L"/card/a.mp4");
    wchar_t small[6];
    // Six characters hold five and the terminator, and the return value counts what was copied.
    EXPECT_EQ(DragQueryFileW(s_drop, 1, small, 6), 5u);
    EXPECT_STREQ(small, L"/card");
    EXPECT_EQ(DragQueryFileW(s_drop, 2, name, MAX_PATH), 0u);
    POINT at {};
    ASSERT_TRUE(DragQueryPoint(s_drop, &at));
    // The point is relative to the window that took the drop: 150 minus the 100 where main starts.
    EXPECT_EQ(at.x, 50);
    EXPECT_EQ(at.y, 50);

    DragFinish(s_drop);
    EXPECT_EQ(DragQueryFileW(s_drop, 0xFFFFFFFF, nullptr, 0), 0u) << "a finished drop is not read";
    // Finishing a drop a second time has to do no harm.
    DragFinish(s_drop);

    DragAcceptFiles(main, FALSE);
    // Now neither the list nor its parent accepts files, so the drop is refused at once.
    EXPECT_FALSE(DropFiles({ 150, 150 }, { L"/card/a.mp4" }));
    EXPECT_FALSE(DropFiles({ 1500, 900 }, { L"/card/a.mp4" }));
}

TEST_F(ShellTest, ClipboardTextRoundTrips)
{
    EXPECT_FALSE(ClipboardText());
    ASSERT_TRUE(SetClipboardText(L"37.5665\t126.9780"));
    EXPECT_EQ(ClipboardText(), L"37.5665\t126.9780");
}

} // namespace
} // namespace morvel
