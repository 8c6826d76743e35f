#include "AfxTestSupport.h"

namespace morvel::afxtest {
namespace {

constexpr UINT kPanelId = 9401;
constexpr int kField = 500;

const DialogTemplateRegistration g_panel { { kPanelId, { 0, 0, 120, 60 }, WS_POPUP | DS_SETFONT, 0, L"Panel", { L"MS Shell Dlg", 8 }, {
    { L"", kField, L"Edit", WS_VISIBLE | WS_TABSTOP, { 5, 5, 100, 12 } },
} } };

// Each window writes down the keys offered to it; the main window also consumes F5.
template <typename Base>
class Recorder : public Base {
public:
    template <typename... Args>
    Recorder(Log& log, std::string name, Args&&... args) : Base(std::forward<Args>(args)...), m_log(log), m_name(std::move(name)) { }

    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message != WM_KEYDOWN)
            return Base::PreTranslateMessage(msg);
        m_log.push_back(m_name);
        return msg->wParam == VK_F5 && m_name == "main" ? TRUE : Base::PreTranslateMessage(msg);
    }

private:
    Log& m_log;
    std::string m_name;
};

class CKeyChild : public CWnd {
public:
    explicit CKeyChild(Log& log) : m_log(log) { }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN)
            m_log.push_back("child");
        return FALSE;
    }

protected:
    afx_msg void OnKeyDown(UINT key, UINT, UINT) { m_log.push_back("child handles " + std::to_string(key)); }

    Log& m_log;

    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CKeyChild, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    Log m_log;
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN)
            m_log.push_back("thread");
        return CWinApp::PreTranslateMessage(msg);
    }
};

TEST_F(AfxTest, TheMessageLoopOffersKeysFromTheTargetUpToTheMainWindow)
{
    CTestApp app;
    Log& log = app.m_log;
    Recorder<CWnd> mainWnd(log, "main");
    ASSERT_TRUE(mainWnd.CreateEx(0, nullptr, L"Main", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    app.m_pMainWnd = &mainWnd;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxGetMainWnd(), &mainWnd);

    CKeyChild child(log);
    ASSERT_TRUE(child.Create(nullptr, L"child", WS_VISIBLE, CRect(10, 10, 100, 100), &mainWnd, 7));

    // F5 is consumed by the main window; F6 goes through every level and is dispatched.
    for (int key : { VK_F5, VK_F6 }) {
        ASSERT_TRUE(child.PostMessage(WM_KEYDOWN, static_cast<WPARAM>(key)));
        ASSERT_TRUE(app.PumpMessage());
    }
    EXPECT_EQ(log, (Log { "thread", "child", "main", "thread", "child", "main", "child handles " + std::to_string(VK_F6) }));

    // A dialog takes its controls' keys itself (the dialog keyboard), before the main window.
    log.clear();
    Recorder<CDialog> panel(log, "panel", kPanelId, &mainWnd);
    ASSERT_TRUE(panel.Create(kPanelId, &mainWnd));
    Recorder<CEdit> field(log, "field");
    ASSERT_TRUE(field.SubclassDlgItem(kField, &panel));
    ASSERT_TRUE(field.PostMessage(WM_KEYDOWN, VK_F5));
    ASSERT_TRUE(app.PumpMessage());
    EXPECT_EQ(log, (Log { "thread", "field", "panel" }));

    // The main window going away ends the loop.
    mainWnd.DestroyWindow();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    MSG msg {};
    bool quit = false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        quit = quit || msg.message == WM_QUIT;
    EXPECT_TRUE(quit);
}

// The program's exit code is that of the WM_QUIT that ended its loop; a program whose loop never
// saw one (a dialog program, whichever way its dialog was closed) ends with 0.
TEST_F(AfxTest, ExitInstanceAnswersTheQuitCodeOrZero)
{
    CTestApp app;
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"Main", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    // The last message pumped carries a wParam of 2, as a closing dialog's IDCANCEL does.
    ASSERT_TRUE(window.PostMessage(WM_COMMAND, IDCANCEL));
    ASSERT_TRUE(app.PumpMessage());
    EXPECT_EQ(app.ExitInstance(), 0);

    AfxPostQuitMessage(3);
    EXPECT_FALSE(app.PumpMessage());
    EXPECT_EQ(app.ExitInstance(), 3);
    window.DestroyWindow();
}

} // namespace
} // namespace morvel::afxtest
