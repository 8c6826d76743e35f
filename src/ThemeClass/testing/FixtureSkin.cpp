/*
 * Builds the on-disk and process-wide state that skin tests run against, and undoes the
 * process-wide part when the objects go out of scope. Environment variable, theme path and read
 * observer are each set in a constructor and put back or emptied in the destructor, so tests
 * depend on scope order. Skin keys go through one writer into ini files of a scratch folder, while
 * images are encoded in memory first and then written beside them.
 */
#include "FixtureSkin.h"

#include "SkinReadObserver.h"
#include "ThemePath.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace skin::testing {

namespace fs = std::filesystem;

namespace {

void PutLE(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name)
{
    // The old value is copied into a string because the pointer from getenv may go stale once
    // setenv runs. A variable that was set but empty comes back as empty, not as unset.
    if (const char* previous = std::getenv(name))
        m_previous = previous;
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_previous)
        setenv(m_name.c_str(), m_previous->c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

// Relies on the declaration order in the class: m_root exists before its path is used here, and
// the variable is restored before the folder object is destroyed.
ScopedUserData::ScopedUserData() : m_config("XDG_CONFIG_HOME", m_root.Path().string()) { }

CString ScopedUserData::Folder() const { return m_root.Folder() + L"MORVEL/"; }

void ScopedUserData::WriteSetting(const CString& section, const CString& key, const CString& value) const
{
    // The profile writer creates a missing file but not a missing folder, so the folder is made
    // first; repeating the call is harmless.
    fs::create_directories(m_root.Path() / "MORVEL");
    ASSERT_TRUE(WritePrivateProfileStringW(section, key, value, Folder() + L"info.ini"));
}

std::string BmpBytes(int width, int height, const std::function<COLORREF(int x, int y)>& pixel)
{
    // Rows of a BMP are padded to a multiple of 4 bytes: a width of 3 needs 9 bytes and takes 12,
    // so a 3 x 2 image is 54 + 24 = 78 bytes long.
    const int rowBytes = (width * 3 + 3) & ~3;
    std::string bytes;
    bytes += "BM";
    PutLE(bytes, static_cast<uint32_t>(54 + rowBytes * height), 4);
    PutLE(bytes, 0, 4);
    PutLE(bytes, 54, 4);
    PutLE(bytes, 40, 4);
    PutLE(bytes, static_cast<uint32_t>(width), 4);
    PutLE(bytes, static_cast<uint32_t>(height), 4);
    PutLE(bytes, 1, 2);
    PutLE(bytes, 24, 2);
    PutLE(bytes, 0, 4);
    PutLE(bytes, static_cast<uint32_t>(rowBytes * height), 4);
    PutLE(bytes, 2835, 4);
    PutLE(bytes, 2835, 4);
    PutLE(bytes, 0, 4);
    PutLE(bytes, 0, 4);
    // A positive height in the header means the bottom row is stored first, so y counts down while
    // the callback still sees y = 0 as the top.
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            row.push_back(static_cast<char>(GetBValue(c)));
            row.push_back(static_cast<char>(GetGValue(c)));
            row.push_back(static_cast<char>(GetRValue(c)));
        }
        row.resize(static_cast<size_t>(rowBytes), '\0');
        bytes += row;
    }
    return bytes;
}

bool WriteBmp(const fs::path& path, int width, int height, const std::function<COLORREF(int x, int y)>& pixel)
{
    const std::string bytes = BmpBytes(width, height, pixel);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The old theme path is saved in the initializer, before the body replaces it.
FixtureSkin::FixtureSkin() : m_previousTheme(g_strThemePath)
{
    gf_SetThemePath(m_folder.Folder());
}

FixtureSkin::~FixtureSkin()
{
    g_strThemePath = m_previousTheme;
}

FixtureSkin& FixtureSkin::Raw(const CString& file, const CString& section, const CString& key, const CString& text)
{
    // A failed write is reported with the file name but does not stop the test or the chain of
    // calls. Writing the same key again replaces its value.
    EXPECT_TRUE(WritePrivateProfileStringW(section, key, text, Folder() + file)) << file.ToUtf8();
    return *this;
}

FixtureSkin& FixtureSkin::Text(const CString& section, const CString& key, const CString& text)
{
    return Raw(L"ConfigText.ini", section, key, text);
}

FixtureSkin& FixtureSkin::Color(const CString& section, const CString& key, int red, int green, int blue)
{
    CString text;
    text.Format(L"%d,%d,%d", red, green, blue);
    return Raw(L"ConfigColor.ini", section, key, text);
}

FixtureSkin& FixtureSkin::Image(const CString& section, const CString& key, const CString& name)
{
    return Raw(L"ConfigImage.ini", section, key, name);
}

FixtureSkin& FixtureSkin::Pos(const CString& section, const CString& key, int left, int top, int right, int bottom)
{
    CString text;
    text.Format(L"%d,%d,%d,%d", left, top, right, bottom);
    return Raw(L"ConfigPos.ini", section, key, text);
}

FixtureSkin& FixtureSkin::Value(const CString& section, const CString& key, int value)
{
    CString text;
    text.Format(L"%d", value);
    return Raw(L"ConfigValue.ini", section, key, text);
}

CString FixtureSkin::SolidBmp(const CString& name, int width, int height, COLORREF color) const
{
    EXPECT_TRUE(WriteBmp(m_folder.Path() / name.ToUtf8(), width, height, [color](int, int) { return color; }));
    return Folder() + name;
}

CString FixtureSkin::StripBmp(const CString& name, int blockWidth, int height, const std::vector<COLORREF>& blocks) const
{
    const int width = blockWidth * static_cast<int>(blocks.size());
    // Integer division picks the block: with blockWidth 4 and three blocks the width is 12, and x
    // = 7 gives block 1. x stays below the width, so the index stays in range.
    EXPECT_TRUE(WriteBmp(m_folder.Path() / name.ToUtf8(), width, height, [&](int x, int) { return blocks[static_cast<size_t>(x / blockWidth)]; }));
    return Folder() + name;
}

SkinReadRecorder::SkinReadRecorder()
{
    // The observer captures this, so the recorder must stay at one address and the destructor must
    // take the observer away before m_reads is gone.
    SetSkinReadObserver([this](const CString& file, const CString& section, const CString& key, bool found) {
        std::wstring name = file.str();
        // Cuts after the last separator of either kind; a name without one is kept whole.
        if (const size_t cut = name.find_last_of(L"\\/"); cut != std::wstring::npos)
            name.erase(0, cut + 1);
        m_reads.push_back({ name, section.str(), key.str(), found });
    });
}

SkinReadRecorder::~SkinReadRecorder()
{
    SetSkinReadObserver({});
}

std::vector<std::wstring> SkinReadRecorder::KeysOf(const std::wstring& file) const
{
    std::vector<std::wstring> keys;
    for (const Read& read : m_reads) {
        // The match is exact, including case, and a key read twice is listed twice.
        if (read.file == file)
            keys.push_back(read.key);
    }
    return keys;
}

} // namespace skin::testing
