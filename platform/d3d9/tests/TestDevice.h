// A device over a window that exists only in memory: what Present shows lands in `pixels`.
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "d3d9/D3D9.h"
#include "d3d9/PresentTarget.h"

namespace morvel::d3d9::testing {

// Stands in for the screen. Constructing it makes it the present target and destroying it leaves
// none, so it has to outlive the devices that present through it. Public methods that touch the
// window map take m_lock.
class MemoryWindows final : public PresentTarget {
public:
    MemoryWindows() { SetPresentTarget(this); }
    ~MemoryWindows() override { SetPresentTarget(nullptr); }

    HWND add(int width, int height)
    {
        std::lock_guard lock(m_lock);
        // Handles are 16, 32, 48 and so on, so the first window already has a non-null handle.
        HWND window = reinterpret_cast<HWND>(uintptr_t(m_windows.size() + 1) * 16);
        m_windows[window] = { { width, height }, std::vector<uint32_t>(size_t(width) * height, 0) };
        return window;
    }
    void resize(HWND window, int width, int height)
    {
        std::lock_guard lock(m_lock);
        // Replaces the whole entry: the pixels go back to zero and the count of presents restarts.
        m_windows[window] = { { width, height }, std::vector<uint32_t>(size_t(width) * height, 0) };
    }
    uint32_t pixel(HWND window, int x, int y)
    {
        std::lock_guard lock(m_lock);
        auto& w = m_windows.at(window);
        // Drops the top byte, so tests compare plain 0xRRGGBB whatever a present left there.
        return w.pixels[size_t(y) * w.size.cx + x] & 0xFFFFFF;
    }
    int presents(HWND window)
    {
        std::lock_guard lock(m_lock);
        return m_windows.at(window).presents;
    }

    bool clientSize(HWND window, SIZE& size) override
    {
        std::lock_guard lock(m_lock);
        auto it = m_windows.find(window);
        if (it == m_windows.end())
            return false;
        size = it->second.size;
        return true;
    }
    void show(HWND window, const uint32_t* pixels, int stride, const RECT& area) override
    {
        std::lock_guard lock(m_lock);
        auto& w = m_windows.at(window);
        ++w.presents;
        // Clips to the window but keeps reading from the matching source pixel: with area.left at
        // -2, window column 0 takes source column 2. The stride is in bytes, hence the division by
        // 4.
        for (int y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, w.size.cy); ++y)
            for (int x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, w.size.cx); ++x)
                w.pixels[size_t(y) * w.size.cx + x]
                    = pixels[size_t(y - area.top) * (stride / 4) + (x - area.left)];
    }
    // Like a window's backing store: the pixels take a present straight when it lies wholly inside.
    bool drawInPlace(HWND window, const RECT& area, const std::function<void(uint32_t*, int)>& draw) override
    {
        std::lock_guard lock(m_lock);
        auto& w = m_windows.at(window);
        // A refusal counts no present and leaves the pixels untouched.
        if (!inPlace || area.left < 0 || area.top < 0 || area.right > w.size.cx || area.bottom > w.size.cy)
            return false;
        ++w.presents;
        // The callback gets the area's first pixel and the pitch in bytes, 256 for a window 64
        // wide. It runs with m_lock held, which is not recursive, so it must not call back into
        // this object.
        draw(w.pixels.data() + size_t(area.top) * w.size.cx + area.left, int(w.size.cx * 4));
        return true;
    }
    SIZE desktopSize() override { return { 1920, 1080 }; }

    // Set to false, it makes drawInPlace refuse every area.
    bool inPlace { true };

private:
    struct Window {
        SIZE size;
        std::vector<uint32_t> pixels;
        int presents { 0 };
    };
    std::mutex m_lock;
    std::map<HWND, Window> m_windows;
};

// A device whose back buffer has the given size, presenting into a memory window of the client size.
struct TestDevice {
    TestDevice(int backWidth, int backHeight, int clientWidth, int clientHeight)
    {
        // The window must exist before CreateDevice, which is given its handle.
        window = windows.add(clientWidth, clientHeight);
        d3d = ComPtr<IDirect3D9>::adopt(Direct3DCreate9(D3D_SDK_VERSION));
        D3DPRESENT_PARAMETERS parameters {};
        parameters.BackBufferWidth = UINT(backWidth);
        parameters.BackBufferHeight = UINT(backHeight);
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_COPY;
        parameters.hDeviceWindow = window;
        parameters.Windowed = TRUE;
        d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_MULTITHREADED, &parameters,
            device.put());
    }

    // The HRESULT is not passed on; a test that depends on the surface checks the returned pointer
    // first.
    ComPtr<IDirect3DSurface9> surface(int width, int height, D3DFORMAT format)
    {
        ComPtr<IDirect3DSurface9> created;
        device->CreateOffscreenPlainSurface(UINT(width), UINT(height), format, D3DPOOL_DEFAULT, created.put(), nullptr);
        return created;
    }

    // Declared first so that it is destroyed last: the device and d3d let go of their references
    // while the present target is still registered.
    MemoryWindows windows;
    HWND window { nullptr };
    ComPtr<IDirect3D9> d3d;
    ComPtr<IDirect3DDevice9> device;
};

// Reads one 32-bit pixel of a lockable surface.
inline uint32_t PixelAt(IDirect3DSurface9* surface, int x, int y)
{
    // If the lock fails, the marker value returned makes the caller's comparison fail.
    D3DLOCKED_RECT locked {};
    if (FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return 0xDEADBEEF;
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to pixels.
    uint32_t value = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch)[x];
    surface->UnlockRect();
    return value;
}

} // namespace morvel::d3d9::testing
