/*
 * Holds one 8-bit picture and paints it through GDI. Loading from a file or another picture ends
 * in CopyFromIplImage, which picks the channel count, lets CreateImage provide the pixels and
 * converts into them. Drawing builds a DIB header from the size, depth and origin, gets padded
 * rows from DibRows and hands both to GDI. The origin only changes the sign of the height in that
 * header; the rows in memory are never turned over.
 */
#include "CvvImage.h"

#include <opencv2/highgui.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

namespace {

int ReadFlags(int colorMode)
{
    // Unchanged reading can give depths other than 8 bits, for instance from a 16-bit PNG;
    // CopyFromIplImage then refuses the picture.
    if (colorMode < 0)
        return cv::IMREAD_UNCHANGED;
    return colorMode == 0 ? cv::IMREAD_GRAYSCALE : cv::IMREAD_COLOR;
}

int CopyChannels(int sourceChannels, int colorMode)
{
    if (colorMode < 0)
        return sourceChannels == 1 ? 1 : sourceChannels;
    if (colorMode == 0)
        return 1;
    // Only grey is widened. A four-channel source keeps its fourth channel in a positive mode, so
    // the result can be 32 bits per pixel.
    return sourceChannels == 1 ? 3 : sourceChannels;
}

// The picture converted into `target`, whose size and channel count are already right.
void ConvertInto(const cv::Mat& source, cv::Mat& target)
{
    // OpenCV writes into the existing buffer when size and type already match, so the target's
    // memory stays the one CreateImage provided. Once equal counts are ruled out, a source of one
    // channel has a target of 3 or 4, and the last branch is left with the two pairings of 3 and
    // 4.
    const int from = source.channels();
    const int to = target.channels();
    if (from == to)
        source.copyTo(target);
    else if (from == 1)
        cv::cvtColor(source, target, to == 3 ? cv::COLOR_GRAY2BGR : cv::COLOR_GRAY2BGRA);
    else if (to == 1)
        cv::cvtColor(source, target, from == 3 ? cv::COLOR_BGR2GRAY : cv::COLOR_BGRA2GRAY);
    else
        cv::cvtColor(source, target, from == 3 ? cv::COLOR_BGR2BGRA : cv::COLOR_BGRA2BGR);
}

// Rounds a row up to a multiple of four bytes: 5 grey pixels take 8 bytes, 30 pixels of three
// channels take 92 instead of 90.
size_t DibStride(int width, int channels) { return (static_cast<size_t>(width) * channels + 3) & ~size_t(3); }

} // namespace

void BuildDibHeader(CvvDibHeader& dib, int width, int height, int bitsPerPixel, int origin)
{
    dib.header = {};
    dib.header.biSize = sizeof(BITMAPINFOHEADER);
    dib.header.biWidth = width;
    dib.header.biHeight = origin ? std::abs(height) : -std::abs(height);
    dib.header.biPlanes = 1;
    dib.header.biBitCount = static_cast<WORD>(bitsPerPixel);
    dib.header.biCompression = BI_RGB;
    // The table is filled for 8 bits only, since GDI reads no colours for uncompressed 24 and 32
    // bits. Entry i is grey level i, so a pixel's value is its brightness.
    if (bitsPerPixel == 8)
        for (int i = 0; i < 256; ++i)
            dib.colours[i] = { static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0 };
}

RECT OrderRectCorners(const RECT& corners)
{
    return { std::min(corners.left, corners.right), std::min(corners.top, corners.bottom), std::max(corners.left, corners.right),
        std::max(corners.top, corners.bottom) };
}

cv::Rect RectToXYWH(const RECT& corners)
{
    const RECT ordered = OrderRectCorners(corners);
    return { ordered.left, ordered.top, ordered.right - ordered.left, ordered.bottom - ordered.top };
}

bool CvvImage::CreateImage(int width, int height, int bitsPerPixel, int origin)
{
    const int channels = bitsPerPixel / 8;
    // As unsigned, a negative side becomes a huge number, so one comparison refuses both -1 and
    // 10000.
    if ((bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32) || static_cast<unsigned>(width) >= kMaxSide
        || static_cast<unsigned>(height) >= kMaxSide || (origin != 0 && origin != 1))
        return false;
    // When size and channels match, the buffer and its old pixels stay, so a picture refreshed
    // each round needs no new memory.
    if (m_Image.empty() || m_Image.cols != width || m_Image.rows != height || m_Image.channels() != channels)
        m_Image.create(height, width, CV_8UC(channels));
    m_nOrigin = origin;
    // A side of zero passes the range check but makes an empty Mat, and the answer is then false.
    return !m_Image.empty();
}

bool CvvImage::LoadFromFile(const char* fileName, int colorMode)
{
    const cv::Mat loaded = cv::imread(fileName ? fileName : "", ReadFlags(colorMode));
    // The mode is applied twice, once for reading and once for the copy. The copy gets the default
    // origin 0, as decoded rows start at the top.
    return !loaded.empty() && CopyFromIplImage(loaded, colorMode);
}

bool CvvImage::LoadFromFileRect(const char* fileName, int colorMode, int left, int top, int right, int bottom)
{
    // The corners are not put in order here: a right below left gives a negative width, which the
    // other overload refuses.
    return LoadFromFileRect(fileName, colorMode, cv::Rect(left, top, right - left, bottom - top));
}

bool CvvImage::LoadFromFileRect(const char* fileName, int colorMode, cv::Rect rect)
{
    if (rect.width < 0 || rect.height < 0)
        return false;
    const cv::Mat loaded = cv::imread(fileName ? fileName : "", ReadFlags(colorMode));
    if (loaded.empty())
        return false;
    // One zero side is enough, and the given x and y are dropped as well.
    if (rect.width == 0 || rect.height == 0)
        rect = cv::Rect(0, 0, loaded.cols, loaded.rows);
    if (rect.x > loaded.cols || rect.y > loaded.rows || rect.x + rect.width < 0 || rect.y + rect.height < 0)
        return false;
    // A region that only touches an edge gets this far. With 40 columns, x = 41 has failed above,
    // while x = 40 leaves an empty intersection and fails below.
    const cv::Rect region = rect & cv::Rect(0, 0, loaded.cols, loaded.rows);
    if (region.empty())
        return false;
    // The region is a view into the loaded pixels. CopyFromIplImage copies them, so nothing refers
    // to the file's picture after the return.
    return CopyFromIplImage(loaded(region), colorMode);
}

bool CvvImage::SaveToFile(const char* fileName)
{
    if (m_Image.empty() || !fileName)
        return false;
    try {
        return cv::imwrite(fileName, m_Image);
    } catch (const cv::Exception&) {
        return false; // an extension naming no format
    }
}

bool CvvImage::CopyFromIplImage(const cv::Mat& source, int colorMode, int origin)
{
    // Checked before CreateImage, so a refused source leaves the present picture as it was.
    if (source.empty() || source.depth() != CV_8U || (source.channels() != 1 && source.channels() != 3 && source.channels() != 4))
        return false;
    if (!CreateImage(source.cols, source.rows, CopyChannels(source.channels(), colorMode) * 8, origin))
        return false;
    ConvertInto(source, m_Image);
    return true;
}

bool CvvImage::CopyFromImage(const CvvImage& other, int colorMode)
{
    // Passes the origin on; without it a bottom-up picture would be drawn upside down from the
    // copy.
    return other.GetIplImage() && CopyFromIplImage(other.m_Image, colorMode, other.m_nOrigin);
}

void CvvImage::ReleaseImage() { m_Image.release(); }

void CvvImage::FillWithColor(COLORREF color)
{
    // OpenCV uses as many of the four values as there are channels: a grey picture takes the low
    // byte alone, and three channels ignore the top byte.
    if (!m_Image.empty())
        m_Image.setTo(cv::Scalar(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF, color >> 24));
}

const BYTE* CvvImage::DibRows(std::vector<BYTE>& aligned) const
{
    const size_t stride = DibStride(m_Image.cols, m_Image.channels());
    // Rows that already have the DIB stride are handed out in place. The result then points into
    // the picture, otherwise into `aligned`, so both must stay alive and unchanged until the
    // drawing is done.
    if (m_Image.step[0] == stride)
        return m_Image.ptr<BYTE>(0);
    const size_t rowBytes = static_cast<size_t>(m_Image.cols) * m_Image.channels();
    // The zeros fill the padding after each row, which the copy below does not touch.
    aligned.assign(stride * m_Image.rows, 0);
    for (int y = 0; y < m_Image.rows; ++y)
        std::copy_n(m_Image.ptr<BYTE>(y), rowBytes, aligned.data() + stride * y);
    return aligned.data();
}

void CvvImage::DrawToDC(HDC hdc, int x, int y, int width, int height, int fromX, int fromY)
{
    if (m_Image.empty() || m_Image.depth() != CV_8U)
        return;
    // The empty check above keeps the upper limits from falling below 0, which std::clamp
    // requires. The start is limited first and the size then cut to what remains: from column 3 of
    // 5, a width of 100 becomes 2.
    fromX = std::clamp(fromX, 0, m_Image.cols - 1);
    fromY = std::clamp(fromY, 0, m_Image.rows - 1);
    width = std::max(0, std::min(width, m_Image.cols - fromX));
    height = std::max(0, std::min(height, m_Image.rows - fromY));
    CvvDibHeader dib;
    BuildDibHeader(dib, m_Image.cols, m_Image.rows, GetBitsPerPixel(), m_nOrigin);
    // Declared outside the call that fills it, because GDI still reads the rows from it
    // afterwards.
    std::vector<BYTE> aligned;
    const BYTE* rows = DibRows(aligned);
    // fromY counts rows as they lie in memory, which is how a DIB of either direction counts.
    SetDIBitsToDevice(hdc, x, y, width, height, fromX, fromY, 0, m_Image.rows, rows, reinterpret_cast<BITMAPINFO*>(&dib),
        DIB_RGB_COLORS);
}

void CvvImage::ShowInWindow(const char* windowName)
{
    if (!m_Image.empty() && windowName)
        cv::imshow(windowName, m_Image);
}

void CvvImage::DrawScaledToDC(HDC hdc, const RECT& destination)
{
    const cv::Rect to = RectToXYWH(destination);
    if (to.width <= 0 || to.height <= 0 || m_Image.empty() || m_Image.depth() != CV_8U)
        return;
    const cv::Rect from(0, 0, m_Image.cols, m_Image.rows);
    // Equal sizes need no scaling, and this path leaves the stretch mode of the DC alone.
    if (to.width == from.width && to.height == from.height) {
        DrawToDC(hdc, to.x, to.y, to.width, to.height, from.x, from.y);
        return;
    }
    // The width alone decides, so a rectangle of equal width and smaller height uses COLORONCOLOR.
    // The mode stays set on the DC after the call.
    SetStretchBltMode(hdc, to.width < from.width ? HALFTONE : COLORONCOLOR);
    CvvDibHeader dib;
    BuildDibHeader(dib, m_Image.cols, m_Image.rows, GetBitsPerPixel(), m_nOrigin);
    std::vector<BYTE> aligned;
    StretchDIBits(hdc, to.x, to.y, to.width, to.height, from.x, from.y, from.width, from.height, DibRows(aligned),
        reinterpret_cast<BITMAPINFO*>(&dib), DIB_RGB_COLORS, SRCCOPY);
}
