// CGraphDlg: the G-sensor window. It plots the X, Y and Z acceleration of the playing
// recording (-2.5 g to +2.5 g over the plot's height) against time, with a cursor at the play
// position, the current values and a "second/total" counter. A skinned modeless dialog on
// template 208, skin section "DlgGraph".
//
// Samples come one of two ways (m_nMode): own arrays, one sample per video frame, filled by
// AllocSamples and SetSample and drawn whole with the cursor walking over them (1); or the
// main window's arrays, one sample per second, attached with their length and drawn up to the
// play position (0). A sample of magnitude 99 or more is a gap. -1: nothing to draw.
#pragma once

#include "ThemeDialog.h"

#include <memory>

class CThemeButton;
class CThemeStatic;

// Posted to the main window when the user closes the graph; the main window deletes it.
inline constexpr UINT ID_DELETE_GRAPH_DLG = 5649;

class CGraphDlg : public CThemeDialog {
    DECLARE_DYNAMIC(CGraphDlg)

public:
    static constexpr UINT IDD = 208;

    explicit CGraphDlg(CWnd* pParent = nullptr);
    ~CGraphDlg() override;

    // Own mode. A count the program cannot hold leaves no samples (traced).
    void AllocSamples(unsigned int count);
    // Ignored outside 0..count-1.
    void SetSample(int index, float x, float y, float z);
    // Attached mode: the caller keeps `count` entries of each array alive until it attaches
    // others; nothing past `count` is read.
    void AttachSamples(const float* x, const float* y, const float* z, int count, int current);
    // Own mode: value texts and counter for the sample at `fraction` of `count` samples; a
    // negative fraction changes nothing.
    void SetPosition(float fraction, int count, int current);
    void DrawGraph();

    void LoadSkin();
    void CreateSkinControls();
    void StyleControls();

    afx_msg void OnBnClickedBtnExit();

    // Written by the main window.
    BOOL m_bRestart { TRUE };
    int m_nMode { -1 };
    int m_nTotalSeconds { 0 };

    // Read by tests and the main window.
    int SampleCount() const { return m_nSampleCount; }
    int Current() const { return m_nCurrent; }
    const CString& ValueText(int axis) const { return axis == 0 ? m_strX : axis == 1 ? m_strY : m_strZ; }
    const CString& CountText() const { return m_strCount; }
    BOOL IsSeriesShown(int axis) const { return axis == 0 ? m_bShowX : axis == 1 ? m_bShowY : m_bShowZ; }

    // "%03d/%03d", "%02d/%02d" or "%01d/%01d" by the size of the total.
    static CString FormatCounter(int current, int total);
    static CString FormatValue(float value);
    static bool IsGap(float value);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    afx_msg void OnBnClickedBtnMin();
    afx_msg void OnBnClickedGraphBtnX();
    afx_msg void OnBnClickedGraphBtnY();
    afx_msg void OnBnClickedGraphBtnZ();
    afx_msg void OnBnClickedGraphBtnCount();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMoving(UINT fwSide, LPRECT pRect);
    DECLARE_MESSAGE_MAP()

private:
    struct PenPoint {
        float x { 0 };
        float y { 0 };
    };
    // Where the plot is and how it scales, for one draw.
    struct PlotScale {
        float halfWidth;
        float halfHeight;
        float perG;
        float perSecond;
    };

    void DrawAxisLine(CDC& dc);
    PlotScale BeginSeries(CDC& plot, const CRect& plotClient);
    void DrawOwnSamples(CDC& plot, const CRect& plotClient);
    void DrawAttachedSamples(CDC& plot, const CRect& plotClient);
    void ToggleSeries(BOOL& shown, CThemeButton* button, const wchar_t* image);
    void UpdateCounter();
    void PushTexts();

    PenPoint m_ptPenX;
    PenPoint m_ptPenZ;
    PenPoint m_ptPenY;
    CPen m_penFrame;
    CPen m_penCursor;
    CPen m_penX;
    CPen m_penY;
    CPen m_penZ;
    const float* m_pAttachedX { nullptr };
    const float* m_pAttachedY { nullptr };
    const float* m_pAttachedZ { nullptr };
    int m_nAttachedCount { 0 };
    std::unique_ptr<float[]> m_pSampleX;
    std::unique_ptr<float[]> m_pSampleY;
    std::unique_ptr<float[]> m_pSampleZ;
    CString m_strX;
    CString m_strY;
    CString m_strZ;
    CString m_strCount;
    BOOL m_bShowX { TRUE };
    BOOL m_bShowY { TRUE };
    BOOL m_bShowZ { TRUE };
    int m_nSampleCount { 0 };
    int m_nCurrent { 0 };
    CThemeButton* m_pBtnExit { nullptr };
    CThemeButton* m_pBtnMin { nullptr };
    CThemeButton* m_pBtnX { nullptr };
    CThemeButton* m_pBtnY { nullptr };
    CThemeButton* m_pBtnZ { nullptr };
    CThemeButton* m_pBtnCount { nullptr };
    CWnd* m_pGraphArea { nullptr };
    CThemeStatic* m_pGraphStatTitle { nullptr };
    CThemeStatic* m_pYpos[5] {};
    CPoint m_ptGrip { 0, 0 };
};
