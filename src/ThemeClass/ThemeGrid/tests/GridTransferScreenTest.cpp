// The grid's clipboard and drag and drop on a real X11 screen: Ctrl+C read back by xclip, text
// put on the clipboard by xclip pasted with Ctrl+V, blocks dragged within the grid by the
// pointer (a move, and a copy with Ctrl held), and text dragged in from another program's
// window and out to another's. Skips when Xvfb, xdotool or xclip is missing.
#include "GridHost.h"
#include "shell/ShellHost.h"
#include "testing/GtkScreenTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <thread>

namespace {

using grid::testing::GridHost;

class GridTransferScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        StartScreen(800, 600);
        if (s_backend)
            morvel::ShellHost::Install(s_backend->MakeShellHost());
    }
    static void TearDownTestSuite()
    {
        morvel::ShellHost::Install(nullptr);
        StopScreen();
    }
    void SetUp() override
    {
        GtkScreenTest::SetUp();
        if (IsSkipped())
            return;
        if (std::system("command -v xclip >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xclip is not installed (scripts/packages.txt lists it)";
        ASSERT_TRUE(m_host.CreateAt({ 60, 60, 560, 420 }));
        ASSERT_TRUE(m_grid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 490, 350), &m_host, 5));
        m_grid.SetRowCount(12);
        m_grid.SetColCount(6);
        m_grid.SetFixedRowCount(1);
        m_grid.SetFixedColCount(1);
        m_grid.SetCellHeight(22);
        m_grid.SetCellWidth(70);
        for (int row = 1; row < 12; ++row)
            for (int col = 1; col < 6; ++col)
                m_grid.SetCellText(row, col, CString(std::to_wstring(row * 10 + col)));
        m_grid.UpdateScrollBars();
        m_grid.EnableDragAndDrop();
        ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(m_host.GetSafeHwnd()); }));
    }
    void TearDown() override
    {
        if (m_grid.GetSafeHwnd())
            m_grid.DestroyWindow();
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
    }

    std::string AtCell(int row, int col)
    {
        CRect rect;
        EXPECT_TRUE(m_grid.GetCellRect(row, col, &rect)) << row << "," << col;
        POINT p { rect.CenterPoint().x, rect.CenterPoint().y };
        m_grid.ClientToScreen(&p);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    // Selects (2, 2)-(3, 3) as a person does: a click, then a Shift click; the focus ends on (3, 3).
    // Presses on different cells never pair into a double click, however close in time.
    void SelectBlock()
    {
        Xdotool("mousemove --sync " + AtCell(2, 2) + " click 1");
        ASSERT_TRUE(PumpUntil([&] { return m_grid.GetFocusCell() == CCellID(2, 2); }));
        Xdotool("mousemove --sync " + AtCell(3, 3) + " keydown shift click 1 keyup shift");
        ASSERT_TRUE(PumpUntil([&] { return m_grid.GetSelectedCount() == 4; }));
    }
    // The drag loop serves this thread's messages until the button comes up, so the gesture
    // runs from a thread of its own while this one pumps.
    static std::thread Gesture(std::string commands)
    {
        return std::thread([commands] { std::system(("xdotool " + commands).c_str()); });
    }
    CString Text(int row, int col) { return m_grid.GetCellText(row, col); }

    GridHost m_host;
    CThemeGrid m_grid;
};

TEST_F(GridTransferScreen, CtrlCThenXclipReadsTheBlock)
{
    SelectBlock();
    Xdotool("key ctrl+c");
    std::string copied;
    PumpUntil([&] { return (copied = Output("xclip -o -selection clipboard 2>/dev/null")) == "22\t23\n32\t33"; });
    EXPECT_EQ(copied, "22\t23\n32\t33");
}

TEST_F(GridTransferScreen, XclipTextPastesWithCtrlV)
{
    ASSERT_EQ(std::system("printf 'x1\\tx2\\ny1,y2' | xclip -i -selection clipboard 2>/dev/null"), 0);
    ASSERT_TRUE(PumpUntil([&] { return Output("xclip -o -selection clipboard 2>/dev/null") == "x1\tx2\ny1,y2"; }));
    Xdotool("mousemove --sync " + AtCell(5, 2) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return m_grid.GetFocusCell() == CCellID(5, 2); }));
    Xdotool("key ctrl+v");
    ASSERT_TRUE(PumpUntil([&] { return Text(6, 3) == L"y2"; })) << CT2A(Text(5, 2).GetString()).c_str();
    EXPECT_EQ(Text(5, 2), L"x1");
    EXPECT_EQ(Text(5, 3), L"x2");
    EXPECT_EQ(Text(6, 2), L"y1");
}

TEST_F(GridTransferScreen, DraggingABlockMovesItAndCtrlCopiesIt)
{
    SelectBlock();
    // A press on the selection away from the focus, a few moves and the release over (7, 2).
    std::thread move = Gesture("mousemove --sync " + AtCell(2, 2) + " mousedown 1 sleep 0.2 mousemove " + AtCell(4, 2)
        + " sleep 0.2 mousemove " + AtCell(6, 2) + " sleep 0.2 mousemove " + AtCell(7, 2) + " sleep 0.2 mouseup 1");
    const bool moved = PumpUntil([&] { return Text(7, 2) == L"22" && Text(2, 2).IsEmpty(); });
    move.join();
    ASSERT_TRUE(moved) << CT2A(Text(7, 2).GetString()).c_str();
    EXPECT_EQ(Text(8, 3), L"33");
    EXPECT_EQ(Text(3, 3), L"");

    // Pasted cells leave the selection: the landed block is selected again, then copied to
    // (9, 4) with Ctrl held.
    Xdotool("mousemove --sync " + AtCell(7, 2) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return m_grid.GetFocusCell() == CCellID(7, 2); }));
    Xdotool("mousemove --sync " + AtCell(8, 3) + " keydown shift click 1 keyup shift");
    ASSERT_TRUE(PumpUntil([&] { return m_grid.GetSelectedCount() == 4; }));
    std::thread copy = Gesture("mousemove --sync " + AtCell(7, 2) + " mousedown 1 sleep 0.2 mousemove " + AtCell(8, 4)
        + " sleep 0.2 keydown ctrl sleep 0.2 mousemove " + AtCell(9, 4) + " sleep 0.2 mouseup 1 keyup ctrl");
    const bool copied = PumpUntil([&] { return Text(10, 5) == L"33"; });
    copy.join();
    ASSERT_TRUE(copied) << CT2A(Text(9, 4).GetString()).c_str();
    EXPECT_EQ(Text(9, 4), L"22");
    EXPECT_EQ(Text(7, 2), L"22");
    EXPECT_EQ(Text(8, 3), L"33");
}

// Another program's GTK window (DragPeer) for drags in and out, stopped with the test; what it
// says goes to a file that the test reads while it pumps.
class Peer {
public:
    Peer(const std::string& arguments)
        : m_output(::testing::TempDir() + "grid_drag_peer_" + std::to_string(++s_count) + ".txt")
    {
        const std::string command = std::string(GRID_DRAG_PEER) + " " + arguments + " > " + m_output + " 2>/dev/null & echo $!";
        if (FILE* pipe = popen(command.c_str(), "r")) {
            if (std::fscanf(pipe, "%d", &m_pid) != 1)
                m_pid = 0;
            pclose(pipe);
        }
    }
    ~Peer()
    {
        if (m_pid > 0)
            std::system(("kill " + std::to_string(m_pid)).c_str());
    }
    std::string Said() const
    {
        std::ifstream in(m_output);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool HasSaid(const std::string& line) const { return Said().find(line + "\n") != std::string::npos; }

private:
    static inline int s_count = 0;
    std::string m_output;
    int m_pid { 0 };
};

TEST_F(GridTransferScreen, TextDraggedInFromAnotherProgramLandsUnderThePointer)
{
    Peer source("source 600 120 'in1\tin2'");
    ASSERT_TRUE(PumpUntil([&] { return source.HasSaid("ready"); })) << source.Said();
    // From the middle of the peer's window, past GTK's drag threshold, to (4, 2).
    std::thread drag = Gesture("mousemove --sync 680 160 mousedown 1 sleep 0.2 mousemove 660 170 sleep 0.2 mousemove 600 200 sleep 0.2 mousemove "
        + AtCell(4, 2) + " sleep 0.3 mousemove_relative 1 1 sleep 0.3 mouseup 1");
    const bool landed = PumpUntil([&] { return Text(4, 3) == L"in2"; });
    drag.join();
    ASSERT_TRUE(landed) << CT2A(Text(4, 2).GetString()).c_str() << " / " << source.Said();
    EXPECT_EQ(Text(4, 2), L"in1");
    // Another program's drag copies unless Shift asks for a move: its text stays.
    EXPECT_TRUE(PumpUntil([&] { return source.HasSaid("ended copy"); })) << source.Said();
    EXPECT_FALSE(source.HasSaid("deleted"));
}

TEST_F(GridTransferScreen, ABlockDraggedOutReachesAnotherProgram)
{
    Peer target("target 600 300");
    ASSERT_TRUE(PumpUntil([&] { return target.HasSaid("ready"); })) << target.Said();
    SelectBlock();
    std::thread drag = Gesture("mousemove --sync " + AtCell(2, 2) + " mousedown 1 sleep 0.2 mousemove " + AtCell(4, 2)
        + " sleep 0.2 mousemove 590 330 sleep 0.3 mousemove 660 340 sleep 0.3 mousemove_relative 1 1 sleep 0.3 mouseup 1");
    const bool received = PumpUntil([&] { return target.HasSaid("received 22\\t23\\n32\\t33"); });
    drag.join();
    ASSERT_TRUE(received) << target.Said();
    // The other program chose a copy: the block stays. A move clears it as the grid's drag ends.
    ASSERT_TRUE(PumpUntil([&] { return m_grid.GetMouseMode() == GRID_MOUSE_IDLE; })) << m_grid.GetMouseMode();
    EXPECT_EQ(Text(2, 2), L"22");
    EXPECT_EQ(Text(3, 3), L"33");
    EXPECT_EQ(m_grid.GetMouseMode(), GRID_MOUSE_IDLE);
}

} // namespace
