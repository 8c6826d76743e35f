// The Win32 clipboard over the desktop's text: formats standing in for each other, the desktop
// learning our text when the clipboard closes, another program's text replacing ours, and the
// refusals (the clipboard held open elsewhere, a desktop that takes no text).
#include "core/GlobalMemory.h"
#include "core/LastError.h"
#include "shell/Clipboard.h"
#include "shell/Shell.h"
#include "shell/ShellHost.h"
#include "testing/PlatformTest.h"

#include <cstring>

namespace morvel {
namespace {

// Movable memory has an address just while it is locked, so the copy happens between lock and
// unlock. The caller owns the returned block until the clipboard accepts it.
HGLOBAL Block(const void* data, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    return block;
}

// Copies the full size of the block, including the terminating zero, so a test can check that the
// zero is there.
std::string Bytes(HGLOBAL block)
{
    std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// Runs each test against a fresh scripted host. The shell host slot owns it, and m_host is a plain
// pointer for steering it.
class ClipboardTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        auto host = std::make_unique<ScriptedShellHost>();
        m_host = host.get();
        ShellHost::Install(std::move(host));
    }
    void TearDown() override
    {
        // The returned previous host is dropped at once, which destroys it; m_host must not be
        // used after this.
        ShellHost::Install(nullptr);
        PlatformTest::TearDown();
    }
    ScriptedShellHost* m_host { nullptr };
};

TEST_F(ClipboardTest, TextFormatsStandInForEachOtherAndReachTheDesktop)
{
    const char utf8[] = "\xEC\xB9\xB4 cam";
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    // sizeof counts the terminating zero: three bytes for the Korean syllable, four for " cam" and
    // one for the zero, eight in all.
    HGLOBAL block = Block(utf8, sizeof utf8);
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(m_host->ClipboardText(), L"카 cam");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(2));

    ASSERT_TRUE(OpenClipboard(nullptr));
    // The format that was set comes back as the very same block, while the wide text below is made
    // from it.
    EXPECT_EQ(GetClipboardData(CF_TEXT), block);
    HGLOBAL wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_TRUE(wide);
    EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(wide)), L"카 cam");
    GlobalUnlock(wide);
    CloseClipboard();
    EXPECT_EQ(ClipboardText(), L"카 cam");
}

TEST_F(ClipboardTest, AnotherProgramsTextReplacesOurs)
{
    ASSERT_TRUE(SetClipboardText(L"ours"));
    m_host->SetForeignClipboardText(L"theirs\n");
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL text = GetClipboardData(CF_TEXT);
    ASSERT_TRUE(text);
    // The line feed arrives unchanged and a terminating zero is added to the desktop's text.
    EXPECT_EQ(Bytes(text), std::string("theirs\n") + '\0');
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    CloseClipboard();

    m_host->SetForeignClipboardText(std::nullopt);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    // With the desktop's text gone, "ours" must not come back from an earlier copy.
    EXPECT_FALSE(ClipboardText());
}

TEST_F(ClipboardTest, RefusalsLeaveAClearAnswer)
{
    // Serves purely as an identity to compare; no window is created for it.
    const HWND holder = reinterpret_cast<HWND>(0x1234);
    ASSERT_TRUE(OpenClipboard(holder));
    EXPECT_EQ(GetOpenClipboardWindow(), holder);
    // Cleared first, so the error read afterwards must come from the refused open.
    SetLastError(0);
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // The helper has to open the clipboard itself, so it fails while the holder keeps it open.
    EXPECT_FALSE(SetClipboardText(L"late"));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    HGLOBAL stray = GlobalAlloc(GMEM_FIXED, 4);
    EXPECT_EQ(SetClipboardData(CF_TEXT, stray), nullptr);
    // A refused block still belongs to the caller, so the test frees it.
    GlobalFree(stray);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);

    // A desktop that takes no text: closing says so and the clipboard keeps nothing of it.
    m_host->RefuseClipboard(true);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const char text[] = "lost?";
    // The result goes unchecked because the refusal is expected at CloseClipboard, where the text
    // is offered to the desktop.
    SetClipboardData(CF_TEXT, Block(text, sizeof text));
    EXPECT_FALSE(CloseClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));

    // A block that is not global memory is refused.
    m_host->RefuseClipboard(false);
    ASSERT_TRUE(OpenClipboard(nullptr));
    int local = 0;
    EXPECT_EQ(SetClipboardData(CF_TEXT, &local), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    CloseClipboard();
}

} // namespace
} // namespace morvel
