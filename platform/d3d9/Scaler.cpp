/*
 * Converts and stretches pictures between two ImageViews, which SourceView and TargetView build
 * from a surface and a rectangle. Scaler::scale picks the route: 4:2:0 to BGRA at one size and
 * linear BGRA to BGRA go to the project's own routines, and the rest goes to libswscale. Contexts
 * for libswscale are kept in a small cache that owns them, ordered from least to most recently
 * used.
 */
#include "d3d9/Scaler.h"

#include "d3d9/Resampler.h"
#include "d3d9/YuvConverter.h"

#include <algorithm>

extern "C" {
#include <libswscale/swscale.h>
}

namespace morvel::d3d9 {

namespace {

// A YUV format missing from this list would be handled as RGB, both in the flags and in the colour
// setup.
bool IsYuv(AVPixelFormat format)
{
    for (auto yuv : { AV_PIX_FMT_YUV420P, AV_PIX_FMT_NV12, AV_PIX_FMT_YUYV422, AV_PIX_FMT_UYVY422 })
        if (format == yuv)
            return true;
    return false;
}

int FlagsFor(const ImageView& source, const ImageView& target, D3DTEXTUREFILTERTYPE filter)
{
    int flags = filter == D3DTEXF_LINEAR ? SWS_BILINEAR : SWS_POINT;
    // libswscale's fast colour conversion stops two steps short of full intensity; exact rounding
    // needs full chroma interpolation too, as without it the last two rows of 4:2:0 come out dark.
    if (IsYuv(source.format) && !IsYuv(target.format))
        flags |= SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT;
    return flags;
}

} // namespace

Scaler::~Scaler()
{
    for (auto& entry : m_cache)
        sws_freeContext(entry.context);
}

// The returned context still belongs to the cache and may be freed by a later call that evicts it,
// so callers must not free or keep it.
SwsContext* Scaler::contextFor(const ImageView& source, const ImageView& target, int flags)
{
    auto matches = [&](const Entry& e) {
        return e.sourceWidth == source.width && e.sourceHeight == source.height && e.targetWidth == target.width
            && e.targetHeight == target.height && e.sourceFormat == source.format
            && e.targetFormat == target.format && e.flags == flags;
    };
    auto it = std::find_if(m_cache.begin(), m_cache.end(), matches);
    if (it != m_cache.end()) {
        // Moves the hit to the back, keeping the oldest at the front: A, B, C with a hit on A
        // becomes B, C, A.
        std::rotate(it, it + 1, m_cache.end());
        return m_cache.back().context;
    }

    SwsContext* context = sws_getContext(source.width, source.height, source.format, target.width, target.height,
        target.format, flags, nullptr, nullptr, nullptr);
    // A failure is not cached, so the next call tries again.
    if (!context)
        return nullptr;
    bool sourceYuv = IsYuv(source.format), targetYuv = IsYuv(target.format);
    // Only a crossing between YUV and RGB needs this. Both sides use BT.601, with limited range
    // for YUV and full range for RGB; 1 << 16 is 1.0 for contrast and saturation.
    if (sourceYuv != targetYuv) {
        const int* bt601 = sws_getCoefficients(SWS_CS_ITU601);
        sws_setColorspaceDetails(context, bt601, sourceYuv ? 0 : 1, bt601, targetYuv ? 0 : 1, 0, 1 << 16, 1 << 16);
    }
    // The entry holds a raw pointer, so the context is freed before the entry goes.
    if (m_cache.size() == kCacheSize) {
        sws_freeContext(m_cache.front().context);
        m_cache.erase(m_cache.begin());
    }
    m_cache.push_back({ source.width, source.height, target.width, target.height, source.format, target.format,
        flags, context });
    return context;
}

bool Scaler::scale(const ImageView& source, const ImageView& target, D3DTEXTUREFILTERTYPE filter)
{
    // The picture on its way to display: 4:2:0 into 32-bit RGB at one size.
    auto planes = Yuv420Planes(source);
    if (planes && target.format == AV_PIX_FMT_BGRA && source.width == target.width && source.height == target.height) {
        ConvertYuv420ToBgra(*planes, target.width, target.height, target.planes.data[0], target.planes.stride[0]);
        return true;
    }
    // At equal sizes the tap weights are all zero, so this amounts to a copy.
    if (source.format == AV_PIX_FMT_BGRA && target.format == AV_PIX_FMT_BGRA && filter == D3DTEXF_LINEAR) {
        ScaleBgraBilinear(source.planes.data[0], source.planes.stride[0], source.width, source.height,
            target.planes.data[0], target.planes.stride[0], target.width, target.height);
        return true;
    }
    SwsContext* context = contextFor(source, target, FlagsFor(source, target, filter));
    if (!context)
        return false;
    // sws_scale returns the number of rows written; zero or a negative value counts as failure.
    return sws_scale(context, source.planes.data, source.planes.stride, 0, source.height, target.planes.data,
               target.planes.stride)
        > 0;
}

std::optional<Yuv420Source> Yuv420Planes(const ImageView& view)
{
    if (view.format == AV_PIX_FMT_YUV420P)
        return Yuv420Source { view.planes.data[0], view.planes.data[1], view.planes.data[2], view.planes.stride[0],
            view.planes.stride[1], 1 };
    // NV12 stores U and V in alternate bytes of one plane, so V starts one byte later and both
    // advance by two.
    if (view.format == AV_PIX_FMT_NV12)
        return Yuv420Source { view.planes.data[0], view.planes.data[1], view.planes.data[1] + 1,
            view.planes.stride[0], view.planes.stride[1], 2 };
    return std::nullopt;
}

// Right and bottom are exclusive: a rectangle from 10 to 50 is 40 pixels wide.
ImageView SourceView(Surface& surface, const RECT& rect)
{
    return { surface.readPlanes(rect), surface.format().scalerFormat, int(rect.right - rect.left),
        int(rect.bottom - rect.top) };
}

ImageView TargetView(Surface& surface, const RECT& rect)
{
    return { surface.overwrite(rect), surface.format().scalerFormat, int(rect.right - rect.left),
        int(rect.bottom - rect.top) };
}

} // namespace morvel::d3d9
