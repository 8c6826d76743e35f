// CThemePicture: the skin's picture control. It shows one picture in any format the picture
// loader reads, or plays an animated GIF's frames on a worker thread, drawing into an
// off-screen bitmap of the picture's size that WM_PAINT lays into the client area by one of
// four fill types, with a caption drawn on top like a label's.
//
// Threads: the worker draws frames while the user-interface thread paints and changes the
// back colour; one lock guards the off-screen picture, the frames and the saved area, and is
// never held while waiting or stopping. The control owns the thread and joins it in Stop,
// which every unload, WM_DESTROY and the destructor call.
#pragma once

#include "ThemeToolTip.h"

#include "Afx.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct IPicture;

class CThemePicture : public CWnd {
    DECLARE_DYNAMIC(CThemePicture)

public:
    CThemePicture();
    ~CThemePicture() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    void ResetSkin();

    // Loading always unloads first; FALSE leaves the control empty.
    BOOL Load(LPCWSTR path);
    BOOL LoadFromResource(LPCWSTR name, LPCWSTR type);
    // The first `size` bytes of the block (no more than it holds).
    BOOL LoadFromMemory(HGLOBAL memory, DWORD size);
    void UnLoad();
    // Shows what was loaded: a single picture once, or the animation on its thread (answering
    // FALSE, as it draws later). FALSE when nothing is loaded; a second call while playing
    // starts nothing.
    BOOL Draw();
    // Ends the animation and joins its thread; the frame shown stays.
    void Stop();
    void SetBackImage(CString file);

    // Only once a picture is loaded: fills the whole picture with the colour, which disposed
    // frame areas take from then on.
    void SetBackColor(COLORREF color);
    void SetToolTipText(CString text);
    void RemoveToolTip();

    void SetCaption(CString caption);
    CString GetCaption() const { return m_Property.strCaption; }
    void SetCaptionArea(int left, int top, int right, int bottom) { m_Property.rcCaptionArea.SetRect(left, top, right, bottom); }
    void SetAlignFormat(UINT format) { m_Property.nAlignFormat = format; }
    void SetFontSize(int size) { m_Property.nFontSize = size; }
    void SetFontBold(int bold) { m_Property.nFontBold = bold; }
    void SetFontColor(COLORREF color) { m_Property.crFont = color; }
    void SetShadowColor(COLORREF color) { m_Property.crShadow = color; }
    void SetTextStyle(int size, int bold, COLORREF color, COLORREF shadow, UINT format);
    void SetBackImageFillType(int type) { m_Property.nBackImageFillType = type; }
    void SetBackImageAlignFormat(UINT format) { m_Property.nBackImageAlignFormat = format; }
    void SetName(CString name) { m_Property.strSkinName = name; }
    CString GetName() const { return m_Property.strSkinName; }
    // The four raw values of the "(Pos)" key, kept for the dialog's relayout.
    void SetSkinRect(int left, int top, int right, int bottom) { m_Property.rcSkinPos.SetRect(left, top, right, bottom); }
    CRect GetSkinRect() const { return m_Property.rcSkinPos; }
    void SetRect(const CRect& rect) { m_rcRect = rect; }
    CRect GetRect() const { return m_rcRect; }

    BOOL IsAnimatedGIF() const;
    int GetFrameCount() const;
    CSize GetSize() const { return m_szPicture; }
    BOOL IsGIF() const { return m_nIsGIF; }
    BOOL IsPlaying() const { return m_bPlaying.load(); }
    COLORREF GetBackColor() const;
    // The index of the frame the animation shows next.
    int GetCurrentFrame() const;

    // How the animation waits out a frame: it must return at once when `stop` (an event) is
    // signalled. By default a wait on the event; tests step frames with their own.
    using FrameWait = std::function<void(DWORD milliseconds, HANDLE stop)>;
    void SetFrameWait(FrameWait wait) { m_FrameWait = std::move(wait); }
    // A frame's delay in milliseconds: 100 for delays under 5 hundredths and for frames
    // without a control extension, else the delay.
    static DWORD FrameDelayMs(DWORD delay);

    struct ST_SKIN_PROPERTY {
        CString strCaption;
        CRect rcCaptionArea;
        UINT nAlignFormat { DT_VCENTER };
        int nFontSize { 12 };
        int nFontBold { 0 };
        COLORREF crFont { 0x000000 };
        COLORREF crShadow { 0xFF00FF };
        int nBackImageFillType { 3 };
        UINT nBackImageAlignFormat { 0 };
        CString strSkinName;
        CRect rcSkinPos { -1, -1, -1, -1 };
    };
    const ST_SKIN_PROPERTY& GetProperty() const { return m_Property; }

    struct TFrame {
        IPicture* pPicture { nullptr }; // owned
        CSize frameSize;
        CPoint frameOffset;
        DWORD nDelay { 0xFFFFFFFF };
        int nDisposal { 0 };
    };

    // Background and caption; the paint of WM_PAINT.
    void Paint(CDC* dc);

protected:
    // The loading itself, on the locked data; false leaves what it made for ClearLocked.
    bool LoadLocked(HGLOBAL memory, const uint8_t* data, int size);
    // Pictures, frames and off-screen bitmaps go; the members return to their empty values.
    void ClearLocked();
    void PrepareDCLocked(CSize size);
    void ReleaseDCLocked();
    void ThreadAnimation();
    // Renders a picture into the off-screen picture at a rectangle.
    bool RenderLocked(IPicture* picture, const CRect& at);
    void DisposeLocked(const TFrame& frame);
    void FillLocked(const CRect& rect, COLORREF color);
    void InvalidateFromAnyThread();
    void DrawBackground(CDC* dc, const CRect& client);
    void DrawCaption(CDC* dc);

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    ST_SKIN_PROPERTY m_Property;
    CThemeToolTip m_ToolTip;
    CRect m_rcRect;

    // Guards everything below up to the thread: the worker draws while the UI thread paints.
    mutable std::mutex m_Lock;
    CSize m_szPicture;
    COLORREF m_crBack { 0xFFFFFF };
    int m_nCurrentFrame { 0 };
    int m_nDataSize { 0 };
    int m_nIsGIF { 0 };
    CDC m_dcPicture; // the off-screen picture, once prepared
    CBitmap m_bmpPicture;
    CBitmap* m_pOldPicture { nullptr };
    CDC m_dcSaved; // the area under a frame of disposal method 3
    CBitmap m_bmpSaved;
    CBitmap* m_pOldSaved { nullptr };
    IPicture* m_pPicture { nullptr }; // the single picture, owned
    CRect m_rcSingle;                 // where the single picture goes in the off-screen one
    std::vector<TFrame> m_Frames;

    std::thread m_Thread;
    std::atomic<bool> m_bPlaying { false };
    std::atomic<bool> m_bStopRequest { false };
    std::atomic<HWND> m_hWndTarget { nullptr }; // the window the worker invalidates
    HANDLE m_hStopEvent { nullptr };
    FrameWait m_FrameWait;
};
