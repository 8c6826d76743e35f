// The main window headless with the real engine, for the playback tests: recordings are listed as
// the folder loading lists them, message boxes are recorded instead of shown, and waits for the
// engine are on conditions with generous limits.
#pragma once

#include "PlaybackFixtures.h"
#include "VeskPlayerDlg2.h"

#include "FileListLoader.h"
#include "MovieWndDlg.h"
#include "ProgramResources.h"
#include "ResourceIds.h"
#include "ThemePosNotify.h"
#include "ThemeButton.h"
#include "ThemeSlider.h"
#include "ThemeStatic.h"
#include "core/Utf.h"
#include "testing/PlatformTest.h"
#include "testing/TempFile.h"

#include <chrono>
#include <functional>
#include <thread>

namespace playback::testing {

// The main window with its message boxes recorded instead of shown and no pause after a play.
class PlaybackWindow : public CVeskPlayerDlg2 {
public:
    std::vector<CString> boxes;

protected:
    void ShowMessageBox(const CString& key) override { boxes.push_back(key); }
    void WaitAfterPlay() override { }
};

class PlaybackTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        setenv("XDG_CONFIG_HOME", m_home.folder().c_str(), 1);
        morvel::RegisterProgramResources();
        Fixtures();
        m_window = std::make_unique<PlaybackWindow>();
        ASSERT_TRUE(m_window->Create(CVeskPlayerDlg2::IDD));
        m_window->ShowWindow(SW_SHOW);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        if (m_window && m_window->GetSafeHwnd())
            m_window->DestroyWindow();
        m_window.reset();
        PumpUntilIdle();
        unsetenv("XDG_CONFIG_HOME");
        PlatformTest::TearDown();
    }

    // Lists the files as the folder loading does: the rows show the list from its end.
    void List(std::initializer_list<std::string> paths)
    {
        CFileListLoader loader(m_window->m_FileManage);
        for (const std::string& path : paths)
            loader.AddFile(CString(path.c_str()));
        CListCtrl& list = m_window->m_PlayList;
        list.DeleteAllItems();
        int row = 0;
        for (ST_FILE_DATA* node = m_window->m_FileManage.m_pTail->pPrev; node != m_window->m_FileManage.m_pHead; node = node->pPrev) {
            list.InsertItem(row, node->strDispName);
            list.SetItemData(row, reinterpret_cast<DWORD_PTR>(node));
            ++row;
        }
    }
    CString PathOfRow(int row) const { return m_window->RecordOfRow(row)->strPath; }
    int RowOf(const std::string& path) const
    {
        for (int row = 0; row < m_window->m_PlayList.GetItemCount(); ++row)
            if (PathOfRow(row) == CString(path.c_str()))
                return row;
        return -1;
    }

    void DoubleClick(int row)
    {
        NMITEMACTIVATE activate {};
        activate.iItem = row;
        m_window->SendMessage(WM_USER_LIST_DBCLICK, reinterpret_cast<WPARAM>(&activate), 0);
        PumpUntilIdle();
    }
    // A key as the window's modal loop takes it: through the keyboard filter first.
    void Key(int virtualKey)
    {
        PressKey(virtualKey);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!CWnd::WalkPreTranslateTree(m_window->m_hWnd, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        PumpUntilIdle();
    }
    CWnd* Item(int id) const { return m_window->GetSkinCtrl(id); }
    void Click(int id)
    {
        SendMessageW(Item(id)->m_hWnd, BM_CLICK, 0, 0);
        PumpUntilIdle();
    }
    CString Text(int id) const
    {
        auto* label = dynamic_cast<CThemeStatic*>(Item(id));
        return label ? label->GetCaption() : CString();
    }
    // The file name of a button's image.
    CString ImageOf(int id) const
    {
        const CString file = dynamic_cast<CThemeButton*>(Item(id))->GetBackImageFile();
        return file.Mid(std::max(file.ReverseFind(L'\\'), file.ReverseFind(L'/')) + 1);
    }
    CString PlayImage() const { return ImageOf(IDC_BTN_MOVIE_PLAY); }
    bool ChannelShown(int channel) const { return m_window->m_pPlayer->m_pMovieWnd[channel]->IsWindowVisible() != FALSE; }
    KFFMpegPlayer& Player() const { return *m_window->m_pPlayer; }
    CThemeSlider* Slider(int id) const { return dynamic_cast<CThemeSlider*>(Item(id)); }
    // A slider moved by the user: its new position, then its notice to the window.
    void MoveSlider(int id, int position, UINT code = NM_CUSTOMDRAW)
    {
        Slider(id)->SetPos(position);
        ThemeNotifyPosition(Slider(id), position, code);
        PumpUntilIdle();
    }

    // Serves the UI thread's queue until `done` holds or the (generous) limit passes.
    bool WaitFor(const std::function<bool()>& done, double seconds = 30)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            PumpUntilIdle();
            if (std::chrono::steady_clock::now() > end)
                return done();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    morvel::testing::TempFile m_home { "unused" };
    std::unique_ptr<PlaybackWindow> m_window;
};

} // namespace playback::testing
