#include "PictureDriver.h"

#include "ThemePicture.h"
#include "ThemePictureGif.h"

#include <cstring>

int DrivePictureLoading(const uint8_t* data, size_t size)
{
    ThemeGifReader reader(data, size);
    int frames = 0;
    while (reader.CountFrames())
        ++frames;
    reader.Rewind();
    ThemeGifReader::Frame frame;
    while (reader.GetNextGraphicBlock(&frame)) {
        GlobalFree(frame.memory);
        frame = ThemeGifReader::Frame {};
    }
    // A logical screen of many megapixels is a valid GIF, but its off-screen picture would only
    // measure the allocator: such inputs stop at the walk.
    const CSize screen = reader.GetScreenSize();
    if (size == 0 || static_cast<long long>(screen.cx) * screen.cy > 4096LL * 4096)
        return frames;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory)
        return frames;
    std::memcpy(GlobalLock(memory), data, size);
    GlobalUnlock(memory);
    CThemePicture picture;
    if (picture.LoadFromMemory(memory, static_cast<DWORD>(size)) && !picture.IsAnimatedGIF())
        picture.Draw();
    GlobalFree(memory);
    return frames;
}
