#include "gdi/Bitmap.h"

#include <algorithm>

namespace morvel::gdi {

Bitmap::Bitmap(int width, int height, int bitsPerPixel)
    : GdiObject(Kind)
    , m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_bitsPerPixel(bitsPerPixel == 1 ? 1 : 32)
    , m_pixels(static_cast<size_t>(m_width) * m_height, kBlack)
{
}

Bitmap::~Bitmap() = default;

std::shared_ptr<Bitmap> Bitmap::clone() const
{
    auto copy = std::make_shared<Bitmap>(m_width, m_height, m_bitsPerPixel);
    std::copy(m_pixels.begin(), m_pixels.end(), copy->m_pixels.begin());
    return copy;
}

} // namespace morvel::gdi
