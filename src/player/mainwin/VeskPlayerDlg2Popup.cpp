// The small list a right click in a channel window opens: Play or Pause, Stop, Capture and
// Backup. It is a themed pop-up list box, made on first use and kept until the window goes.
#include "VeskPlayerDlg2.h"

#include "ResourceIds.h"
#include "ThemeListBox.h"

namespace {

constexpr int kPopupWidth = 81;
constexpr int kPopupHeight = 94;

} // namespace

void CVeskPlayerDlg2::CreatePopupList()
{
    auto list = std::make_unique<CThemeListBox>();
    list->m_bPopup = 1;
    // Created without WS_VISIBLE, so nothing shows until PopupListbox places it. On failure the
    // unique_ptr deletes the object and m_pPopupList stays null, so the next right click tries
    // again.
    if (!list->Create(WS_CHILD | WS_TABSTOP, CRect(0, 0, kPopupWidth, kPopupHeight), this, IDC_POPUP_LIST)) {
        if (list->GetSafeHwnd())
            list->DestroyWindow();
        return;
    }
    list->SetAlignFormat(DT_CENTER | DT_VCENTER);
    list->SetFontSize(12);
    list->SetBackImage(IDB_LIST_BACK);
    list->SetCheckImage(IDB_LIST_CHECK);
    list->SetTextMargin(5);
    list->SetItemHeight(23);
    list->SetVScroll(0);
    list->SetFontColors(RGB(246, 246, 246), RGB(255, 120, 0), RGB(255, 120, 0));
    list->ShowWindow(SW_HIDE);
    // Ownership passes to the member only once the list is fully set up.
    m_pPopupList = list.release();
}

void CVeskPlayerDlg2::PopupListbox(int x, int y)
{
    if (!m_pPopupList)
        CreatePopupList();
    auto* list = dynamic_cast<CThemeListBox*>(m_pPopupList);
    if (!list || !list->GetSafeHwnd())
        return;
    // The list is refilled at each opening because its first entry depends on the play state. The
    // order of the strings is fixed: OnLbnSelchangePopupList acts on the index alone, so a new
    // entry needs a matching case there.
    list->ResetContent();
    list->AddString(m_nPlayState == PlayStatePause ? L"Play" : L"Pause");
    list->AddString(L"Stop");
    list->AddString(L"Capture");
    list->AddString(L"Backup");
    TRACE(L"ShowPopup()\n");
    // Clears the choice and the hover mark left from the last opening, so the list appears with no
    // entry marked.
    list->SetCurSel(-1);
    list->m_ptHover = CPoint(-1, -1);
    list->SetWindowPos(&wndTop, x, y, kPopupWidth, kPopupHeight, SWP_SHOWWINDOW);
}

LRESULT CVeskPlayerDlg2::OnUserPopupListbox(WPARAM wParam, LPARAM lParam)
{
    // The message carries x in wParam and y in lParam, each as a whole value and not packed
    // together.
    PopupListbox(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

void CVeskPlayerDlg2::OnLbnSelchangePopupList()
{
    auto* list = dynamic_cast<CThemeListBox*>(m_pPopupList);
    if (!list)
        return;
    switch (list->GetCurSel()) {
    case 0:
        // One entry serves both labels, since the button's handler itself chooses between pause
        // and resume by the state.
        OnBnClickedBtnMoviePlay();
        break;
    case 1:
        OnBnClickedBtnMovieStop();
        break;
    case 2:
        OnBnClickedBtnCapture();
        break;
    case 3:
        BackupPlayedFile();
        break;
    default:
        break;
    }
    if (list->GetSafeHwnd())
        list->ShowWindow(SW_HIDE);
}
