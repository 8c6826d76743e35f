#include "d3d9/Scaler.h"

#include "d3d9/Resampler.h"
#include "d3d9/YuvConverter.h"

#include <algorithm>

extern "C" {
#include <libswscale/swscale.h>
}

namespace morvel::d3d9 {

namespace {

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

// The picture on its way to display: 4:2:0 into 32-bit RGB at one size.
bool IsPlainYuv420(const ImageView& source, const ImageView& target)
{
    return (source.format == AV_PIX_FMT_YUV420P || source.format == AV_PIX_FMT_NV12)
        && target.format == AV_PIX_FMT_BGRA && source.width == target.width && source.height == target.height;
}

} // namespace

Scaler::~Scaler()
{
    for (auto& entry : m_cache)
        sws_freeContext(entry.context);
}

SwsContext* Scaler::contextFor(const ImageView& source, const ImageView& target, int flags)
{
    auto matches = [&](const Entry& e) {
        return e.sourceWidth == source.width && e.sourceHeight == source.height && e.targetWidth == target.width
            && e.targetHeight == target.height && e.sourceFormat == source.format
            && e.targetFormat == target.format && e.flags == flags;
    };
    auto it = std::find_if(m_cache.begin(), m_cache.end(), matches);
    if (it != m_cache.end()) {
        std::rotate(it, it + 1, m_cache.end());
        return m_cache.back().context;
    }

    SwsContext* context = sws_getContext(source.width, source.height, source.format, target.width, target.height,
        target.format, flags, nullptr, nullptr, nullptr);
    if (!context)
        return nullptr;
    bool sourceYuv = IsYuv(source.format), targetYuv = IsYuv(target.format);
    if (sourceYuv != targetYuv) {
        const int* bt601 = sws_getCoefficients(SWS_CS_ITU601);
        sws_setColorspaceDetails(context, bt601, sourceYuv ? 0 : 1, bt601, targetYuv ? 0 : 1, 0, 1 << 16, 1 << 16);
    }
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
    if (IsPlainYuv420(source, target)) {
        bool nv12 = source.format == AV_PIX_FMT_NV12;
        Yuv420Source planes { source.planes.data[0], source.planes.data[1], source.planes.data[nv12 ? 1 : 2],
            source.planes.stride[0], source.planes.stride[1], nv12 ? 2 : 1 };
        if (nv12)
            planes.v += 1;
        ConvertYuv420ToBgra(planes, target.width, target.height, target.planes.data[0], target.planes.stride[0]);
        return true;
    }
    if (source.format == AV_PIX_FMT_BGRA && target.format == AV_PIX_FMT_BGRA && filter == D3DTEXF_LINEAR) {
        ScaleBgraBilinear(source.planes.data[0], source.planes.stride[0], source.width, source.height,
            target.planes.data[0], target.planes.stride[0], target.width, target.height);
        return true;
    }
    SwsContext* context = contextFor(source, target, FlagsFor(source, target, filter));
    if (!context)
        return false;
    return sws_scale(context, source.planes.data, source.planes.stride, 0, source.height, target.planes.data,
               target.planes.stride)
        > 0;
}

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
