/*
 * Plots three acceleration series against time in a skinned dialog and shows their values as
 * button captions. The owner fills the samples through AllocSamples and SetSample or lends arrays
 * through AttachSamples, sets m_nMode and m_nTotalSeconds, and calls DrawGraph. That draws the
 * frame line and hands the plot to the method for the mode; both begin with BeginSeries, which
 * clears the area, draws the cursor and yields the scale. The pen points and m_bRestart carry over
 * between draws, and each finished plot sets m_bRestart so that the next one starts afresh at the
 * left edge.
 */
#include "GraphDlg.h"

#include "AuxWindowSupport.h"
#include "ResourceIds.h"
#include "ThemeButton.h"
#include "ThemePath.h"
#include "ThemeStatic.h"

#include <algorithm>
#include <cmath>
#include <new>

IMPLEMENT_DYNAMIC(CGraphDlg, CThemeDialog)

BEGIN_MESSAGE_MAP(CGraphDlg, CThemeDialog)
    ON_BN_CLICKED(IDC_GRAPH_BTN_EXIT, &CGraphDlg::OnBnClickedBtnExit)
    ON_BN_CLICKED(IDC_GRAPH_BTN_MIN, &CGraphDlg::OnBnClickedBtnMin)
    ON_BN_CLICKED(IDC_GRAPH_BTN_X, &CGraphDlg::OnBnClickedGraphBtnX)
    ON_BN_CLICKED(IDC_GRAPH_BTN_Y, &CGraphDlg::OnBnClickedGraphBtnY)
    ON_BN_CLICKED(IDC_GRAPH_BTN_Z, &CGraphDlg::OnBnClickedGraphBtnZ)
    ON_BN_CLICKED(IDC_GRAPH_BTN_COUNT, &CGraphDlg::OnBnClickedGraphBtnCount)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOVING()
END_MESSAGE_MAP()

namespace {

// One sample per frame of a day of video at 240 frames a second is far beyond any recording;
// a count above it comes from a broken frame count (0 - 1 as unsigned) and is refused.
constexpr unsigned int kMaxSamples = 24u * 3600u * 240u;
// The plot spans -2.5 g to +2.5 g.
constexpr float kFullScaleG = 2.5f;
// Far beyond the 2.5 g the plot reaches, so no value that fits the plot is taken for a gap.
constexpr float kGap = 99.0f;

} // namespace

CGraphDlg::CGraphDlg(CWnd* pParent) : CThemeDialog(IDD, pParent) { }

// The attached arrays belong to the main window; only the own ones go.
CGraphDlg::~CGraphDlg() = default;

// Written as a negated "less than" so that NaN, for which every comparison is false, counts as a
// gap too.
bool CGraphDlg::IsGap(float value) { return !(std::fabs(value) < kGap); }

// The sign is always written and two decimals are kept: 0.5 becomes "+0.50".
CString CGraphDlg::FormatValue(float value)
{
    CString text;
    text.Format(L"%+0.02f", static_cast<double>(value));
    return text;
}

// The total alone sets the padding: 7 of 125 gives "007/125", 7 of 60 gives "07/60". The widths
// are minimums, so a current value longer than the total is not cut.
CString CGraphDlg::FormatCounter(int current, int total)
{
    CString text;
    if (total >= 100)
        text.Format(L"%03d/%03d", current, total);
    else if (total >= 10)
        text.Format(L"%02d/%02d", current, total);
    else
        text.Format(L"%01d/%01d", current, total);
    return text;
}

void CGraphDlg::DoDataExchange(CDataExchange* pDX)
{
    CThemeDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GRAPH_BTN_X, m_strX);
    DDX_Text(pDX, IDC_GRAPH_BTN_Y, m_strY);
    DDX_Text(pDX, IDC_GRAPH_BTN_Z, m_strZ);
    DDX_Text(pDX, IDC_GRAPH_BTN_COUNT, m_strCount);
}

BOOL CGraphDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* title = GetDlgItem(IDC_GRAPH_STAT_TITLE))
        title->ModifyStyle(0, SS_NOTIFY);
    LoadSkin();
    CreateSkinControls();
    m_strX = m_strY = m_strZ = L"0.00";
    m_ptPenX = m_ptPenY = m_ptPenZ = {};
    m_bRestart = TRUE;
    // The mode and the position are reset here, so the owner has to set them after the window is
    // created; values given earlier are lost. Sample arrays are left alone.
    m_nMode = -1;
    m_nCurrent = 0;
    m_penFrame.CreatePen(PS_SOLID, 2, RGB(50, 50, 50));
    m_penCursor.CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
    m_penX.CreatePen(PS_SOLID, 2, RGB(255, 90, 0));
    m_penY.CreatePen(PS_SOLID, 2, RGB(126, 240, 15));
    m_penZ.CreatePen(PS_SOLID, 2, RGB(30, 199, 255));
    m_bShowX = m_bShowY = m_bShowZ = TRUE;
    SetWindowText(L"MORVEL G-Sensor");
    // It opens by itself beside the main window at a play: no control takes the keyboard, so
    // the main window keeps it.
    return FALSE;
}

void CGraphDlg::LoadSkin()
{
    gf_LoadThemePath();
    LoadDialogSkin(L"DlgGraph");
    // The move reads the client size at this moment, so it follows the skin load; a later change
    // of width would leave the right edge off the anchor.
    player::MoveToPopupAnchor(*this);
    SetTransparentByColor(TRUE);
}

void CGraphDlg::CreateSkinControls()
{
    // The casts give null when the control is missing or of another type, which is why every later
    // use of these pointers tests them first.
    m_pGraphStatTitle = dynamic_cast<CThemeStatic*>(AddThemeCtrl(IDC_GRAPH_STAT_TITLE, L"GraphStatTitle"));
    m_pBtnExit = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_GRAPH_BTN_EXIT, L"BtnExit"));
    m_pBtnMin = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_GRAPH_BTN_MIN, L"BtnMin"));
    AddThemeCtrl(IDC_GRAPH_AREA, L"GraphArea");
    // The plot is drawn on whatever window holds the id: the themed one or the template's.
    m_pGraphArea = GetDlgItem(IDC_GRAPH_AREA);
    m_pBtnX = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_GRAPH_BTN_X, L"GraphBtnX"));
    m_pBtnY = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_GRAPH_BTN_Y, L"GraphBtnY"));
    m_pBtnZ = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_GRAPH_BTN_Z, L"GraphBtnZ"));
    m_pBtnCount = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_GRAPH_BTN_COUNT, L"GraphBtnCount"));
    // Relies on the five resource ids being consecutive from IDC_GRAPH_YPOS0.
    for (int i = 0; i < 5; ++i) {
        CString name;
        name.Format(L"GraphYpos%d", i);
        m_pYpos[i] = dynamic_cast<CThemeStatic*>(AddThemeCtrl(IDC_GRAPH_YPOS0 + i, name));
    }
    StyleControls();
}

void CGraphDlg::StyleControls()
{
    for (CThemeButton* axis : { m_pBtnX, m_pBtnY, m_pBtnZ }) {
        if (!axis)
            continue;
        axis->SetAlignFormat(DT_VCENTER);
        axis->SetFontBold(TRUE);
        axis->SetFontSize(13);
    }
    if (m_pBtnCount) {
        m_pBtnCount->SetCaptionArea(56, 0, 113, 31);
        m_pBtnCount->SetAlignFormat(DT_VCENTER);
        m_pBtnCount->SetFontBold(TRUE);
        m_pBtnCount->SetFontSize(13);
    }
    for (CThemeStatic* mark : m_pYpos) {
        if (!mark)
            continue;
        mark->SetFontBold(TRUE);
        mark->SetFontSize(11);
    }
}

// Replaces the own samples as a whole: either all three arrays exist and the count is set, or none
// exist and it is 0. SetSample, SetPosition and DrawOwnSamples test only the count before they
// index, so that rule must hold on every way out.
void CGraphDlg::AllocSamples(unsigned int count)
{
    m_pSampleX.reset();
    m_pSampleY.reset();
    m_pSampleZ.reset();
    m_nSampleCount = 0;
    if (count == 0)
        return;
    if (count > kMaxSamples) {
        TRACE_ERR_AT("AllocSamples", L"refused %u samples\n", count);
        return;
    }
    // The trailing parentheses zero the arrays: a sample never set is drawn at 0 g, not skipped as
    // a gap.
    m_pSampleX.reset(new (std::nothrow) float[count]());
    m_pSampleY.reset(new (std::nothrow) float[count]());
    m_pSampleZ.reset(new (std::nothrow) float[count]());
    if (!m_pSampleX || !m_pSampleY || !m_pSampleZ) {
        TRACE_ERR_AT("AllocSamples", L"no memory for %u samples\n", count);
        m_pSampleX.reset();
        m_pSampleY.reset();
        m_pSampleZ.reset();
        return;
    }
    // The limit of 24 * 3600 * 240 = 20,736,000 keeps this cast within an int.
    m_nSampleCount = static_cast<int>(count);
}

void CGraphDlg::SetSample(int index, float x, float y, float z)
{
    if (index < 0 || index >= m_nSampleCount)
        return;
    m_pSampleX[index] = x;
    m_pSampleY[index] = y;
    m_pSampleZ[index] = z;
}

// Keeps the pointers without copying and draws nothing; the new data appear at the next DrawGraph
// in mode 0. A negative count becomes 0.
void CGraphDlg::AttachSamples(const float* x, const float* y, const float* z, int count, int current)
{
    m_pAttachedX = x;
    m_pAttachedY = y;
    m_pAttachedZ = z;
    m_nAttachedCount = std::max(count, 0);
    m_nCurrent = current;
}

void CGraphDlg::SetPosition(float fraction, int count, int current)
{
    // The negated test turns away NaN as well as negative fractions.
    if (!(fraction >= 0))
        return;
    m_nCurrent = current;
    const double at = static_cast<double>(count) * fraction;
    // With 300 samples, a fraction of 0.5 picks index 150. A fraction of 1 gives 300, one past the
    // end, so the texts keep their last values although m_nCurrent has moved. The second test
    // guards against a caller's count larger than the own arrays.
    if (at < count && at < m_nSampleCount) {
        const int index = static_cast<int>(at);
        const float x = m_pSampleX[index], y = m_pSampleY[index], z = m_pSampleZ[index];
        // A gap on one axis holds back all three texts and the counter, so the values shown belong
        // to one sample.
        if (!IsGap(x) && !IsGap(y) && !IsGap(z)) {
            m_strX = FormatValue(x);
            m_strY = FormatValue(y);
            m_strZ = FormatValue(z);
            UpdateCounter();
        }
    }
    PushTexts();
}

// Sets the count button's caption itself, because PushTexts sets captions for the three axis
// buttons only.
void CGraphDlg::UpdateCounter()
{
    m_strCount = FormatCounter(m_nCurrent, m_nTotalSeconds);
    if (m_pBtnCount)
        m_pBtnCount->SetCaption(m_strCount);
}

// The themed buttons draw their captions, not their window texts: both get the values.
void CGraphDlg::PushTexts()
{
    // UpdateData needs a window. Without one the values stay in the members, where ValueText and
    // CountText still find them.
    if (!GetSafeHwnd())
        return;
    UpdateData(FALSE);
    const CString* texts[] = { &m_strX, &m_strY, &m_strZ };
    CThemeButton* buttons[] = { m_pBtnX, m_pBtnY, m_pBtnZ };
    for (int i = 0; i < 3; ++i)
        if (buttons[i])
            buttons[i]->SetCaption(*texts[i]);
}

void CGraphDlg::DrawGraph()
{
    if (!GetSafeHwnd() || IsIconic())
        return;
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The mode comes before the extents, which have no effect in the default mode. The negative
    // viewport height makes y grow upward from the centre: in a client area of 400 by 200, logical
    // (0, 100) is the device point (200, 0).
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(client.Width(), client.Height());
    dc.SetViewportExt(client.Width(), -client.Height());
    dc.SetViewportOrg(client.Width() / 2, client.Height() / 2);
    DrawAxisLine(dc);

    if (!m_pGraphArea || !m_pGraphArea->GetSafeHwnd())
        return;
    CClientDC plot(m_pGraphArea);
    CRect plotClient;
    m_pGraphArea->GetClientRect(&plotClient);
    const int saved = plot.SaveDC();
    plot.SetMapMode(MM_ISOTROPIC);
    plot.SetWindowExt(plotClient.Width(), plotClient.Height());
    plot.SetViewportExt(plotClient.Width(), -plotClient.Height());
    plot.SetViewportOrg(plotClient.Width() / 2, plotClient.Height() / 2);
    // In other modes, such as the initial -1, the plot stays untouched and only the frame line is
    // drawn.
    if (m_nMode == 0)
        DrawAttachedSamples(plot, plotClient);
    else if (m_nMode == 1)
        DrawOwnSamples(plot, plotClient);
    plot.RestoreDC(saved);
}

void CGraphDlg::DrawAxisLine(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    CPen* old = dc.SelectObject(&m_penFrame);
    dc.MoveTo(25 - w / 2, h / 2 - 35);
    dc.LineTo(25 - w / 2, 49 - h / 2);
    dc.SelectObject(old);
}

// Scales for one draw. A plot 500 wide and 200 high over 100 seconds gives 100 / 2.5 = 40 pixels
// per g and 5 per second; the cursor at second 20 then stands at 20 * 5 - 250 = -150, which is 100
// pixels from the left.
CGraphDlg::PlotScale CGraphDlg::BeginSeries(CDC& plot, const CRect& plotClient)
{
    const float w = static_cast<float>(plotClient.Width());
    const float h = static_cast<float>(plotClient.Height());
    // A duration of 0 counts as one second: the step stays finite.
    const PlotScale scale { w * 0.5f, h * 0.5f, h * 0.5f / kFullScaleG, w / static_cast<float>(std::max(m_nTotalSeconds, 1)) };
    if (m_bRestart) {
        const CRect under(CPoint(26, 36), plotClient.Size());
        // The erase and repaint must finish before this call returns, hence RDW_UPDATENOW; a paint
        // left for later would wipe out the lines about to be drawn. The rectangle is in the
        // dialog's coordinates.
        RedrawWindow(&under, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        m_ptPenX = m_ptPenY = m_ptPenZ = { -scale.halfWidth, 0 };
        m_bRestart = FALSE;
    }
    // Drawn before the series, so the traces lie over the cursor.
    CPen* old = plot.SelectObject(&m_penCursor);
    const int cursorX = static_cast<int>(static_cast<float>(m_nCurrent) * scale.perSecond - scale.halfWidth);
    plot.MoveTo(cursorX, static_cast<int>(scale.halfHeight));
    plot.LineTo(cursorX, static_cast<int>(-scale.halfHeight));
    plot.SelectObject(old);
    return scale;
}

// Walks the plot pixel by pixel and picks one sample per column, so long recordings skip samples
// and short ones repeat them. Each column gets a vertical stroke from the previous value to its
// own.
void CGraphDlg::DrawOwnSamples(CDC& plot, const CRect& plotClient)
{
    const PlotScale scale = BeginSeries(plot, plotClient);
    const int w = plotClient.Width();
    struct Series {
        const float* samples;
        PenPoint& pen;
        CPen& look;
        BOOL shown;
    } series[] = {
        { m_pSampleX.get(), m_ptPenX, m_penX, m_bShowX },
        { m_pSampleY.get(), m_ptPenY, m_penY, m_bShowY },
        { m_pSampleZ.get(), m_ptPenZ, m_penZ, m_bShowZ },
    };
    CPen* old = plot.GetCurrentPen();
    for (int column = 0; m_nSampleCount > 0 && column < w; ++column) {
        // With 9000 samples over 500 columns, column 250 reads sample 4500. The product is taken
        // as long long because it can pass an int's range, and since column stays below w, k stays
        // below the count.
        const size_t k = static_cast<size_t>(static_cast<long long>(column) * m_nSampleCount / w);
        for (Series& s : series) {
            plot.SelectObject(&s.look);
            const float value = s.samples[k];
            if (!IsGap(value)) {
                plot.MoveTo(static_cast<int>(s.pen.x), static_cast<int>(s.pen.y));
                // The height follows hidden series too; only the stroke depends on being shown.
                s.pen.y = value * scale.perG;
                if (s.shown)
                    plot.LineTo(static_cast<int>(s.pen.x), static_cast<int>(s.pen.y));
            }
            s.pen.x += 1;
        }
    }
    plot.SelectObject(old);
    m_bRestart = TRUE;
}

void CGraphDlg::DrawAttachedSamples(CDC& plot, const CRect& plotClient)
{
    const PlotScale scale = BeginSeries(plot, plotClient);
    struct Series {
        const float* samples;
        PenPoint& pen;
        CPen& look;
        BOOL shown;
        CString& text;
    } series[] = {
        { m_pAttachedX, m_ptPenX, m_penX, m_bShowX, m_strX },
        { m_pAttachedY, m_ptPenY, m_penY, m_bShowY, m_strY },
        { m_pAttachedZ, m_ptPenZ, m_penZ, m_bShowZ, m_strZ },
    };
    CPen* old = plot.GetCurrentPen();
    const bool attached = m_pAttachedX && m_pAttachedY && m_pAttachedZ;
    // Draws the samples before the play position, 0 to m_nCurrent - 1, and never past the attached
    // length. A negative position or a missing array draws none.
    const int drawn = attached ? std::min(m_nCurrent, m_nAttachedCount) : 0;
    for (int i = 0; i < drawn; ++i) {
        for (Series& s : series) {
            plot.SelectObject(&s.look);
            const float value = s.samples[i];
            // A gap moves the pen on in time but keeps its height, leaving a blank stretch; the
            // next line starts from the last good value.
            if (IsGap(value)) {
                s.pen.x += scale.perSecond;
                continue;
            }
            plot.MoveTo(static_cast<int>(s.pen.x), static_cast<int>(s.pen.y));
            // The position stays a float and is cut to an int only for drawing, so steps under a
            // pixel add up: 500 pixels over 3600 seconds is about 0.14 per sample.
            s.pen.x += scale.perSecond;
            s.pen.y = value * scale.perG;
            if (s.shown)
                plot.LineTo(static_cast<int>(s.pen.x), static_cast<int>(s.pen.y));
            // Overwritten at each good sample, so after the loop the text holds the newest value
            // that is not a gap, for hidden series as well.
            s.text = FormatValue(value);
        }
    }
    plot.SelectObject(old);
    if (drawn > 0) {
        UpdateCounter();
        PushTexts();
    }
    m_bRestart = TRUE;
}

// Flips one series and swaps its button picture: "G_BTN_XACC.bmp" while shown,
// "G_BTN_XACC_PRESS.bmp" while hidden. The redraw removes a hidden trace because the previous plot
// left m_bRestart set, which clears the area first.
void CGraphDlg::ToggleSeries(BOOL& shown, CThemeButton* button, const wchar_t* image)
{
    shown = !shown;
    if (button) {
        CString name(image);
        name += shown ? L".bmp" : L"_PRESS.bmp";
        button->SetBackImage(GetImageFilePath(name));
    }
    DrawGraph();
}

void CGraphDlg::OnBnClickedGraphBtnX() { ToggleSeries(m_bShowX, m_pBtnX, L"G_BTN_XACC"); }
void CGraphDlg::OnBnClickedGraphBtnY() { ToggleSeries(m_bShowY, m_pBtnY, L"G_BTN_YACC"); }
void CGraphDlg::OnBnClickedGraphBtnZ() { ToggleSeries(m_bShowZ, m_pBtnZ, L"G_BTN_ZACC"); }
void CGraphDlg::OnBnClickedGraphBtnCount() { }

void CGraphDlg::OnBnClickedBtnExit()
{
    // Posted rather than sent: the main window deletes this dialog in answer, which must not
    // happen while this method is still running.
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        main->PostMessage(WM_COMMAND, ID_DELETE_GRAPH_DLG, 0);
    CThemeDialog::OnCancel();
}

void CGraphDlg::OnBnClickedBtnMin() { MinimizeDialog(); }

void CGraphDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Kept for OnMoving, which needs the grab point throughout the drag. A maximised window is not
    // dragged.
    m_ptGrip = point;
    if (IsZoomed())
        return;
    CThemeDialog::OnLButtonDown(nFlags, point);
    player::BeginCaptionDrag(*this, point);
}

void CGraphDlg::OnMoving(UINT fwSide, LPRECT pRect)
{
    CThemeDialog::OnMoving(fwSide, pRect);
    // Runs after the base class so that the snapped rectangle is the one that stands.
    player::SnapMovingWindow(*this, m_ptGrip, pRect);
}

BOOL CGraphDlg::PreTranslateMessage(MSG* pMsg)
{
    // Messages for the child controls pass through here too, so a focused button gets no key
    // presses, and Enter or Escape cannot close the dialog.
    if (player::FilterAuxWindowKeys(*this, *pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
