/*
 * Writes the same bytes as each of the five skin files, makes their folder the theme folder and
 * passes the listed keys to the five typed readers. Sections and keys are listed from
 * ConfigPos.ini alone, which is enough because the files are identical. The rectangle and number
 * read are then decoded against ordinary and extreme sizes. The theme folder is a global that is
 * replaced during the run and put back at the end, so calls must not overlap.
 */
#include "SkinIniDriver.h"

#include "SkinPosition.h"
#include "ThemeDialog.h"
#include "ThemePath.h"

#include <climits>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kFiles[] = { L"ConfigText.ini", L"ConfigColor.ini", L"ConfigImage.ini", L"ConfigPos.ini", L"ConfigValue.ini" };
// Enough for any list a skin holds; bounded so that one input stays quick.
constexpr DWORD kListBuffer = 1 << 16;
constexpr size_t kMostSections = 64;
constexpr size_t kMostKeys = 256;

// Splits a list of null-terminated names, stopping at `length`, at an empty name or at `most`
// names. "A", null, "BC", null with length 5 gives A at 0 and BC at 2, and ends at 5.
std::vector<CString> SplitList(const std::vector<wchar_t>& buffer, DWORD length, size_t most)
{
    std::vector<CString> names;
    for (DWORD at = 0; at < length && names.size() < most;) {
        const CString name(buffer.data() + at);
        if (name.IsEmpty())
            break;
        names.push_back(name);
        at += static_cast<DWORD>(name.GetLength()) + 1;
    }
    return names;
}

} // namespace

int DriveSkinReaders(const uint8_t* data, size_t size, const CString& folder)
{
    for (const wchar_t* file : kFiles) {
        std::ofstream out(morvel::NativePath((folder + file).view()), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const CString previous = g_strThemePath;
    g_strThemePath = folder;

    int keysRead = 0;
    std::vector<wchar_t> buffer(kListBuffer);
    const CString posFile = folder + L"ConfigPos.ini";
    const DWORD sectionsLength = GetPrivateProfileStringW(nullptr, nullptr, L"", buffer.data(), kListBuffer, posFile);
    for (const CString& section : SplitList(buffer, sectionsLength, kMostSections)) {
        // The section names are already copied out of the buffer, so it can be reused for the
        // keys.
        const DWORD keysLength = GetPrivateProfileStringW(section, nullptr, L"", buffer.data(), kListBuffer, posFile);
        for (const CString& key : SplitList(buffer, keysLength, kMostKeys)) {
            CString text;
            COLORREF color = 0;
            CString image;
            CRect rect;
            int value = 0;
            CThemeDialog::GetConfigText(section, key, &text);
            CThemeDialog::GetConfigColor(section, key, &color);
            CThemeDialog::GetConfigImage(section, key, &image);
            CThemeDialog::GetConfigPos(section, key, &rect);
            CThemeDialog::GetConfigValue(section, key, &value);
            for (int extent : { 0, 1, 800, 1366, -5, INT_MAX, INT_MIN }) {
                const CRect decoded = gf_DecodePosRect(rect.left, rect.top, rect.right, rect.bottom, CRect(0, 0, extent, extent));
                // The volatile target keeps the decoding from being optimised away, and the 64-bit
                // sum cannot overflow.
                volatile int64_t sink = int64_t(decoded.left) + decoded.bottom + gf_DecodePosValue(value, extent);
                (void)sink;
            }
            CThemeDialog::IsFixedPos(rect.left, rect.top, rect.right, rect.bottom);
            ++keysRead;
        }
    }
    g_strThemePath = previous;
    return keysRead;
}
