#include "gdi/Bitmap.h"

#include <algorithm>

namespace morvel::gdi {

namespace {

// Pixel buffers of large bitmaps that went away on this thread, kept for the next ones made
// here: a repaint's work bitmaps then reuse memory that is already mapped, instead of
// faulting in fresh pages and handing them back on every paint.
class ScratchBuffers {
public:
    ~ScratchBuffers() { t_gone = true; }

    static std::vector<uint32_t> Take(size_t count)
    {
        std::vector<uint32_t> buffer;
        if (count >= kSmallest && !t_gone)
            buffer = t_buffers.take(count);
        buffer.assign(count, kBlack);
        return buffer;
    }

    static void Give(std::vector<uint32_t>&& buffer)
    {
        if (buffer.capacity() >= kSmallest && !t_gone)
            t_buffers.give(std::move(buffer));
    }

private:
    static constexpr size_t kSmallest = 16 << 10;  // pixels; the allocator serves smaller ones well
    static constexpr size_t kKeptPixels = 16 << 20; // 64 MB a thread at most
    static constexpr size_t kKept = 8;

    // The smallest buffer that holds `count` pixels without being more than twice as large.
    std::vector<uint32_t> take(size_t count)
    {
        auto best = m_buffers.end();
        for (auto it = m_buffers.begin(); it != m_buffers.end(); ++it) {
            size_t capacity = it->capacity();
            if (capacity >= count && capacity / 2 <= count && (best == m_buffers.end() || capacity < best->capacity()))
                best = it;
        }
        if (best == m_buffers.end())
            return {};
        std::vector<uint32_t> buffer = std::move(*best);
        m_buffers.erase(best);
        m_pixels -= buffer.capacity();
        return buffer;
    }

    void give(std::vector<uint32_t>&& buffer)
    {
        // The oldest buffers make room for the newest.
        while (!m_buffers.empty() && (m_buffers.size() >= kKept || m_pixels + buffer.capacity() > kKeptPixels)) {
            m_pixels -= m_buffers.front().capacity();
            m_buffers.erase(m_buffers.begin());
        }
        if (buffer.capacity() > kKeptPixels)
            return;
        m_pixels += buffer.capacity();
        m_buffers.push_back(std::move(buffer));
    }

    std::vector<std::vector<uint32_t>> m_buffers;
    size_t m_pixels { 0 };

    // Bitmaps may outlive the thread's buffers when statics go away at exit.
    static thread_local bool t_gone;
    static thread_local ScratchBuffers t_buffers;
};

thread_local bool ScratchBuffers::t_gone = false;
thread_local ScratchBuffers ScratchBuffers::t_buffers;

} // namespace

Bitmap::Bitmap(int width, int height, int bitsPerPixel)
    : GdiObject(Kind)
    , m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_bitsPerPixel(bitsPerPixel == 1 ? 1 : 32)
    , m_pixels(ScratchBuffers::Take(static_cast<size_t>(m_width) * m_height))
{
}

Bitmap::~Bitmap()
{
    ScratchBuffers::Give(std::move(m_pixels));
}

std::shared_ptr<Bitmap> Bitmap::clone() const
{
    auto copy = std::make_shared<Bitmap>(m_width, m_height, m_bitsPerPixel);
    std::copy(m_pixels.begin(), m_pixels.end(), copy->m_pixels.begin());
    return copy;
}

} // namespace morvel::gdi
