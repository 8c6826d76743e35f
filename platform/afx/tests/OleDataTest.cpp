// The OLE-shaped data classes: a shared memory file, data put on the clipboard and read back,
// and drags between two windows' drop targets as the mouse and keys run them.
#include "AfxTestSupport.h"
#include "shell/ShellHost.h"
#include "user/InputRouter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace morvel::afxtest {
namespace {

// Copies the whole block, so a terminating zero is part of the result. The block stays with the
// caller, who must still free it.
std::string Bytes(HGLOBAL block)
{
    std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// Allocates one byte more than the text so the terminating zero is copied too. The caller owns the
// block until it hands it on, as to CacheGlobalData.
HGLOBAL TextBlock(const std::string& text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
}

TEST(SharedFile, GrowsReadsSeeksAndHandsItsBlockOver)
{
    CSharedFile file(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    // Far larger than the file's growth step of 16, so the second write has to enlarge the block.
    // The length becomes 4 + 10000 = 10004.
    const std::string long_(10000, 'x');
    ASSERT_TRUE(file.Write("head", 4));
    ASSERT_TRUE(file.Write(long_.data(), static_cast<UINT>(long_.size())));
    EXPECT_EQ(file.GetLength(), 10004u);
    file.Seek(2, CFile::begin);
    // The third byte stays zero and ends the string for the comparison below.
    char two[3] {};
    EXPECT_EQ(file.Read(two, 2), 2u);
    EXPECT_STREQ(two, "ad");
    // One byte before the end, so a read of two returns only the one that is left.
    file.Seek(-1, CFile::end);
    EXPECT_EQ(file.Read(two, 2), 1u);

    // Detach passes the block to the test, which frees it at the end, and leaves the file with
    // length 0. The block's size is compared with "at least" because an allocation may be larger
    // than the data.
    HGLOBAL block = file.Detach();
    ASSERT_TRUE(block);
    EXPECT_GE(GlobalSize(block), 10004u);
    EXPECT_EQ(Bytes(block).substr(0, 5), "headx");
    EXPECT_EQ(file.GetLength(), 0u);

    // A block taken over without growth keeps writes inside it.
    CSharedFile fixed;
    HGLOBAL small = GlobalAlloc(GMEM_MOVEABLE, 4);
    // FALSE forbids growth: four bytes fill the block, and the fifth is refused without changing
    // the length.
    fixed.SetHandle(small, FALSE);
    EXPECT_TRUE(fixed.Write("abcd", 4));
    EXPECT_FALSE(fixed.Write("e", 1));
    EXPECT_EQ(fixed.GetLength(), 4u);
    GlobalFree(block);
}

class OleDataTest : public AfxTest {
protected:
    void SetUp() override
    {
        AfxTest::SetUp();
        auto host = std::make_unique<ScriptedShellHost>();
        m_host = host.get();
        // Ownership moves to ShellHost here, so m_host is only a borrowed pointer for scripting
        // and inspecting the host.
        ShellHost::Install(std::move(host));
    }
    void TearDown() override
    {
        // Flushed while the scripted host is still installed, so that a source left on the
        // clipboard by one test does not reach the next.
        COleDataSource::FlushClipboard();
        ShellHost::Install(nullptr);
        AfxTest::TearDown();
    }
    ScriptedShellHost* m_host { nullptr };
};

TEST_F(OleDataTest, ClipboardRoundTripAndRefusal)
{
    // Allocated on the heap because a successful SetClipboard hands the source over to the
    // clipboard, which outlives this scope.
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_TEXT, TextBlock("a\tb"));
    ASSERT_TRUE(source->SetClipboard());
    EXPECT_EQ(m_host->ClipboardText(), L"a\tb");

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    // Only CF_TEXT was cached, so the Unicode format is offered by conversion.
    EXPECT_TRUE(data.IsDataAvailable(CF_UNICODETEXT));
    HGLOBAL copy = data.GetGlobalData(CF_TEXT);
    ASSERT_TRUE(copy);
    // Three characters and their terminator: the block read back must be exactly four bytes long.
    EXPECT_EQ(Bytes(copy), std::string("a\tb") + '\0');
    GlobalFree(copy);
    // A format that was not cached gives null, not an empty block.
    EXPECT_EQ(data.GetGlobalData(2), nullptr);

    m_host->RefuseClipboard(true);
    auto* refused = new COleDataSource;
    refused->CacheGlobalData(CF_TEXT, TextBlock("never"));
    EXPECT_FALSE(refused->SetClipboard());
    // The desktop kept the text it had.
    HGLOBAL kept = data.GetGlobalData(CF_TEXT);
    ASSERT_TRUE(kept);
    EXPECT_EQ(Bytes(kept), std::string("a\tb") + '\0');
    GlobalFree(kept);
}

// A window whose drop target writes down what it hears and answers as told.
class CTargetWnd : public CWnd {
public:
    class Target : public COleDropTarget {
    public:
        explicit Target(CTargetWnd& wnd) : m_wnd(wnd) { }
        DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keys, CPoint point) override
        {
            m_wnd.log.push_back("enter " + std::to_string(point.x) + "," + std::to_string(point.y));
            // Without text on offer the target refuses at once, whatever answer the test has set.
            return data->IsDataAvailable(CF_TEXT) ? Answer(keys) : DROPEFFECT_NONE;
        }
        DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD keys, CPoint) override
        {
            m_wnd.log.push_back("over");
            return Answer(keys);
        }
        void OnDragLeave(CWnd*) override { m_wnd.log.push_back("leave"); }
        // c_str() cuts the logged text at its terminator, and a missing block is logged as "-".
        // The returned flag is what lets a test refuse a drop after the data has been read.
        BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint) override
        {
            HGLOBAL block = data->GetGlobalData(CF_TEXT);
            m_wnd.log.push_back("drop " + std::to_string(effect) + " " + (block ? Bytes(block).c_str() : "-"));
            GlobalFree(block);
            return m_wnd.takes;
        }

    private:
        // A nonzero answer set by the test wins. Zero means choose from the keys: copy with Ctrl
        // held, otherwise move.
        DROPEFFECT Answer(DWORD keys) const { return m_wnd.answer ? m_wnd.answer : (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE; }
        CTargetWnd& m_wnd;
    };

    // Takes corners and converts them to a size, so { 300, 0, 500, 200 } becomes a window 200
    // wide. Registering the class again on a later call fails harmlessly, since the name is
    // already known. The drop target is registered only once the window exists.
    BOOL CreateAt(RECT r)
    {
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.lpszClassName = L"OleDropTestWnd";
        ::RegisterClassExW(&wc);
        return CreateEx(0, L"OleDropTestWnd", L"", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr)
            && target.Register(this);
    }

    Log log;
    DROPEFFECT answer { DROPEFFECT_NONE };
    BOOL takes { TRUE };
    Target target { *this };
};

// A source window that takes the mouse on a press and starts a drag of "drag me" when it moves
// with the button down.
class CSourceWnd : public CTargetWnd {
public:
    // Not a value a drag here ends with, so a drag that did not run cannot pass for
    // DROPEFFECT_NONE, which is 0.
    DROPEFFECT result { 0xFF };
    DWORD allowed { DROPEFFECT_COPY | DROPEFFECT_MOVE };
    bool started { false };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN)
            SetCapture();
        // The flag is set before DoDragDrop because that call runs its own message loop until the
        // drag ends, and a further move must not start a second drag inside the first. The result
        // is therefore known before this message returns.
        if (message == WM_MOUSEMOVE && (wParam & MK_LBUTTON) && !started) {
            started = true;
            COleDataSource source;
            source.CacheGlobalData(CF_TEXT, TextBlock("drag me"));
            result = source.DoDragDrop(allowed);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class DragLoopTest : public OleDataTest {
protected:
    void SetUp() override
    {
        OleDataTest::SetUp();
        ASSERT_TRUE(m_source.CreateAt({ 0, 0, 200, 200 }));
        ASSERT_TRUE(m_target.CreateAt({ 300, 0, 500, 200 }));
        // The source only starts drags; it takes none.
        m_source.target.Revoke();
    }
    void TearDown() override
    {
        // The windows go before the base teardown flushes the clipboard and removes the host.
        m_source.DestroyWindow();
        m_target.DestroyWindow();
        OleDataTest::TearDown();
    }
    CSourceWnd m_source;
    CTargetWnd m_target;
};

TEST_F(DragLoopTest, TargetsHearTheDragAndTheDropDecides)
{
    // Each gesture follows a press at (50, 50) in the source. Queued moves collapse into the
    // latest, as pointer motion does, so a key stands between moves that must both be seen.
    struct Case {
        const char* name;
        std::vector<InputEvent> gesture;
        DROPEFFECT answer;
        BOOL takes;
        DROPEFFECT result;
        Log log;
    };
    using K = InputEvent::Kind;
    const InputEvent over { K::Move, { 360, 60 } };
    const InputEvent further { K::Move, { 370, 70 } };
    const InputEvent release { K::ButtonUp, { 370, 70 } };
    const InputEvent ctrl { K::KeyDown, {}, MouseButton::Left, 0, VK_CONTROL };
    const InputEvent shift { K::KeyDown, {}, MouseButton::Left, 0, VK_SHIFT };
    const InputEvent esc { K::KeyDown, {}, MouseButton::Left, 0, VK_ESCAPE };
    const Case cases[] = {
        { "a move", { over, release }, 0, TRUE, DROPEFFECT_MOVE, { "enter 60,60", "over", "drop 2 drag me" } },
        { "Ctrl copies", { over, ctrl, further, release }, 0, TRUE, DROPEFFECT_COPY,
          { "enter 60,60", "over", "over", "over", "drop 1 drag me" } },
        { "Esc cancels", { over, esc, release }, 0, TRUE, DROPEFFECT_NONE, { "enter 60,60", "leave" } },
        { "a refused drop", { over, release }, 0, FALSE, DROPEFFECT_NONE, { "enter 60,60", "over", "drop 2 drag me" } },
        { "an effect the source does not allow", { over, release }, DROPEFFECT_LINK, TRUE, DROPEFFECT_NONE,
          { "enter 60,60", "over", "leave" } },
        { "back out before the release", { over, shift, { K::Move, { 100, 100 } }, { K::ButtonUp, { 100, 100 } } }, 0, TRUE,
          DROPEFFECT_NONE, { "enter 60,60", "over", "leave" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_source.started = false;
        m_source.result = 0xFF;
        m_target.log.clear();
        m_target.answer = c.answer;
        m_target.takes = c.takes;
        AdvanceClock(1000);
        MouseDown({ 50, 50 });
        for (const InputEvent& event : c.gesture)
            DeliverInput(event);
        // The gestures press these keys without releasing them. A Ctrl still held would turn the
        // next case's move into a copy.
        KeyUp(VK_CONTROL);
        KeyUp(VK_SHIFT);
        PumpUntilIdle();
        EXPECT_TRUE(m_source.started);
        EXPECT_EQ(m_source.result, c.result);
        EXPECT_EQ(m_target.log, c.log);
        // The source took the capture on the press, and it must be free again once the drag is
        // over.
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_FALSE(DragLoopActive());
    }
}

TEST_F(DragLoopTest, NoDragWithoutAHeldButton)
{
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, TextBlock("x"));
    m_source.SetFocus();
    // No button is down, so there is no drag to follow and the call returns without any target
    // hearing of it.
    EXPECT_EQ(source.DoDragDrop(), DROPEFFECT_NONE);
    EXPECT_TRUE(m_target.log.empty());
}

} // namespace
} // namespace morvel::afxtest
