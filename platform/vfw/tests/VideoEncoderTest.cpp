/*
 * Runs the video encoder on pictures with awkward edges: one that ends right before unreadable
 * memory, and several odd or tiny sizes. The first test opens an encoder, encodes a guarded
 * picture and flushes, once for each row order. The second opens each installed codec at each size
 * and compares the outcome with the codec's even-size flag.
 */
#include "vfw/VideoEncoder.h"
#include "vfw/Vfw.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

// A picture whose last byte is the last byte before an inaccessible page, so that reading past
// it faults.
class GuardedPicture {
public:
    explicit GuardedPicture(size_t bytes) : m_page(size_t(sysconf(_SC_PAGESIZE)))
    {
        // Rounds the picture up to whole pages and adds one guard page. With 4096-byte pages,
        // 12,441,600 bytes need 3038 pages, so the mapping is 12,447,744 bytes and the picture
        // starts 2048 bytes into it, ending exactly where the guard page begins.
        m_mapped = (bytes + m_page - 1) / m_page * m_page + m_page;
        m_base = static_cast<uint8_t*>(mmap(nullptr, m_mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (m_base == MAP_FAILED) {
            // Leaves m_picture empty, so the size check in the test stops before anything is
            // encoded, and keeps the destructor from unmapping.
            m_base = nullptr;
            return;
        }
        mprotect(m_base + m_mapped - m_page, m_page, PROT_NONE);
        m_picture = std::span<uint8_t>(m_base + m_mapped - m_page - bytes, bytes);
        std::memset(m_picture.data(), 0x80, bytes);
    }
    ~GuardedPicture()
    {
        if (m_base)
            munmap(m_base, m_mapped);
    }
    std::span<uint8_t> Bytes() const { return m_picture; }

private:
    size_t m_page;
    size_t m_mapped { 0 };
    uint8_t* m_base { nullptr };
    std::span<uint8_t> m_picture;
};

TEST(VideoEncoder, ReadsNothingPastThePicture)
{
    const morvel::vfw::VideoCodec* codec = morvel::vfw::FindInstalledVideoCodec(mmioFOURCC('M', 'J', 'P', 'G'));
    if (!codec)
        GTEST_SKIP() << "encoder not installed";
    constexpr int kWidth = 3840, kHeight = 1080;
    for (const int height : { kHeight, -kHeight }) {
        SCOPED_TRACE(height > 0 ? "bottom-up" : "top-down");
        const BITMAPINFOHEADER input { sizeof(BITMAPINFOHEADER), kWidth, height, 1, 24, BI_RGB,
            DWORD(kWidth * kHeight * 3), 0, 0, 0, 0 };
        std::string error;
        const auto encoder = morvel::vfw::VideoEncoder::Open(*codec, input, morvel::vfw::EncoderSettings {}, &error);
        ASSERT_TRUE(encoder) << error;
        const GuardedPicture picture(encoder->InputBytes());
        ASSERT_EQ(picture.Bytes().size(), encoder->InputBytes());
        int packets = 0;
        const auto sink = [&](int64_t, std::span<const uint8_t>, bool) { ++packets; return HRESULT(0); };
        EXPECT_EQ(encoder->Encode(picture.Bytes(), 0, sink), 0);
        // Packets are counted only after the flush, since an encoder may hold its output back
        // until then.
        EXPECT_EQ(encoder->Flush(sink), 0);
        EXPECT_GE(packets, 1);
    }
}

// Odd sizes open, except with the encoders that take only even ones, which are refused with the
// reason before they are opened.
TEST(VideoEncoder, OddSizesOpenUnlessTheEncoderTakesOnlyEvenOnes)
{
    for (const morvel::vfw::VideoCodec* codec : morvel::vfw::InstalledVideoCodecs()) {
        for (const auto& [width, height] : { std::pair { 175, 32 }, std::pair { 2, -33 }, std::pair { 1, 1 }, std::pair { 2, 2 } }) {
            SCOPED_TRACE(std::string(codec->encoder) + " " + std::to_string(width) + " x " + std::to_string(height));
            const BITMAPINFOHEADER input { sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0 };
            std::string error;
            const auto encoder = morvel::vfw::VideoEncoder::Open(*codec, input, morvel::vfw::EncoderSettings {}, &error);
            // In C++ -33 % 2 is -1, so comparing with 0 also works for negative (top-down)
            // heights: 2 x -33 counts as odd.
            const bool even = width % 2 == 0 && height % 2 == 0;
            EXPECT_EQ(encoder != nullptr, even || !codec->evenSize) << error;
            if (!encoder) {
                EXPECT_NE(error.find("takes only even picture sizes"), std::string::npos) << error;
            }
        }
    }
}

} // namespace
