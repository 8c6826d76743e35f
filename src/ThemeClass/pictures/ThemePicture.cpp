// The picture control's life and loading, and the skin's picture file loader.
#include "ThemePicture.h"

#include "ThemeDraw.h"
#include "ThemePictureGif.h"

#include <climits>

// Loads pictures from files, resources or memory, prepares an off-screen bitmap for them and
// manages their lifetime; a separate function loads a picture file into a caller's CBitmap. Load
// and LoadFromResource copy their bytes into a global block and pass it to LoadFromMemory, where
// LoadLocked builds either one picture or a list of GIF frames. Draw then renders the single
// picture or starts the worker thread that plays the frames. Methods ending in Locked expect the
// caller to hold m_Lock, while UnLoad must be called without it, as it stops the worker and then
// takes the lock itself.
BOOL gf_LoadPictureFile(LPCWSTR fileName, CBitmap* bitmap)
{
    if (!bitmap)
        return FALSE;
    const CString name = fileName ? fileName : L"";
    CFile file;
    if (name.IsEmpty() || !file.Open(name, CFile::modeRead | CFile::shareDenyWrite)) {
        TRACE_ERR_AT("gf_LoadPictureFile", L"file open err: %s\n", name);
        return FALSE;
    }
    const ULONGLONG length = file.GetLength();
    file.Close();
    if (length == 0) {
        TRACE_ERR_AT("gf_LoadPictureFile", L"empty file: %s\n", name);
        return FALSE;
    }
    // Truncated, undecodable and oversized pictures are refused by the loader.
    HANDLE picture = LoadImageW(nullptr, name, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (!picture) {
        TRACE_ERR_AT("gf_LoadPictureFile", L"picture load err: %s\n", name);
        return FALSE;
    }
    // The caller's old bitmap is deleted only now, so every failure above leaves it as it was.
    // Attach hands the new handle to `bitmap`, which deletes it from then on.
    bitmap->DeleteObject();
    bitmap->Attach(picture);
    return TRUE;
}

IMPLEMENT_DYNAMIC(CThemePicture, CWnd)

BEGIN_MESSAGE_MAP(CThemePicture, CWnd)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// An IPicture from `size` bytes of a block the caller keeps.
IPicture* LoadPicture(HGLOBAL memory, int size)
{
    IStream* stream = nullptr;
    // FALSE keeps the block alive when the stream is released, since the caller frees it.
    if (FAILED(CreateStreamOnHGlobal(memory, FALSE, &stream)))
        return nullptr;
    IPicture* picture = nullptr;
    const HRESULT hr = OleLoadPicture(stream, size, FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
    stream->Release();
    return SUCCEEDED(hr) ? picture : nullptr;
}

CSize HimetricSize(IPicture* picture)
{
    // The sizes start at zero, so a getter that fails leads to an empty size, which
    // PrepareDCLocked refuses and the load then reports as failed.
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    return { width, height };
}

} // namespace

CThemePicture::CThemePicture()
{
    ResetSkin();
    // A manual-reset event, initially unsignalled: once set it stays set, so a stop request is
    // seen even if the worker only starts waiting afterwards.
    m_hStopEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_FrameWait = [](DWORD milliseconds, HANDLE stop) { ::WaitForSingleObject(stop, milliseconds); };
}

CThemePicture::~CThemePicture()
{
    // While the object is whole: WM_DESTROY stops the thread.
    if (GetSafeHwnd())
        DestroyWindow();
    // Also covers a control without a window, whose animation no WM_DESTROY has stopped. The event
    // is closed last because the worker waits on it.
    UnLoad();
    if (m_hStopEvent)
        ::CloseHandle(m_hStopEvent);
}

BOOL CThemePicture::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*)
{
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

// Puts the style values back to their defaults but keeps the caption, the skin name and any loaded
// picture.
void CThemePicture::ResetSkin()
{
    ST_SKIN_PROPERTY& p = m_Property;
    p.rcCaptionArea.SetRect(0, 0, 0, 0);
    p.nAlignFormat = DT_VCENTER;
    p.nFontSize = 12;
    p.nFontBold = 0;
    p.crFont = 0x000000;
    p.crShadow = kSkinKeyColor;
    p.nBackImageFillType = 3;
    p.nBackImageAlignFormat = 0;
    p.rcSkinPos.SetRect(-1, -1, -1, -1);
}

BOOL CThemePicture::Load(LPCWSTR path)
{
    const CString name = path ? path : L"";
    CFile file;
    if (name.IsEmpty() || !file.Open(name, CFile::modeRead | CFile::shareDenyWrite)) {
        UnLoad();
        return FALSE;
    }
    const ULONGLONG length = file.GetLength();
    // Sizes are held as int further on, so a file longer than INT_MAX bytes is refused before
    // anything is allocated.
    if (length == 0 || length > INT_MAX) {
        UnLoad();
        return FALSE;
    }
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, static_cast<SIZE_T>(length));
    if (!memory) {
        UnLoad();
        return FALSE;
    }
    void* bytes = GlobalLock(memory);
    const UINT read = file.Read(bytes, static_cast<UINT>(length));
    GlobalUnlock(memory);
    file.Close();
    // A short read never reaches LoadFromMemory, which would have unloaded the old picture, so
    // that case unloads by itself below.
    const BOOL loaded = read == length && LoadFromMemory(memory, static_cast<DWORD>(length));
    if (read != length)
        UnLoad();
    GlobalFree(memory);
    return loaded;
}

BOOL CThemePicture::LoadFromResource(LPCWSTR name, LPCWSTR type)
{
    HMODULE module = AfxGetResourceHandle();
    // A null or empty name or type skips the lookup. The null then passes down the chain to the
    // one check that unloads and fails.
    HRSRC resource = name && type && *name && *type ? ::FindResourceW(module, name, type) : nullptr;
    HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    const DWORD size = resource ? ::SizeofResource(module, resource) : 0;
    if (!bytes || size == 0 || size > INT_MAX) {
        UnLoad();
        return FALSE;
    }
    // Resource data is a pointer into the module, not a global block that a stream can be made on,
    // so it is copied first.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, size);
    if (!memory) {
        UnLoad();
        return FALSE;
    }
    std::memcpy(GlobalLock(memory), bytes, size);
    GlobalUnlock(memory);
    ::FreeResource(loaded);
    const BOOL result = LoadFromMemory(memory, size);
    GlobalFree(memory);
    return result;
}

BOOL CThemePicture::LoadFromMemory(HGLOBAL memory, DWORD size)
{
    // Comes before the lock because UnLoad takes m_Lock itself, and a std::mutex cannot be locked
    // twice by one thread.
    UnLoad();
    // Never past the block, and within what an int counts.
    if (size == 0 || size > INT_MAX || size > GlobalSize(memory))
        return false;
    const auto* data = static_cast<const uint8_t*>(GlobalLock(memory));
    if (!data)
        return false;
    std::lock_guard guard(m_Lock);
    const bool loaded = LoadLocked(memory, data, static_cast<int>(size));
    GlobalUnlock(memory);
    // LoadLocked may fail with frames or a picture already stored; they are released under the
    // same lock, so no other thread sees a half-loaded state.
    if (!loaded)
        ClearLocked();
    return loaded;
}

// Takes one of three routes: a format other than GIF becomes one picture at the origin, a GIF with
// one frame becomes one picture at that frame's offset, and a longer GIF fills m_Frames and leaves
// m_pPicture null. In each, success means the off-screen DC exists, because PrepareDCLocked leaves
// none when it fails.
bool CThemePicture::LoadLocked(HGLOBAL memory, const uint8_t* data, int size)
{
    m_nDataSize = size;
    ThemeGifReader reader(data, size);
    if (!reader.IsGif()) {
        IPicture* picture = LoadPicture(memory, m_nDataSize);
        if (!picture)
            return false;
        // HIMETRIC to pixels at the screen's resolution.
        HDC screen = ::GetDC(nullptr);
        const CSize himetric = HimetricSize(picture);
        // HIMETRIC counts 2540 units to the inch, so at 96 pixels per inch a width of 5080 becomes
        // 192 pixels.
        m_szPicture = CSize(MulDiv(himetric.cx, ::GetDeviceCaps(screen, LOGPIXELSX), 2540),
            MulDiv(himetric.cy, ::GetDeviceCaps(screen, LOGPIXELSY), 2540));
        ::ReleaseDC(nullptr, screen);
        m_pPicture = picture;
        m_rcSingle = CRect(CPoint(0, 0), m_szPicture);
        PrepareDCLocked(m_szPicture);
        return m_dcPicture.GetSafeHdc() != nullptr;
    }

    m_nIsGIF = 1;
    m_szPicture = reader.GetScreenSize();
    int count = 0;
    // Counting runs the reader through to the end, so it has to be rewound before the blocks can
    // be read.
    while (reader.CountFrames())
        ++count;
    if (count == 0)
        return false;
    reader.Rewind();
    if (count == 1) {
        // The one frame goes where its image lies on the logical screen.
        ThemeGifReader::Frame only;
        // Only the frame's offset is wanted here. The block that comes with it belongs to the
        // caller and is freed at once; the picture is loaded from the whole file instead.
        if (reader.GetNextGraphicBlock(&only))
            GlobalFree(only.memory);
        m_pPicture = LoadPicture(memory, m_nDataSize);
        if (!m_pPicture)
            return false;
        const CSize himetric = HimetricSize(m_pPicture);
        m_rcSingle = CRect(only.frameOffset, CSize(MulDiv(himetric.cx, 96, 2540), MulDiv(himetric.cy, 96, 2540)));
        PrepareDCLocked(m_szPicture);
        return m_dcPicture.GetSafeHdc() != nullptr;
    }
    ThemeGifReader::Frame next;
    while (reader.GetNextGraphicBlock(&next)) {
        IStream* stream = nullptr;
        // TRUE makes the stream own the block and free it on its last release. If no stream was
        // made, the block is still ours to free.
        if (FAILED(CreateStreamOnHGlobal(next.memory, TRUE, &stream))) {
            GlobalFree(next.memory);
            continue;
        }
        IPicture* picture = nullptr;
        // A frame that cannot be decoded is left out and the rest are kept, so m_Frames can hold
        // fewer entries than were counted.
        if (SUCCEEDED(OleLoadPicture(stream, next.size, FALSE, IID_IPicture, reinterpret_cast<void**>(&picture))))
            m_Frames.push_back({ picture, next.frameSize, next.frameOffset, next.delay, next.disposal });
        stream->Release();
        // Back to default values, so that nothing of this frame, such as its delay, can carry over
        // into the next.
        next = ThemeGifReader::Frame {};
    }
    if (m_Frames.empty())
        return false;
    PrepareDCLocked(m_szPicture);
    return m_dcPicture.GetSafeHdc() != nullptr;
}

void CThemePicture::UnLoad()
{
    // Must come before the lock: Stop joins the worker, which needs m_Lock to draw, so holding it
    // here would deadlock.
    Stop();
    std::lock_guard guard(m_Lock);
    ClearLocked();
}

// Copes with a partly built load as well as a complete one. Pointers are cleared after their
// release, so a second call finds nothing left to free.
void CThemePicture::ClearLocked()
{
    if (m_pPicture)
        m_pPicture->Release();
    m_pPicture = nullptr;
    for (TFrame& frame : m_Frames)
        if (frame.pPicture)
            frame.pPicture->Release();
    m_Frames.clear();
    ReleaseDCLocked();
    m_szPicture = CSize(0, 0);
    m_crBack = 0xFFFFFF;
    m_nCurrentFrame = 0;
    m_nDataSize = 0;
    m_nIsGIF = 0;
    m_rcSingle.SetRectEmpty();
    m_rcRect.SetRectEmpty();
}

void CThemePicture::PrepareDCLocked(CSize size)
{
    // Without a window m_hWnd is null and GetDC gives the screen's DC, so a picture can be loaded
    // before the control is created.
    HDC screen = ::GetDC(m_hWnd);
    CDC* reference = CDC::FromHandle(screen);
    // The bitmap is made to match the reference DC, not the new memory DC, which starts with a
    // monochrome bitmap and would yield another one.
    if (size.cx > 0 && size.cy > 0 && m_dcPicture.CreateCompatibleDC(reference)
        && m_bmpPicture.CreateCompatibleBitmap(reference, size.cx, size.cy)) {
        m_pOldPicture = m_dcPicture.SelectObject(&m_bmpPicture);
        m_crBack = ::GetSysColor(COLOR_BTNFACE);
        m_dcPicture.FillRect(CRect(CPoint(0, 0), size), CBrush::FromHandle(::GetSysColorBrush(COLOR_MENU)));
    } else {
        // Drops a DC whose bitmap could not be made, so a null m_dcPicture is all a caller has to
        // test for.
        ReleaseDCLocked();
    }
    ::ReleaseDC(m_hWnd, screen);
}

void CThemePicture::ReleaseDCLocked()
{
    // A bitmap cannot be deleted while it is selected into a DC, so the original goes back first,
    // then the DC is deleted and the bitmap last.
    if (m_dcPicture.GetSafeHdc()) {
        if (m_pOldPicture)
            m_dcPicture.SelectObject(m_pOldPicture);
        m_dcPicture.DeleteDC();
    }
    m_pOldPicture = nullptr;
    m_bmpPicture.DeleteObject();
    if (m_dcSaved.GetSafeHdc()) {
        if (m_pOldSaved)
            m_dcSaved.SelectObject(m_pOldSaved);
        m_dcSaved.DeleteDC();
    }
    m_pOldSaved = nullptr;
    m_bmpSaved.DeleteObject();
}

BOOL CThemePicture::Draw()
{
    std::unique_lock guard(m_Lock);
    if (!m_dcPicture.GetSafeHdc())
        return FALSE;
    if (m_nIsGIF && m_Frames.size() > 1) {
        if (m_Thread.joinable())
            return FALSE; // playing already
        m_bStopRequest = false;
        m_hWndTarget = m_hWnd;
        // Set before the thread starts. Set afterwards, it could overwrite the false of a worker
        // that had already finished and report playing forever.
        m_bPlaying = true;
        m_Thread = std::thread([this] {
            ThreadAnimation();
            m_bPlaying = false;
        });
        return FALSE;
    }
    if (!m_pPicture || !RenderLocked(m_pPicture, m_rcSingle))
        return FALSE;
    guard.unlock();
    if (GetSafeHwnd())
        Invalidate(FALSE);
    return TRUE;
}

void CThemePicture::SetBackImage(CString file)
{
    if (Load(file))
        Draw();
}

void CThemePicture::SetBackColor(COLORREF color)
{
    {
        // The inner block ends the lock before the window is invalidated.
        std::lock_guard guard(m_Lock);
        // Without a picture the colour is not remembered. Each load also resets it, so it has to
        // be set again after loading.
        if (!m_dcPicture.GetSafeHdc())
            return;
        m_crBack = color;
        FillLocked(CRect(CPoint(0, 0), m_szPicture), color);
    }
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

COLORREF CThemePicture::GetBackColor() const
{
    std::lock_guard guard(m_Lock);
    return m_crBack;
}

int CThemePicture::GetCurrentFrame() const
{
    std::lock_guard guard(m_Lock);
    return m_nCurrentFrame;
}

BOOL CThemePicture::IsAnimatedGIF() const
{
    std::lock_guard guard(m_Lock);
    return m_nIsGIF && m_Frames.size() > 1;
}

int CThemePicture::GetFrameCount() const
{
    std::lock_guard guard(m_Lock);
    // Counts animation frames only: a GIF with five frames gives 5, while one with a single frame
    // gives 0, like any other picture.
    return m_nIsGIF && m_Frames.size() > 1 ? static_cast<int>(m_Frames.size()) : 0;
}

void CThemePicture::SetToolTipText(CString text)
{
    // The first call creates the tip window; while that exists, later calls only replace its text.
    if (!m_ToolTip.GetSafeHwnd())
        m_ToolTip.SetTipText(this, reinterpret_cast<UINT_PTR>(m_hWnd), text);
    else
        m_ToolTip.ReplaceTipText(text);
}

void CThemePicture::RemoveToolTip() { m_ToolTip.OnOwnerDestroy(); }

void CThemePicture::SetCaption(CString caption)
{
    m_Property.strCaption = caption;
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

// Stores the values without invalidating, unlike SetCaption, so they show at the next paint.
void CThemePicture::SetTextStyle(int size, int bold, COLORREF color, COLORREF shadow, UINT format)
{
    m_Property.nFontSize = size;
    m_Property.nFontBold = bold;
    m_Property.crFont = color;
    m_Property.crShadow = shadow;
    m_Property.nAlignFormat = format;
}

int CThemePicture::OnCreate(LPCREATESTRUCT cs) { return CWnd::OnCreate(cs) == -1 ? -1 : 0; }

void CThemePicture::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Both sides must be at least 8 pixels: 8 by 8 passes, while 7 by 100 neither repaints nor
    // moves the tip's area.
    if (cx > 7 && cy > 7) {
        Invalidate(TRUE);
        m_ToolTip.OnOwnerSize(cx, cy);
    }
}

void CThemePicture::OnDestroy()
{
    m_ToolTip.OnOwnerDestroy();
    // Joins the worker while the window still exists, since the worker invalidates it. The loaded
    // picture stays until UnLoad or the next load.
    Stop();
    CWnd::OnDestroy();
}
