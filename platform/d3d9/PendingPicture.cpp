#include "d3d9/PendingPicture.h"

#include <algorithm>
#include <cstring>

#include "d3d9/Resampler.h"

namespace morvel::d3d9 {

void PendingPicture::assign(const Yuv420Source& source, int width, int height)
{
    m_width = width;
    m_height = height;
    const int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
    m_luma.resize(size_t(width) * size_t(height));
    m_u.resize(size_t(chromaWidth) * size_t(chromaHeight));
    m_v.resize(m_u.size());
    for (int row = 0; row < height; ++row)
        std::memcpy(&m_luma[size_t(row) * size_t(width)], source.y + ptrdiff_t(row) * source.yStride, size_t(width));
    for (int row = 0; row < chromaHeight; ++row) {
        const uint8_t* u = source.u + ptrdiff_t(row) * source.chromaStride;
        const uint8_t* v = source.v + ptrdiff_t(row) * source.chromaStride;
        uint8_t* toU = &m_u[size_t(row) * size_t(chromaWidth)];
        uint8_t* toV = &m_v[size_t(row) * size_t(chromaWidth)];
        if (source.chromaStep == 1) {
            std::memcpy(toU, u, size_t(chromaWidth));
            std::memcpy(toV, v, size_t(chromaWidth));
            continue;
        }
        for (int x = 0; x < chromaWidth; ++x) {
            toU[x] = u[x * source.chromaStep];
            toV[x] = v[x * source.chromaStep];
        }
    }
}

Yuv420Source PendingPicture::planesFrom(int x, int y) const
{
    const int chromaWidth = (m_width + 1) / 2;
    const size_t chroma = size_t(y / 2) * size_t(chromaWidth) + size_t(x / 2);
    return { m_luma.data() + size_t(y) * size_t(m_width) + size_t(x), m_u.data() + chroma, m_v.data() + chroma,
        m_width, chromaWidth, 1 };
}

void PendingPicture::convert(uint8_t* out, int outStride) const
{
    ConvertYuv420ToBgra(planesFrom(0, 0), m_width, m_height, out, outStride);
}

bool PendingPicture::scale(const RECT& part, uint8_t* out, int outStride, int width, int height) const
{
    if (part.left % 2 || part.top % 2)
        return false;
    const int partWidth = part.right - part.left, partHeight = part.bottom - part.top;
    Yuv420Source planes = planesFrom(part.left, part.top);
    if (partWidth == width && partHeight == height)
        ConvertYuv420ToBgra(planes, width, height, out, outStride);
    else
        ScaleYuv420ToBgraBilinear(planes, partWidth, partHeight, out, outStride, width, height);
    return true;
}

std::shared_ptr<PendingPicture> PendingPicturePool::take()
{
    auto idle = std::find_if(m_pictures.begin(), m_pictures.end(), [](const auto& p) { return p.use_count() == 1; });
    if (idle != m_pictures.end())
        return *idle;
    auto picture = std::make_shared<PendingPicture>();
    if (m_pictures.size() < kKept)
        m_pictures.push_back(picture);
    return picture;
}

} // namespace morvel::d3d9
