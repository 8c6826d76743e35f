/*
 * Tests the dialog manager: building a dialog from a registered template, running it modally, tab
 * order, item helpers and message boxes. ProbeProc is the dialog procedure for the template; it
 * copies what it sees into the Probe behind g_probe, which the fixture sets up, and it injects the
 * key or click that the probe asks for. Modal calls block until the dialog ends, so a test
 * arranges the input first and reads the probe afterwards. Modeless dialogs are created, inspected
 * and destroyed by the test itself.
 */
#include "controls/Controls.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvel {
namespace {

constexpr int kDialogId = 9001;
constexpr int kStaticId = 100;
constexpr int kEditId = 101;
constexpr int kListId = 102;
constexpr int kComboId = 103;
constexpr int kApplyId = 104;
constexpr int kDisabledId = 105;
constexpr UINT kClickApply = WM_APP + 1;

// Coordinates are dialog units, not pixels. The order of the entries matters: the tests expect the
// child windows and the tab order to follow it, with the label and the disabled button left out of
// the latter.
const DialogTemplateRegistration g_dialog { { kDialogId, { 10, 10, 200, 120 }, WS_POPUP | WS_CAPTION | DS_SETFONT, 0,
    L"Test dialog", { L"MS Shell Dlg", 8 }, {
        { L"Name:", kStaticId, L"Static", WS_VISIBLE | SS_LEFT, { 7, 7, 60, 8 } },
        { L"abc", kEditId, L"Edit", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, { 70, 5, 100, 12 } },
        { L"", kListId, L"ListBox", WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY, { 7, 20, 80, 40 }, 0, { L"one", L"two", L"three" } },
        { L"", kComboId, L"ComboBox", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, { 90, 20, 80, 60 }, 0, { L"x", L"y" } },
        { L"Off", kDisabledId, L"Button", WS_VISIBLE | WS_TABSTOP | WS_DISABLED, { 7, 70, 50, 14 } },
        { L"Apply", kApplyId, L"Button", WS_VISIBLE | WS_TABSTOP, { 30, 100, 50, 14 } },
        { L"OK", IDOK, L"Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, { 90, 100, 50, 14 } },
        { L"Cancel", IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP, { 143, 100, 50, 14 } },
    } } };

std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[64] {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

std::wstring TextOf(HWND hwnd)
{
    wchar_t text[256] {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

// Converting two points maps both corners of the screen rectangle into the parent's client area.
RECT RectInParent(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<LPPOINT>(&r), 2);
    return r;
}

class DialogManagerTest;

// What the dialog procedure saw and did; one per test.
struct Probe {
    // Gives the free dialog procedure access to the fixture's input helpers.
    DialogManagerTest* fixture { nullptr };
    HWND owner { nullptr };
    std::vector<std::wstring> classesAtInit;
    std::wstring editTextAtInit;
    RECT editRectAtInit {};
    LRESULT listCountAtInit { 0 };
    // Both flags start as true, so a procedure that is never called makes the expectation of a
    // disabled owner fail instead of passing unnoticed.
    bool ownerEnabledAtInit { true };
    bool ownerEnabledAtCommand { true };
    std::vector<int> commands;
    // 0 means that no key is pressed.
    int key { 0 };
    bool clickApply { false };
};
// ProbeProc dereferences this on every message, so it must stay set as long as a dialog using that
// procedure exists.
Probe* g_probe = nullptr;

class DialogManagerTest : public PlatformTest {
public:
    void Press(int key) { PressKey(key); }
    void ClickAt(POINT screen) { Click(screen); }

protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        m_probe.fixture = this;
        g_probe = &m_probe;
        m_owner = CreateWindowExW(0, L"Static", L"owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr, nullptr, nullptr);
        m_probe.owner = m_owner;
    }
    void TearDown() override
    {
        g_probe = nullptr;
        PlatformTest::TearDown();
    }

    Probe m_probe;
    HWND m_owner { nullptr };
};

INT_PTR CALLBACK ProbeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    Probe& probe = *g_probe;
    switch (message) {
    case WM_INITDIALOG:
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            probe.classesAtInit.push_back(ClassOf(child));
        probe.editTextAtInit = TextOf(GetDlgItem(dialog, kEditId));
        probe.editRectAtInit = RectInParent(GetDlgItem(dialog, kEditId));
        probe.listCountAtInit = SendDlgItemMessageW(dialog, kListId, LB_GETCOUNT, 0, 0);
        probe.ownerEnabledAtInit = probe.owner && IsWindowEnabled(probe.owner);
        // The key is injected while the dialog is still initialising and is handled later, by the
        // modal loop.
        if (probe.key)
            probe.fixture->Press(probe.key);
        // Posted instead of clicked at once, so the click happens after WM_INITDIALOG has returned
        // and the message loop is running.
        if (probe.clickApply)
            PostMessageW(dialog, kClickApply, 0, 0);
        return TRUE;
    case kClickApply: {
        RECT r;
        GetWindowRect(GetDlgItem(dialog, kApplyId), &r);
        probe.fixture->ClickAt({ (r.left + r.right) / 2, (r.top + r.bottom) / 2 });
        return TRUE;
    }
    case WM_COMMAND:
        // Notifications from the edit, list and combo box also arrive here; dropping them leaves
        // the commands list with button ids only. Enter and Esc come through as IDOK and IDCANCEL
        // with code 0, which equals BN_CLICKED.
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        probe.commands.push_back(LOWORD(wParam));
        probe.ownerEnabledAtCommand = probe.owner && IsWindowEnabled(probe.owner);
        // The id becomes the modal result, which is why the last recorded command must equal it.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == kApplyId)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

TEST_F(DialogManagerTest, TemplateControlsExistWithTheirClassTextAndRectangleBeforeInitDialog)
{
    RegisterStandardControls();
    HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kDialogId), m_owner, &ProbeProc, 0);
    ASSERT_NE(dialog, nullptr);
    // WM_INITDIALOG is sent before CreateDialogParamW returns, so the probe is already filled
    // here.
    EXPECT_EQ(m_probe.classesAtInit, (std::vector<std::wstring> { L"Static", L"Edit", L"ListBox", L"ComboBox", L"Button", L"Button", L"Button", L"Button" }));
    EXPECT_EQ(m_probe.editTextAtInit, L"abc");
    EXPECT_EQ(m_probe.listCountAtInit, 3);
    // (70, 5, 100 x 12) dialog units at 6 x 13 base units.
    EXPECT_EQ(m_probe.editRectAtInit.left, 105);
    // 5 * 13 / 8 = 8.125 gives 8. Across, 70 * 6 / 4 = 105 and 100 * 6 / 4 = 150, so the right
    // edge is 255. The height 12 * 13 / 8 = 19.5 comes out as 20, which puts the bottom at 28.
    EXPECT_EQ(m_probe.editRectAtInit.top, 8);
    EXPECT_EQ(m_probe.editRectAtInit.right, 255);
    EXPECT_EQ(m_probe.editRectAtInit.bottom, 28);

    HWND edit = GetDlgItem(dialog, kEditId);
    EXPECT_EQ(GetDlgCtrlID(edit), kEditId);
    // The template entry does not name WS_CHILD; the dialog manager adds it and keeps the entry's
    // own styles.
    EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_STYLE) & ES_AUTOHSCROLL);
    EXPECT_EQ(SendDlgItemMessageW(dialog, kComboId, CB_GETCOUNT, 0, 0), 2);
    // The template font reaches the dialog and every control.
    LRESULT font = SendMessageW(dialog, WM_GETFONT, 0, 0);
    EXPECT_NE(font, 0);
    EXPECT_EQ(SendMessageW(edit, WM_GETFONT, 0, 0), font);
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDOK, WM_GETFONT, 0, 0), font);

    RECT client;
    GetClientRect(dialog, &client);
    // 200 * 6 / 4 = 300 and 120 * 13 / 8 = 195: the template size describes the client area, with
    // the caption outside it.
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 195);
    RECT units { 4, 8, 8, 16 };
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ(units.left, 6);
    EXPECT_EQ(units.bottom, 26);
    // The owner is a plain window, not a dialog, so there are no base units to convert with.
    EXPECT_FALSE(MapDialogRect(m_owner, &units));

    // A modeless dialog is created hidden unless its template says otherwise.
    EXPECT_FALSE(IsWindowVisible(dialog));
    DestroyWindow(dialog);
}

TEST_F(DialogManagerTest, UnknownTemplateFailsCleanly)
{
    EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(4242), m_owner, &ProbeProc, 0), nullptr);
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(4242), m_owner, &ProbeProc, 0), -1);
    // A modal call that fails must not leave the owner disabled.
    EXPECT_TRUE(IsWindowEnabled(m_owner));
}

// One way to end the modal dialog: a key, or a click on Apply when the key is 0. The name becomes
// the suffix of the test name, so it has to be unique and alphanumeric.
struct ModalCase {
    const char* name;
    int key;
    bool clickApply;
    INT_PTR result;
};

class ModalDialogTest : public DialogManagerTest, public ::testing::WithParamInterface<ModalCase> { };

TEST_P(ModalDialogTest, EndsByKeyOrButtonWithTheOwnerDisabledMeanwhile)
{
    const ModalCase& c = GetParam();
    m_probe.key = c.key;
    m_probe.clickApply = c.clickApply;
    // Blocks until ProbeProc ends the dialog, so the probe has to be filled in before this call.
    INT_PTR result = DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kDialogId), m_owner, &ProbeProc, 0);
    EXPECT_EQ(result, c.result);
    EXPECT_FALSE(m_probe.ownerEnabledAtInit);
    EXPECT_FALSE(m_probe.ownerEnabledAtCommand);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    EXPECT_EQ(GetActiveWindow(), m_owner);
    ASSERT_FALSE(m_probe.commands.empty());
    EXPECT_EQ(m_probe.commands.back(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Endings, ModalDialogTest,
    ::testing::Values(ModalCase { "Enter", VK_RETURN, false, IDOK }, ModalCase { "Escape", VK_ESCAPE, false, IDCANCEL },
        ModalCase { "Button", 0, true, kApplyId }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogManagerTest, TabWalksTheEnabledTabStopsAndWraps)
{
    HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kDialogId), m_owner, &ProbeProc, 0);
    ASSERT_NE(dialog, nullptr);
    std::vector<int> order;
    // Starting from null yields the first tab stop. Seven steps over six stops show the wrap back
    // to the edit.
    HWND control = nullptr;
    for (int i = 0; i < 7; ++i) {
        control = GetNextDlgTabItem(dialog, control, FALSE);
        order.push_back(GetDlgCtrlID(control));
    }
    EXPECT_EQ(order, (std::vector<int> { kEditId, kListId, kComboId, kApplyId, IDOK, IDCANCEL, kEditId }));
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgTabItem(dialog, GetDlgItem(dialog, kEditId), TRUE)), IDCANCEL);

    ShowWindow(dialog, SW_SHOW);
    SetFocus(GetDlgItem(dialog, kComboId));
    // The message is built by hand and passed straight to IsDialogMessageW, so focus moves without
    // a pump. From the combo box it skips the disabled button and reaches Apply.
    MSG tab { GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {} };
    EXPECT_TRUE(IsDialogMessageW(dialog, &tab));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kApplyId);
    DestroyWindow(dialog);
}

TEST_F(DialogManagerTest, DialogItemHelpers)
{
    HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kDialogId), m_owner, &ProbeProc, 0);
    ASSERT_NE(dialog, nullptr);
    struct Case {
        const wchar_t* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    };
    // Blanks around the number are accepted. A minus sign in an unsigned read, trailing letters or
    // an empty text make the whole conversion fail with 0.
    const Case cases[] = {
        { L"42", FALSE, 42, TRUE },
        { L" -7 ", TRUE, static_cast<UINT>(-7), TRUE },
        { L"-7", FALSE, 0, FALSE },
        { L"12x", TRUE, 0, FALSE },
        { L"", TRUE, 0, FALSE },
    };
    for (const Case& c : cases) {
        SetDlgItemTextW(dialog, kEditId, c.text);
        // Starts as neither TRUE nor FALSE, so the check also proves that the call writes the
        // flag.
        BOOL translated = -1;
        EXPECT_EQ(GetDlgItemInt(dialog, kEditId, &translated, c.isSigned), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    SetDlgItemInt(dialog, kEditId, static_cast<UINT>(-15), TRUE);
    wchar_t text[16] {};
    EXPECT_EQ(GetDlgItemTextW(dialog, kEditId, text, 16), 3u);
    EXPECT_STREQ(text, L"-15");
    // The buffer still holds "-15"; a missing control returns 0 and must also empty it.
    EXPECT_EQ(GetDlgItemTextW(dialog, 9999, text, 16), 0u);
    EXPECT_STREQ(text, L"");
    // The default id comes from the OK button's BS_DEFPUSHBUTTON style in the template.
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    DestroyWindow(dialog);
}

TEST_F(DialogManagerTest, MessageBoxAnswersWithTheChosenButton)
{
    struct Case {
        UINT type;
        std::vector<int> keys;
        int result;
    };
    const Case cases[] = {
        { MB_OK, { VK_RETURN }, IDOK },
        { MB_OK, { VK_ESCAPE }, IDOK },
        { MB_OKCANCEL, { VK_ESCAPE }, IDCANCEL },
        { MB_YESNO | MB_DEFBUTTON2, { VK_RETURN }, IDNO },
        // No Cancel button: Esc does nothing, Enter takes the default.
        { MB_YESNO | MB_ICONQUESTION, { VK_ESCAPE, VK_RETURN }, IDYES },
        { MB_YESNOCANCEL, { VK_TAB, VK_RETURN }, IDNO },
    };
    for (const Case& c : cases) {
        // MessageBoxW blocks, so the keys are queued beforehand and its own loop consumes them. In
        // the last case Tab moves from Yes to No before Enter presses it.
        for (int key : c.keys)
            PressKey(key);
        EXPECT_EQ(MessageBoxW(m_owner, L"Overwrite the file?\nIt exists.", L"MORVEL Alert", c.type), c.result) << c.type;
        EXPECT_TRUE(IsWindowEnabled(m_owner));
    }
    // The text of a message box is also written to the trace.
    EXPECT_NE(traceText().find(L"Overwrite the file?"), std::wstring::npos);
}

} // namespace
} // namespace morvel
