/*
 * Converts a 4:2:0 picture to 32-bit pixels on demand, whole or as a scaled part, reading planes
 * that m_owner keeps alive.
 */
#include "d3d9/PendingPicture.h"

#include "d3d9/Resampler.h"

namespace morvel::d3d9 {

PendingPicture::PendingPicture(const Yuv420Source& source, int width, int height, std::shared_ptr<const void> owner)
    : m_width(width)
    , m_height(height)
    , m_planes(source)
    , m_owner(std::move(owner))
{
}

void PendingPicture::convert(uint8_t* out, int outStride) const
{
    ConvertYuv420ToBgra(m_planes, m_width, m_height, out, outStride);
}

bool PendingPicture::scale(const RECT& part, uint8_t* out, int outStride, int width, int height) const
{
    // One chroma sample covers 2 x 2 pixels, so a part starting at left 3 would begin inside one.
    // `out` is untouched on this path.
    if (!canScale(part))
        return false;
    const int partWidth = part.right - part.left, partHeight = part.bottom - part.top;
    Yuv420Source planes = PlanesFrom(m_planes, part.left, part.top);
    // At equal size no filtering is needed, so the plain conversion runs.
    if (partWidth == width && partHeight == height)
        ConvertYuv420ToBgra(planes, width, height, out, outStride);
    else
        ScaleYuv420ToBgraBilinear(planes, partWidth, partHeight, out, outStride, width, height);
    return true;
}

} // namespace morvel::d3d9
