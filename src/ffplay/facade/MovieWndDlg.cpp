#include "MovieWndDlg.h"

#include "KFFMpegPlayer.h"
#include "MainWindowServices.h"

namespace {

// Client coordinates packed as the main window unpacks them: x in the low word, y in the high word.
LPARAM PackPoint(CPoint point) { return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)); }

HCURSOR ArrowCursor() { return ::LoadCursorW(nullptr, IDC_ARROW); }

} // namespace

BEGIN_MESSAGE_MAP(MovieWndDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

BOOL MovieWndDlg::Create(CWnd* parent) { return CDialog::Create(kTemplateId, parent); }

void MovieWndDlg::Attach(KFFMpegPlayer* player, CWnd* parent, int channel)
{
    m_pPlayer = player;
    m_pParent = parent;
    m_pMainState = dynamic_cast<IPlayerMainWindow*>(parent);
    m_nChannel = channel;
}

BOOL MovieWndDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hCursor = ::LoadCursorW(AfxGetInstanceHandle(), MAKEINTRESOURCE(132));
    return TRUE;
}

// The renderer presents over the whole client area, but only once it has a picture: until then,
// and for a closed channel, the window is black, never what its pixels held at an earlier place or
// size. A picture that arrives during the fill is presented again over it.
void MovieWndDlg::OnPaint()
{
    CPaintDC dc(this);
    const bool open = m_pPlayer && m_pPlayer->GetState(m_nChannel);
    if (open && m_pPlayer->HasPicture(m_nChannel)) {
        m_pPlayer->Redisplay(m_nChannel);
        return;
    }
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(0, 0, 0));
    if (open && m_pPlayer->HasPicture(m_nChannel))
        m_pPlayer->Redisplay(m_nChannel);
}

BOOL MovieWndDlg::OnEraseBkgnd(CDC*) { return FALSE; }

void MovieWndDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pParent)
        m_pParent->PostMessageW(WM_MOVIEWND_LBUTTONDOWN, static_cast<WPARAM>(m_nChannel), PackPoint(point));
    CDialog::OnLButtonDown(nFlags, point);
}

void MovieWndDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_pParent)
        m_pParent->PostMessageW(WM_MOVIEWND_LBUTTONUP, static_cast<WPARAM>(m_nChannel), PackPoint(point));
    CDialog::OnLButtonUp(nFlags, point);
}

// A double click belongs to the full-screen window around this one; here it does nothing.
void MovieWndDlg::OnLButtonDblClk(UINT, CPoint) { }

void MovieWndDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    const IPlayerMainWindow* state = m_pMainState;
    const bool showing = state && (state->PlayState() == 0 || state->PlayState() == 1) && state->ConvertState() == 0;
    if (!showing) {
        if (m_pParent)
            m_pParent->PostMessageW(WM_MOVIEWND_MOUSEMOVE, static_cast<WPARAM>(-1), PackPoint(point));
        ::SetCursor(ArrowCursor());
    } else if (!state->MagnifierHold()) {
        if (m_pParent)
            m_pParent->PostMessageW(WM_MOVIEWND_MOUSEMOVE, static_cast<WPARAM>(m_nChannel), PackPoint(point));
        const bool magnifier = !state->ChannelFullScreen() && state->WindowExpanded() && m_hCursor;
        ::SetCursor(magnifier ? m_hCursor : ArrowCursor());
    }
    CDialog::OnMouseMove(nFlags, point);
}

void MovieWndDlg::OnRButtonDown(UINT nFlags, CPoint point)
{
    TRACE(L"show context menu\n");
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_pParent)
        m_pParent->PostMessageW(WM_USER_POPUP_LISTBOX, static_cast<WPARAM>(screen.x), static_cast<LPARAM>(screen.y));
    CDialog::OnRButtonDown(nFlags, point);
}
