// What the engine sees of a channel's renderer: display, overlays and (unused) shaders.
#pragma once

#include "core/WinTypes.h"
#include "d3d9/D3D9.h"

// A renderer can be used through this interface but not deleted through it: the destructor is
// protected and not virtual, here and in the interfaces below. Whoever owns the object must
// therefore hold it as a concrete type.
class IDisplable {
public:
    virtual HRESULT Initialize(HWND window, int windowed) = 0;
    virtual HRESULT CheckFormatConversion(D3DFORMAT format) = 0;
    virtual HRESULT CreateVideoSurface(int width, int height, D3DFORMAT format) = 0;
    virtual HRESULT DrawFrame(BYTE* a, BYTE* b, BYTE* c) = 0;
    // Width and height are outputs: the tests pass zeros and read the size of the back buffer from
    // them afterwards.
    virtual HRESULT CaptureDisplayFrame(BYTE* buffer, int* width, int* height, int* stride) = 0;
    // Here width and height say on entry how large a frame is wanted. The picture is centred in it
    // or cropped about its centre, and stride comes back in bytes, four to a pixel.
    virtual HRESULT CaptureVideoFrame(BYTE* buffer, int* width, int* height, int* stride) = 0;
    virtual HRESULT SetFillWindow(int fill) = 0;
    virtual int GetFillWindow() = 0;

protected:
    ~IDisplable() = default;
};

// Graphics over the picture, each under a 16-bit id; colours are 0xRRGGBB with a separate alpha.
class IOverlable {
public:
    virtual HRESULT AddLine(short id, int x1, int y1, int x2, int y2, float width, DWORD rgb, BYTE alpha) = 0;
    virtual HRESULT AddRectangle(short id, const RECT& rect, float width, DWORD rgb, BYTE alpha) = 0;
    virtual HRESULT AddPolygon(short id, const POINT* points, int count, float width, DWORD rgb, BYTE alpha) = 0;
    virtual HRESULT AddText(short id, LPCWSTR text, int left, int top, int right, int bottom, int fontHeight,
        DWORD rgb, LPCWSTR faceName, BYTE alpha) = 0;
    virtual HRESULT AddBitmap(short id, int x, int y, int width, int height, const BYTE* pixels, BYTE alpha) = 0;
    virtual HRESULT RemoveOverlay(short id) = 0;
    virtual HRESULT RemoveAllOverlays() = 0;

protected:
    ~IOverlable() = default;
};

class IShaderable {
protected:
    ~IShaderable() = default;
};

class IRenderable : public IDisplable, public IOverlable, public IShaderable {
protected:
    ~IRenderable() = default;
};
