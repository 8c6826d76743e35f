// The default skins as the program finds them beside itself, for the skins' own tests and for
// the tests of every skinned window.
//
//     ExpectSkinComplete([] { CMyDialog dialog; dialog.Create(IDD_MY_DIALOG); ... });
//
// runs the window's skin loading once against each default skin, with the skin read observer
// watching, and fails on any key the window read but the skin lacks and on any image the skin
// names that does not load.
#pragma once

#include "Win32.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace skins::testing {

// "black", "gray", "white".
const std::vector<std::wstring>& DefaultSkinNames();
// The folder of a default skin beside the program, ending in "/".
CString DefaultSkinFolder(const std::wstring& name);

// Every section of one of the five files, and every key of one section.
std::vector<std::wstring> SectionsOf(const CString& iniPath);
std::vector<std::wstring> KeysOf(const CString& iniPath, const std::wstring& section);
CString ValueOf(const CString& iniPath, const std::wstring& section, const std::wstring& key);

// A 24-bit BMP file's pixels, top row first, as 0xRRGGBB; empty when the file is no such BMP.
struct Picture {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Picture ReadBmp(const CString& path);

// The contrast ratio of two colours (0xRRGGBB) by their relative luminance, 1 to 21.
double ContrastRatio(std::uint32_t a, std::uint32_t b);

// One key read while the skin loads.
struct SkinRead {
    std::wstring file;
    std::wstring section;
    std::wstring key;
    bool found;
};

// Runs loadWindow with each default skin as the theme folder and fails the test on any key of
// the five skin files that was read but missing, and on any image key whose file does not load.
// Returns the reads of the last skin, for further checks.
std::vector<SkinRead> ExpectSkinComplete(const std::function<void()>& loadWindow);

} // namespace skins::testing
