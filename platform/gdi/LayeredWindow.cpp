/*
 * Turns a window's backing store into the pixels the screen gets, as a whole picture, a PNG file
 * or a test of one point. Each route reads the layered attributes into a look and runs stored
 * pixels through PresentedPixel under the store's lock, so picture and hit test agree on what is
 * cut out.
 */
#include "gdi/LayeredWindow.h"

#include "user/BackingStore.h"
#include "user/User.h"

#include <cairo.h>

#include <algorithm>
#include <mutex>

namespace morvel::gdi {

LayeredLook LayeredLookOf(HWND topLevel)
{
    LayeredLook look;
    if (!(GetWindowLongPtrW(topLevel, GWL_EXSTYLE) & WS_EX_LAYERED))
        return look;
    COLORREF key = 0;
    BYTE alpha = 255;
    DWORD flags = 0;
    if (!GetLayeredWindowAttributes(topLevel, &key, &alpha, &flags))
        return look;
    look.colorKey = (flags & LWA_COLORKEY) != 0;
    look.key = key;
    // Without LWA_ALPHA the alpha byte has no meaning, so the look stays at 255.
    if (flags & LWA_ALPHA)
        look.opacity = alpha;
    return look;
}

PresentedImage PresentedPixels(HWND topLevel)
{
    PresentedImage image;
    BackingStore* store = BackingStoreOf(topLevel);
    if (!store)
        return image;
    LayeredLook look = LayeredLookOf(topLevel);
    // Size and pixels are read under one lock, so they describe the same state of the store.
    std::lock_guard lock(store->mutex());
    image.width = store->width();
    image.height = store->height();
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    const uint32_t* in = store->pixels();
    std::transform(in, in + image.pixels.size(), image.pixels.begin(), [&](uint32_t p) { return PresentedPixel(p, look); });
    return image;
}

bool SavePresentedPng(HWND topLevel, const std::string& path)
{
    PresentedImage image = PresentedPixels(topLevel);
    if (image.width == 0 || image.height == 0)
        return false;
    // The surface borrows the vector's memory, so the image must outlive it.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
        CAIRO_FORMAT_ARGB32, image.width, image.height, image.width * 4);
    bool saved = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return saved;
}

bool IsTransparentAt(HWND topLevel, POINT screen)
{
    LayeredLook look = LayeredLookOf(topLevel);
    if (!look.colorKey)
        return false;
    BackingStore* store = BackingStoreOf(topLevel);
    RECT window {};
    if (!store || !GetWindowRect(topLevel, &window))
        return false;
    int x = screen.x - window.left;
    int y = screen.y - window.top;
    std::lock_guard lock(store->mutex());
    if (x < 0 || y < 0 || x >= store->width() || y >= store->height())
        return false;
    // An opacity above zero leaves a non-zero alpha byte, so a black pixel still differs from a
    // cut-out one.
    return PresentedPixel(store->pixel(x, y), look) == 0;
}

} // namespace morvel::gdi
