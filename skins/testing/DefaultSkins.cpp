/*
 * Test helpers that read the default skins back and check them. The list functions and ValueOf go
 * through the Windows profile calls, ReadBmp decodes an image into pixels, and ContrastRatio
 * compares two colours packed the same way. ExpectSkinComplete ties them together: it loads a
 * window under each skin, records every key the window asks for, and reports those that are
 * missing or name an image that does not load.
 */
#include "DefaultSkins.h"

#include "SkinReadObserver.h"
#include "ThemeDraw.h"
#include "ThemePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace skins::testing {

namespace {

// Splits a run of names separated by null characters and drops empty ones. The last name need not
// end in a null, hence the check after the loop.
std::vector<std::wstring> SplitList(const std::vector<wchar_t>& buffer, DWORD length)
{
    std::vector<std::wstring> items;
    std::wstring item;
    for (DWORD i = 0; i < length; ++i) {
        if (buffer[i] == L'\0') {
            if (!item.empty())
                items.push_back(item);
            item.clear();
        } else {
            item += buffer[i];
        }
    }
    if (!item.empty())
        items.push_back(item);
    return items;
}

// With a null section the call lists the section names, otherwise the keys of that section.
std::vector<std::wstring> ReadList(LPCWSTR section, const CString& iniPath)
{
    std::vector<wchar_t> buffer(1 << 16);
    for (;;) {
        const DWORD length = GetPrivateProfileStringW(section, nullptr, L"", buffer.data(), static_cast<DWORD>(buffer.size()), iniPath);
        // When a list does not fit, the call returns the buffer size minus two. Only a smaller
        // length proves the list complete; otherwise the buffer grows fourfold and the read is
        // repeated.
        if (length + 2 < buffer.size())
            return SplitList(buffer, length);
        buffer.resize(buffer.size() * 4);
    }
}

// Undoes the sRGB curve for one channel, giving 0 to 1 in linear light.
double Channel(std::uint32_t c, int shift)
{
    const double v = ((c >> shift) & 0xFF) / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Expects red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, as ReadBmp packs them.
double Luminance(std::uint32_t c)
{
    return 0.2126 * Channel(c, 16) + 0.7152 * Channel(c, 8) + 0.0722 * Channel(c, 0);
}

// Compares only the end of the path, and case counts.
bool IsSkinFile(const std::wstring& file)
{
    for (const wchar_t* name : { L"ConfigText.ini", L"ConfigColor.ini", L"ConfigImage.ini", L"ConfigPos.ini", L"ConfigValue.ini" })
        if (file.size() >= wcslen(name) && file.compare(file.size() - wcslen(name), std::wstring::npos, name) == 0)
            return true;
    return false;
}

} // namespace

const std::vector<std::wstring>& DefaultSkinNames()
{
    static const std::vector<std::wstring> names { L"black", L"gray", L"white" };
    return names;
}

// Ends in a slash, so file names can be appended directly.
CString DefaultSkinFolder(const std::wstring& name)
{
    return gf_GetModulePath() + name.c_str() + L"/";
}

std::vector<std::wstring> SectionsOf(const CString& iniPath)
{
    return ReadList(nullptr, iniPath);
}

std::vector<std::wstring> KeysOf(const CString& iniPath, const std::wstring& section)
{
    return ReadList(section.c_str(), iniPath);
}

// A missing key and an empty value both come back empty, and values are cut at 1023 characters.
CString ValueOf(const CString& iniPath, const std::wstring& section, const std::wstring& key)
{
    wchar_t buffer[1024] = {};
    GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", buffer, 1024, iniPath);
    return buffer;
}

Picture ReadBmp(const CString& path)
{
    std::ifstream in(morvel::NativePath(path.view()), std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto u32 = [&bytes](size_t at) {
        return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    Picture picture;
    // Accepts only 24-bit files with full headers. A missing file reads as no bytes and ends here
    // too, returning the picture unfilled.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || bytes[28] != 24)
        return picture;
    const std::uint32_t offset = u32(10);
    const int width = static_cast<int>(u32(18));
    const int height = static_cast<int>(u32(22));
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and occupy 16.
    const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
    if (width <= 0 || height <= 0 || offset + rowBytes * height > bytes.size())
        return picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // The file stores the bottom row first, while the picture starts at the top.
        const size_t row = offset + (height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &bytes[row + x * 3];
            picture.pixels[static_cast<size_t>(y) * width + x] = p[2] << 16 | p[1] << 8 | p[0];
        }
    }
    return picture;
}

// Runs from 1 for equal colours to 21 for black against white; the order of the arguments does not
// matter.
double ContrastRatio(std::uint32_t a, std::uint32_t b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<SkinRead> ExpectSkinComplete(const std::function<void()>& loadWindow)
{
    std::vector<SkinRead> reads;
    const CString before = g_strThemePath;
    for (const std::wstring& name : DefaultSkinNames()) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        const CString folder = DefaultSkinFolder(name);
        gf_SetThemePath(folder);
        // Cleared for each skin, so the caller gets the reads of the last one only.
        reads.clear();
        const skin::SkinReadObserver previous = skin::SetSkinReadObserver([&reads](const CString& file, const CString& section, const CString& key, bool found) {
            reads.push_back({ std::wstring(file.GetString()), std::wstring(section.GetString()), std::wstring(key.GetString()), found });
        });
        loadWindow();
        // Put back before the checks, because ValueOf and the image loading below should not add
        // to the list being walked.
        skin::SetSkinReadObserver(previous);
        for (const SkinRead& read : reads) {
            // Reads of files other than the five skin files are not judged.
            if (!IsSkinFile(read.file))
                continue;
            const std::string where = std::string(read.section.begin(), read.section.end()) + "] " + std::string(read.key.begin(), read.key.end());
            EXPECT_TRUE(read.found) << "read but missing: [" << where << " in " << std::string(read.file.begin(), read.file.end());
            if (read.found && read.file.ends_with(L"ConfigImage.ini")) {
                const CString image = ValueOf(read.file.c_str(), read.section, read.key);
                CBitmap bitmap;
                EXPECT_TRUE(gf_LoadPictureFile(folder + image, &bitmap)) << "image does not load: [" << where;
            }
        }
    }
    gf_SetThemePath(before);
    return reads;
}

} // namespace skins::testing
