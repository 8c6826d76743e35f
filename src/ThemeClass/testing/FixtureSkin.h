// Fixtures of skin tests: the user data folder moved into a scratch folder, a fixture skin
// written into one with the theme folder pointing at it, image files, and a recorder of the
// skin readers. For the skin framework's tests and the skinned windows built on it.
#pragma once

#include "Afx.h"
#include "testing/ScratchFolder.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace skin::testing {

using morvel::testing::ScratchFolder;

// Sets an environment variable for the object's lifetime (unset: std::nullopt).
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

// The user data folder inside a temporary folder ($XDG_CONFIG_HOME/MORVEL/, not created).
class ScopedUserData {
public:
    ScopedUserData();
    CString Folder() const;                       // ".../MORVEL/"
    // Writes "info.ini" of the user data folder, creating the folder.
    void WriteSetting(const CString& section, const CString& key, const CString& value) const;

private:
    ScratchFolder m_root;
    ScopedEnv m_config;
};

// A 24-bit BMP file whose pixel (x, y) is `pixel(x, y)`, and the same written to `path`.
std::string BmpBytes(int width, int height, const std::function<COLORREF(int x, int y)>& pixel);
bool WriteBmp(const std::filesystem::path& path, int width, int height, const std::function<COLORREF(int x, int y)>& pixel);

// A skin in a temporary folder; the theme folder points at it while the object lives.
class FixtureSkin {
public:
    FixtureSkin();
    ~FixtureSkin();
    FixtureSkin(const FixtureSkin&) = delete;
    FixtureSkin& operator=(const FixtureSkin&) = delete;

    // Keys of the five files, written as the skin writes them.
    FixtureSkin& Text(const CString& section, const CString& key, const CString& text);
    FixtureSkin& Color(const CString& section, const CString& key, int red, int green, int blue);
    FixtureSkin& Image(const CString& section, const CString& key, const CString& name);
    FixtureSkin& Pos(const CString& section, const CString& key, int left, int top, int right, int bottom);
    FixtureSkin& Value(const CString& section, const CString& key, int value);
    // Any text under a key of any file of the skin, for values a skin may hold by mistake.
    FixtureSkin& Raw(const CString& file, const CString& section, const CString& key, const CString& text);

    // Image files in the skin folder; each returns the file's absolute path.
    CString SolidBmp(const CString& name, int width, int height, COLORREF color) const;
    // `blocks.size()` blocks of blockWidth x height side by side, one colour each.
    CString StripBmp(const CString& name, int blockWidth, int height, const std::vector<COLORREF>& blocks) const;

    CString Folder() const { return m_folder.Folder(); }

private:
    ScratchFolder m_folder;
    CString m_previousTheme;
};

// Every read of the skin and settings readers while the object lives.
class SkinReadRecorder {
public:
    struct Read {
        std::wstring file; // the file's name, without its folder
        std::wstring section;
        std::wstring key;
        bool found { false };
        bool operator==(const Read&) const = default;
    };

    SkinReadRecorder();
    ~SkinReadRecorder();
    SkinReadRecorder(const SkinReadRecorder&) = delete;
    SkinReadRecorder& operator=(const SkinReadRecorder&) = delete;

    const std::vector<Read>& reads() const { return m_reads; }
    // The keys read from one file, in order.
    std::vector<std::wstring> KeysOf(const std::wstring& file) const;
    void Clear() { m_reads.clear(); }

private:
    std::vector<Read> m_reads;
};

} // namespace skin::testing
