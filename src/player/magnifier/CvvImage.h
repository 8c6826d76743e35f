// CvvImage: one 8-bit picture of 1, 3 or 4 channels (8, 24 or 32 bits per pixel, blue, green,
// red order) held as a cv::Mat, drawn into a device context. The magnifier copies its zoomed
// picture into one each round and draws it scaled into its view. The origin flag says how the
// rows lie when drawn: 0 top row first, 1 bottom row first.
//
//     CvvImage view;
//     view.CopyFromIplImage(zoomed, -1);
//     view.DrawScaledToDC(hdc, viewRect);
#pragma once

#include "Win32.h"

#include <opencv2/core/mat.hpp>

// A BITMAPINFO with room for the 256 grey entries of an 8-bit picture.
struct CvvDibHeader {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

// The DIB header of a picture: top-down (negative height) for origin 0, bottom-up for 1; an
// 8-bit picture gets a grey colour table.
void BuildDibHeader(CvvDibHeader& dib, int width, int height, int bitsPerPixel, int origin);
// (smaller x, smaller y, larger x, larger y) of two corners.
RECT OrderRectCorners(const RECT& corners);
// The x, y, width and height of the rectangle the two corners span.
cv::Rect RectToXYWH(const RECT& corners);

class CvvImage {
public:
    static constexpr int kMaxSide = 10000;

    CvvImage() = default;
    virtual ~CvvImage() = default;
    CvvImage(const CvvImage&) = delete;
    CvvImage& operator=(const CvvImage&) = delete;

    // Only 8, 24 or 32 bits per pixel, sides below kMaxSide and origin 0 or 1; an image of the
    // same size and bits is kept, another one replaced. True when an image exists afterwards.
    virtual bool CreateImage(int width, int height, int bitsPerPixel, int origin);
    // The file as read by the image library, copied by the colour mode's channel rule.
    virtual bool LoadFromFile(const char* fileName, int colorMode);
    virtual bool LoadFromFileRect(const char* fileName, int colorMode, int left, int top, int right, int bottom);
    // A zero width or height takes the whole picture; a region starting outside it fails, one
    // reaching past its edges is cut at them.
    virtual bool LoadFromFileRect(const char* fileName, int colorMode, cv::Rect rect);
    // In the format the file's extension names; false without an image or when writing fails.
    virtual bool SaveToFile(const char* fileName);
    // A copy of an 8-bit picture (the name is the old image header's). Channels by the colour
    // mode: negative keeps one channel or the source's count; 0 grey; positive the source's
    // count, 3 for a grey source. The copy takes the source's origin.
    virtual bool CopyFromIplImage(const cv::Mat& source, int colorMode, int origin = 0);
    virtual bool CopyFromImage(const CvvImage& other, int colorMode);
    virtual void ReleaseImage();
    // Channel 0 takes the colour's low byte, channel 1 the next, and so on.
    virtual void FillWithColor(COLORREF color);
    // The block of the picture at (fromX, fromY), cut to the picture, drawn 1:1 at (x, y).
    virtual void DrawToDC(HDC hdc, int x, int y, int width, int height, int fromX, int fromY);
    virtual void ShowInWindow(const char* windowName);
    // The picture scaled into the rectangle: smoothed (HALFTONE) when it shrinks, nearest
    // pixels (COLORONCOLOR) otherwise, 1:1 when the sizes match.
    virtual void DrawScaledToDC(HDC hdc, const RECT& destination);

    // The image; null when there is none.
    const cv::Mat* GetIplImage() const { return m_Image.empty() ? nullptr : &m_Image; }
    int GetOrigin() const { return m_nOrigin; }
    // 8 x channels; 0 without an image.
    int GetBitsPerPixel() const { return m_Image.empty() ? 0 : 8 * m_Image.channels(); }

private:
    // The rows as a DIB wants them: 4-byte aligned (the image's own when they are).
    const BYTE* DibRows(std::vector<BYTE>& aligned) const;

    cv::Mat m_Image;
    int m_nOrigin { 0 };
};
