// The library's three exports: argument checks, then the work of the enhance units.
#include "MorvelDll.h"

#include "ContrastStretch.h"
#include "LowLightEnhancement.h"
#include "RegionZoom.h"

using namespace enhance;

namespace {

// Top-left corner of the 300 x 300 window, in source pixels.
struct Window {
    int x0 { 0 };
    int y0 { 0 };
};

// Call only after holds(kOutputSide) has passed, because centredOrigin needs an extent of at least
// the side. In a source 400 wide, centre 10 gives -140 and so x0 = 0, while centre 390 gives 240
// and is pulled back to 100.
Window enhancementWindow(const SourceImage& source, int centreX, int centreY)
{
    return { centredOrigin(centreX, kOutputSide, source.width),
             centredOrigin(centreY, kOutputSide, source.height) };
}

}

extern "C" {

void GetEnhancement(const unsigned char* src, unsigned char* dst, int srcWidth, int srcHeight,
                    int centreX, int centreY)
{
    const SourceImage source { src, srcWidth, srcHeight };
    if (!dst || !source.holds(kOutputSide))
        return;
    const Window w = enhancementWindow(source, centreX, centreY);
    // The histogram and the mapping must use the same window, or the levels would be fitted to
    // other pixels.
    applyLevels(source, w.x0, w.y0, lowLightLevels(windowHistogram(source, w.x0, w.y0)), dst);
}

int ResizeImg(const unsigned char* src, unsigned char* dst, int srcWidth, int srcHeight,
              int centreX, int centreY, int zoom, int method)
{
    // Checked before the cast to ZoomMethod below, since zoomRegion treats whatever is not
    // Bilinear as cubic.
    if (method != MORVEL_RESIZE_BILINEAR && method != MORVEL_RESIZE_CUBIC)
        return MORVEL_RESIZE_BAD_ARGUMENT;
    const SourceImage source { src, srcWidth, srcHeight };
    // The size needed depends on the zoom: a 150 x 150 source passes at zoom 1 but is refused at
    // zoom 2.
    const int side = zoomSquareSide(zoom);
    if (!dst || !source.holds(side))
        return MORVEL_RESIZE_BAD_ARGUMENT;
    zoomRegion(source, dst, centredOrigin(centreX, side, srcWidth), centredOrigin(centreY, side, srcHeight),
               side, ZoomMethod(method));
    return MORVEL_RESIZE_OK;
}

void GetEnhancement2(const unsigned char* src, unsigned char* dst, int srcWidth, int srcHeight,
                     int centreX, int centreY)
{
    const SourceImage source { src, srcWidth, srcHeight };
    if (!dst || !source.holds(kOutputSide))
        return;
    const Window w = enhancementWindow(source, centreX, centreY);
    contrastStretch(source, w.x0, w.y0, dst);
}

}
