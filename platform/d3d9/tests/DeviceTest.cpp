/*
 * Checks a Direct3D 9 device from creation to recovery after a loss. Most tests paint a small back
 * buffer, call the device and then compare single pixels, read either from a surface or from the
 * in-memory window that presents land in. That window reports colours as 0xRRGGBB without alpha,
 * while surfaces carry a fourth byte that is masked off where it does not matter. The last test
 * shares one device among four threads instead.
 */
#include <gtest/gtest.h>
#include <thread>

#include "TestDevice.h"
#include "d3d9/DeviceLoss.h"

namespace morvel::d3d9::testing {
namespace {

// A back buffer of 8 x 4 with its left half red and its right half blue.
struct TwoColours : TestDevice {
    TwoColours(int clientWidth, int clientHeight) : TestDevice(8, 4, clientWidth, clientHeight)
    {
        device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put());
        // Right and bottom edges are exclusive, so columns 0-3 turn red and 4-7 blue, without
        // overlap.
        RECT left { 0, 0, 4, 4 }, right { 4, 0, 8, 4 };
        device->ColorFill(back.get(), &left, D3DCOLOR_XRGB(255, 0, 0));
        device->ColorFill(back.get(), &right, D3DCOLOR_XRGB(0, 0, 255));
    }
    // Still held when the loss test calls Reset, which must succeed all the same. Being a member
    // of the derived struct, it is released before the TestDevice base goes.
    ComPtr<IDirect3DSurface9> back;
};

TEST(Device, CreationNeedsAWindowAndASize)
{
    MemoryWindows windows;
    auto d3d = ComPtr<IDirect3D9>::adopt(Direct3DCreate9(D3D_SDK_VERSION));
    D3DPRESENT_PARAMETERS parameters {};
    parameters.Windowed = TRUE;
    ComPtr<IDirect3DDevice9> device;
    // Neither a window nor a size is given here, so there is nothing to derive a back buffer from.
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_MULTITHREADED, &parameters, device.put()),
        D3DERR_INVALIDCALL);
    // With no size given, the back buffer takes the client area's.
    HWND window = windows.add(20, 10);
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_MULTITHREADED, &parameters, device.put()), D3D_OK);
    ComPtr<IDirect3DSurface9> back;
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put());
    D3DSURFACE_DESC desc {};
    back->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 20u);
    EXPECT_EQ(desc.Height, 10u);
    // The zeroed parameters leave the format at D3DFMT_UNKNOWN, which in windowed mode must
    // resolve to a real one.
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(Direct3DCreate9(31), nullptr);
}

TEST(Device, PresentStretchesTheSourceRectangleOverTheClientArea)
{
    TwoColours d(16, 8);
    // 4 x 4 pixels over 16 x 8 is a factor of 4 across and 2 down: window pixel (15, 7) comes from
    // source pixel (3, 3), still red.
    RECT leftHalf { 0, 0, 4, 4 };
    ASSERT_EQ(d.device->Present(&leftHalf, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(d.windows.pixel(d.window, 0, 0), 0xFF0000u);
    EXPECT_EQ(d.windows.pixel(d.window, 15, 7), 0xFF0000u);
    ASSERT_EQ(d.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(d.windows.pixel(d.window, 0, 4), 0xFF0000u);
    EXPECT_EQ(d.windows.pixel(d.window, 15, 4), 0x0000FFu);
}

TEST(Device, PresentToAWindowWithoutAreaShowsNothing)
{
    TwoColours d(16, 8);
    d.windows.resize(d.window, 0, 0);
    EXPECT_EQ(d.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(d.windows.presents(d.window), 0);
    RECT outside { 0, 0, 9, 4 };
    // The window gets its area back first, so that the refusal below can only come from the
    // rectangle, whose right edge of 9 passes the buffer's width of 8.
    d.windows.resize(d.window, 16, 8);
    EXPECT_EQ(d.device->Present(&outside, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
}

TEST(Device, CapturesReadTheRenderTargetAndThePresentedPicture)
{
    TwoColours d(8, 4);
    ComPtr<IDirect3DSurface9> copy;
    ASSERT_EQ(d.device->CreateOffscreenPlainSurface(8, 4, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, copy.put(), nullptr),
        D3D_OK);
    ComPtr<IDirect3DSurface9> target;
    // Render target 0 is the back buffer unless another is set, so the two colours are expected in
    // it.
    ASSERT_EQ(d.device->GetRenderTarget(0, target.put()), D3D_OK);
    ASSERT_EQ(d.device->GetRenderTargetData(target.get(), copy.get()), D3D_OK);
    EXPECT_EQ(PixelAt(copy.get(), 3, 3) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(PixelAt(copy.get(), 4, 0) & 0xFFFFFF, 0x0000FFu);

    auto small = d.surface(4, 4, D3DFMT_X8R8G8B8);
    // The copy neither scales nor crops: 4 columns cannot take the target's 8.
    EXPECT_EQ(d.device->GetRenderTargetData(target.get(), small.get()), D3DERR_INVALIDCALL);

    ASSERT_EQ(d.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // Two columns wider than the client area. Column 9 has no window pixel behind it and must read
    // as opaque black, so its check keeps the alpha byte.
    auto front = d.surface(10, 4, D3DFMT_A8R8G8B8);
    ASSERT_EQ(d.device->GetFrontBufferData(0, front.get()), D3D_OK);
    EXPECT_EQ(PixelAt(front.get(), 0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(PixelAt(front.get(), 7, 3) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(PixelAt(front.get(), 9, 3), 0xFF000000u);
}

TEST(Device, ALostDeviceRecoversOnlyThroughReset)
{
    TwoColours d(8, 4);
    LoseAllDevices();
    EXPECT_EQ(d.device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(d.device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    D3DPRESENT_PARAMETERS parameters {};
    parameters.BackBufferWidth = 6;
    parameters.BackBufferHeight = 2;
    parameters.Windowed = TRUE;
    // The same parameters succeed further down, so it is the device's state that refuses them
    // here.
    EXPECT_EQ(d.device->Reset(&parameters), D3DERR_DEVICELOST);

    // Moves the device from lost to not reset, the one state in which Reset can bring it back.
    EndDeviceLoss(d.device.get());
    EXPECT_EQ(d.device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    ASSERT_EQ(d.device->Reset(&parameters), D3D_OK);
    EXPECT_EQ(d.device->TestCooperativeLevel(), D3D_OK);
    // Fetched anew, since the surface held from before the reset is not the 6 x 2 one. The new
    // buffer starts opaque black, with no red left at (0, 0).
    ComPtr<IDirect3DSurface9> back;
    d.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put());
    D3DSURFACE_DESC desc {};
    back->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 6u);
    EXPECT_EQ(PixelAt(back.get(), 0, 0), 0xFF000000u);
    EXPECT_EQ(d.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST(Device, CallsFromSeveralThreadsAreSerialised)
{
    // Fills, conversions, locks and presents on one device from four threads; the sanitizer builds
    // watch for races, the pixels for torn results.
    TestDevice d(64, 32, 64, 32);
    auto video = d.surface(64, 32, D3DFMT_YV12);
    auto picture = d.surface(64, 32, D3DFMT_X8R8G8B8);
    ComPtr<IDirect3DSurface9> back;
    d.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put());
    d.device->ColorFill(video.get(), nullptr, 0xFF000000);
    std::atomic<int> failures { 0 };
    // Each job is one thread's role: 0 fills the video surface, 1 converts it, 2 copies the result
    // and presents it, 3 reads it under a lock. Every write is the same black, so the order in
    // which the threads interleave cannot change a correct pixel.
    auto worker = [&](int job) {
        for (int i = 0; i < 200; ++i) {
            HRESULT hr = D3D_OK;
            switch (job) {
            case 0:
                hr = d.device->ColorFill(video.get(), nullptr, 0xFF000000);
                break;
            case 1:
                hr = d.device->StretchRect(video.get(), nullptr, picture.get(), nullptr, D3DTEXF_LINEAR);
                break;
            case 2:
                hr = d.device->StretchRect(picture.get(), nullptr, back.get(), nullptr, D3DTEXF_NONE);
                // A refused copy skips the present and keeps its own result for the check after
                // the switch.
                if (SUCCEEDED(hr))
                    hr = d.device->Present(nullptr, nullptr, nullptr, nullptr);
                break;
            default: {
                D3DLOCKED_RECT locked {};
                hr = picture->LockRect(&locked, nullptr, D3DLOCK_READONLY);
                if (SUCCEEDED(hr)) {
                    if (*static_cast<uint32_t*>(locked.pBits) != 0xFF000000 && i > 0)
                        ++failures;
                    picture->UnlockRect();
                }
                break;
            }
            }
            // A surface another thread holds locked is refused, never read half-written.
            if (FAILED(hr) && hr != D3DERR_INVALIDCALL)
                ++failures;
        }
    };
    // Run before any thread starts, so the reader finds a converted picture even if it gets its
    // lock ahead of job 1.
    d.device->StretchRect(video.get(), nullptr, picture.get(), nullptr, D3DTEXF_LINEAR);
    std::vector<std::thread> threads;
    for (int job = 0; job < 4; ++job)
        threads.emplace_back(worker, job);
    // All threads must have ended before the counter and the window are read, and before the
    // locals they capture by reference go away.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(d.windows.pixel(d.window, 5, 5), 0u);
}

} // namespace
} // namespace morvel::d3d9::testing
