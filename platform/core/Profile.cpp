#include "core/Profile.h"

#include "core/FileSystem.h"
#include "core/IniFile.h"
#include "core/LastError.h"
#include "core/Path.h"
#include "core/TextFile.h"

#include <cerrno>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>

namespace morvel {

namespace {

// Skin appliers read dozens of keys per control, so parsed files are kept and reused while
// the file on disk is unchanged (same inode, size and modification time).
struct FileStamp {
    dev_t device { 0 };
    ino_t inode { 0 };
    off_t size { 0 };
    timespec modified {};

    bool operator==(const FileStamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec
            && modified.tv_nsec == o.modified.tv_nsec;
    }
};

struct CachedFile {
    FileStamp stamp;
    IniFile ini;
    TextEncoding encoding { TextEncoding::Utf8 };
};

constexpr size_t kCacheLimit = 64;

std::mutex g_mutex; // guards the cache and serialises writers of this process
std::unordered_map<std::string, std::shared_ptr<const CachedFile>> g_cache;

bool Stamp(const std::string& native, FileStamp& stamp)
{
    struct stat st {};
    if (stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stamp = { st.st_dev, st.st_ino, st.st_size, st.st_mtim };
    return true;
}

// The parsed file, or null when it does not exist or cannot be read. Call with g_mutex held.
std::shared_ptr<const CachedFile> LoadLocked(const std::wstring& path)
{
    std::string native = NativePath(path);
    FileStamp stamp;
    if (!Stamp(native, stamp)) {
        g_cache.erase(native);
        return nullptr;
    }
    auto it = g_cache.find(native);
    if (it != g_cache.end() && it->second->stamp == stamp)
        return it->second;
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return nullptr;
    DecodedText decoded = DecodeTextFile(bytes);
    auto file = std::make_shared<CachedFile>(CachedFile { stamp, IniFile(decoded.text), decoded.encoding });
    if (g_cache.size() >= kCacheLimit)
        g_cache.clear();
    g_cache[native] = file;
    return file;
}

// The file's entries and encoding for a change; an empty UTF-8 file when it does not exist.
// False, with the last error, when it exists but cannot be read. Call with g_mutex held.
bool LoadForChangeLocked(const std::wstring& path, IniFile& ini, TextEncoding& encoding)
{
    std::shared_ptr<const CachedFile> cached = LoadLocked(path);
    if (!cached) {
        struct stat st {};
        if (stat(NativePath(path).c_str(), &st) == 0)
            return FailWith(S_ISDIR(st.st_mode) ? ERROR_ACCESS_DENIED : GetLastError());
        return true;
    }
    ini = cached->ini;
    encoding = cached->encoding;
    return true;
}

// Replaces the file with the changed entries (readable by its owner only when asked) and keeps
// them cached. Call with g_mutex held.
BOOL StoreLocked(const std::wstring& path, IniFile ini, TextEncoding encoding, bool ownerOnly)
{
    const std::string bytes = EncodeTextFile(ini.text(), encoding);
    if (!(ownerOnly ? ReplaceOwnerOnlyFile(path, bytes) : ReplaceFileContents(path, bytes)))
        return FALSE;
    const std::string native = NativePath(path);
    FileStamp stamp;
    if (Stamp(native, stamp))
        g_cache[native] = std::make_shared<CachedFile>(CachedFile { stamp, std::move(ini), encoding });
    return TRUE;
}

DWORD CopyValue(std::wstring_view value, LPWSTR buffer, DWORD size)
{
    size_t n = std::min(value.size(), static_cast<size_t>(size - 1));
    std::wmemcpy(buffer, value.data(), n);
    buffer[n] = L'\0';
    return static_cast<DWORD>(n);
}

// Names one after another, each NUL-terminated, then one more NUL.
DWORD CopyList(const std::vector<std::wstring>& names, LPWSTR buffer, DWORD size)
{
    if (size < 2) {
        buffer[0] = L'\0';
        return 0;
    }
    size_t at = 0;
    for (const std::wstring& name : names) {
        if (at + name.size() + 1 > size - 1) {
            // Out of room: the cut name ends the list, which fills the buffer.
            size_t room = at < size - 2 ? size - 2 - at : 0;
            std::wmemcpy(buffer + at, name.data(), room);
            buffer[size - 2] = L'\0';
            buffer[size - 1] = L'\0';
            return size - 2;
        }
        std::wmemcpy(buffer + at, name.data(), name.size());
        at += name.size();
        buffer[at++] = L'\0';
    }
    buffer[at] = L'\0';
    return static_cast<DWORD>(at == 0 ? 0 : at);
}

bool HasLineBreak(LPCWSTR text)
{
    return text && std::wcspbrk(text, L"\r\n");
}

} // namespace

} // namespace morvel

using namespace morvel;

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size, LPCWSTR file)
{
    if (!buffer || size == 0)
        return 0;
    if (!file) {
        buffer[0] = L'\0';
        return 0;
    }
    std::shared_ptr<const CachedFile> cached;
    {
        std::lock_guard lock(g_mutex);
        cached = LoadLocked(file);
    }
    if (!section)
        return CopyList(cached ? cached->ini.sectionNames() : std::vector<std::wstring>(), buffer, size);
    if (!key)
        return CopyList(cached ? cached->ini.keyNames(section) : std::vector<std::wstring>(), buffer, size);
    if (cached) {
        if (auto value = cached->ini.value(section, key))
            return CopyValue(*value, buffer, size);
    }
    // The default loses its trailing blanks.
    std::wstring_view fallback = defaultValue ? defaultValue : L"";
    while (!fallback.empty() && fallback.back() == L' ')
        fallback.remove_suffix(1);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return CopyValue(fallback, buffer, size);
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR file)
{
    wchar_t buffer[64];
    if (!section || !key || GetPrivateProfileStringW(section, key, L"", buffer, 64, file) == 0)
        return static_cast<UINT>(defaultValue);
    // Leading blanks, a sign, then decimal digits or "0x" and hex digits; text after them is
    // ignored and no digits at all read as 0.
    const wchar_t* p = buffer;
    while (std::iswspace(static_cast<wint_t>(*p)))
        ++p;
    bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        ++p;
    int base = 10;
    if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X')) {
        base = 16;
        p += 2;
    }
    uint32_t value = 0;
    for (;; ++p) {
        int digit = *p >= L'0' && *p <= L'9' ? *p - L'0'
            : base == 16 && *p >= L'a' && *p <= L'f' ? *p - L'a' + 10
            : base == 16 && *p >= L'A' && *p <= L'F' ? *p - L'A' + 10
            : -1;
        if (digit < 0)
            break;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    }
    return negative ? 0u - value : value;
}

BOOL morvel::WritePrivateProfileEntries(LPCWSTR file, std::span<const ProfileEntry> entries)
{
    if (!file)
        return FailWith(ERROR_INVALID_PARAMETER);
    for (const ProfileEntry& entry : entries) {
        if (entry.section.empty() || HasLineBreak(entry.section.c_str()) || HasLineBreak(entry.key.c_str()) || HasLineBreak(entry.value.c_str()))
            return FailWith(ERROR_INVALID_PARAMETER);
    }
    std::lock_guard lock(g_mutex);
    IniFile ini;
    TextEncoding encoding = TextEncoding::Utf8;
    if (!LoadForChangeLocked(file, ini, encoding))
        return FALSE;
    for (const ProfileEntry& entry : entries)
        ini.setValue(entry.section, entry.key, entry.value);
    return StoreLocked(file, std::move(ini), encoding, true);
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file)
{
    if (!file || !section)
        return FailWith(ERROR_INVALID_PARAMETER);
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        return FailWith(ERROR_INVALID_PARAMETER);

    std::lock_guard lock(g_mutex);
    IniFile ini;
    TextEncoding encoding = TextEncoding::Utf8;
    if (!LoadForChangeLocked(file, ini, encoding))
        return FALSE;

    bool changed = true;
    if (!key)
        changed = ini.removeSection(section);
    else if (!value)
        changed = ini.removeKey(section, key);
    else
        ini.setValue(section, key, value);
    // Deleting what is not there succeeds without touching (or creating) the file.
    if (!changed)
        return TRUE;

    return StoreLocked(file, std::move(ini), encoding, false);
}
