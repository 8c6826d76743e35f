/*
 * Serves registry calls from hive files that are read again for each operation, so changes by
 * other processes show up at once. A handle is only a number that leads to a hive, a path and a
 * write flag in a table. Readers load the file without a lock; each change goes through
 * UpdateUserHive, which holds a file lock from reading to replacing. g_mutex guards the handle
 * table and the machine file's name, and is not held during file access.
 */
#include "core/Registry.h"

#include "core/FileSystem.h"
#include "core/LastError.h"
#include "core/Path.h"
#include "core/RegistryHive.h"
#include "core/Utf.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace morvel {

namespace {

enum class Hive { User, Machine };

// What a handle stands for: a path, not a loaded node. The key can therefore vanish from the file
// while its handle stays open, which RegQueryValueExW reports as ERROR_KEY_DELETED.
struct OpenKey {
    Hive hive;
    std::wstring path;
    bool writable;
};

// One of these bits is enough to make a handle writable. KEY_WRITE (0x20006) has 0x2 and 0x4 and
// counts; KEY_READ (0x20019) shares no bit with the mask and does not.
constexpr REGSAM kWriteAccess = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | 0x10000 /* DELETE */
    | 0x40000 /* WRITE_DAC */ | 0x80000 /* WRITE_OWNER */;

std::mutex g_mutex;
std::map<ULONG_PTR, OpenKey> g_openKeys; // guarded by g_mutex
// Handles stay multiples of 8, so none can equal HKEY_CURRENT_USER (0x80000001) or
// HKEY_LOCAL_MACHINE (0x80000002).
ULONG_PTR g_nextHandle { 0x10000 };
// Unset lets the environment decide; set but empty means no machine keys, even if the variable
// names a file.
std::optional<std::wstring> g_machineFile; // guarded by g_mutex

std::wstring MachineFileLocked()
{
    if (g_machineFile)
        return *g_machineFile;
    const char* named = std::getenv("MORVEL_MACHINE_REGISTRY");
    return named && *named ? FromNativePath(named) : std::wstring();
}

std::wstring FileOf(Hive hive)
{
    if (hive == Hive::User)
        return UserRegistryFile();
    // g_mutex is not recursive, so callers must not hold it here.
    std::lock_guard lock(g_mutex);
    return MachineFileLocked();
}

// A missing file is an empty hive; so is one that cannot be read, which loses no data
// because nothing is written to the machine's file and a user's write fails below instead.
RegistryHive Load(const std::wstring& file)
{
    std::string bytes;
    if (file.empty() || !ReadWholeFile(file, bytes))
        return {};
    return RegistryHive::Parse(bytes);
}

// Serialises writers of the user's file across threads and processes: the file is read,
// changed and replaced under an exclusive lock on a file beside it.
class HiveWriteLock {
public:
    explicit HiveWriteLock(const std::wstring& file)
    {
        std::string native = NativePath(file);
        std::error_code ignored;
        // A failure here needs no handling of its own: the open below then fails and held()
        // answers false.
        std::filesystem::create_directories(std::filesystem::path(native).parent_path(), ignored);
        // An flock belongs to the open file, not the process, so two threads that each open this
        // file exclude each other as well. Closing the descriptor releases the lock.
        m_fd = open((native + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~HiveWriteLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    HiveWriteLock(const HiveWriteLock&) = delete;
    HiveWriteLock& operator=(const HiveWriteLock&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd { -1 };
};

// Loads the user's file, lets `change` edit it and writes it back when it changed.
template <typename Change>
LSTATUS UpdateUserHive(Change change)
{
    std::wstring file = UserRegistryFile();
    if (file.empty())
        return ERROR_PATH_NOT_FOUND;
    HiveWriteLock lock(file);
    if (!lock.held())
        return ERROR_ACCESS_DENIED;
    std::string before;
    bool existed = ReadWholeFile(file, before);
    // Only a missing file may start as an empty hive. Going on after another read error would
    // replace all the user's keys with this one change.
    if (!existed && GetLastError() != ERROR_FILE_NOT_FOUND && GetLastError() != ERROR_PATH_NOT_FOUND)
        return static_cast<LSTATUS>(GetLastError());
    RegistryHive hive = RegistryHive::Parse(before);
    change(hive);
    std::string after = hive.Serialize();
    if (existed && after == before)
        return ERROR_SUCCESS;
    return ReplaceFileContents(file, after, 0600) ? ERROR_SUCCESS : static_cast<LSTATUS>(GetLastError());
}

// Returns a copy, so callers can go on without g_mutex even if another thread closes the key
// meanwhile. The two roots are not in the table; the user's root is writable without being opened.
std::optional<OpenKey> Resolve(HKEY key)
{
    auto value = reinterpret_cast<ULONG_PTR>(key);
    if (key == HKEY_CURRENT_USER)
        return OpenKey { Hive::User, {}, true };
    if (key == HKEY_LOCAL_MACHINE)
        return OpenKey { Hive::Machine, {}, false };
    std::lock_guard lock(g_mutex);
    auto it = g_openKeys.find(value);
    if (it == g_openKeys.end())
        return std::nullopt;
    return it->second;
}

// An empty side adds no backslash: parent "A" with child "B" gives "A\B", while an empty parent
// gives "B".
std::wstring Join(const std::wstring& parent, LPCWSTR subKey)
{
    std::wstring child = RegistryHive::NormalizePath(subKey ? subKey : L"");
    if (parent.empty() || child.empty())
        return parent + child;
    return parent + L'\\' + child;
}

HKEY NewHandle(OpenKey key)
{
    std::lock_guard lock(g_mutex);
    ULONG_PTR value = g_nextHandle;
    g_nextHandle += 8;
    g_openKeys.emplace(value, std::move(key));
    return reinterpret_cast<HKEY>(value);
}

bool HasControlCharacters(std::wstring_view text)
{
    for (wchar_t c : text) {
        if (c < 0x20)
            return true;
    }
    return false;
}

} // namespace

// A relative $XDG_CONFIG_HOME is ignored in favour of $HOME/.config. The empty result makes reads
// see an empty hive and writes fail with ERROR_PATH_NOT_FOUND.
std::wstring UserRegistryFile()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::wstring folder;
    if (config && config[0] == '/') {
        folder = FromNativePath(config);
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/')
            return {};
        folder = JoinPath(FromNativePath(home), L".config");
    }
    return JoinPath(JoinPath(folder, L"MORVEL"), L"registry.reg");
}

// Handles already open on machine keys follow the new file too, since the name is looked up at
// each operation.
void SetMachineRegistryFile(std::wstring path)
{
    std::lock_guard lock(g_mutex);
    g_machineFile = std::move(path);
}

} // namespace morvel

using namespace morvel;

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access, LPSECURITY_ATTRIBUTES, PHKEY result,
    LPDWORD disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    auto parent = Resolve(key);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    std::wstring path = Join(parent->path, subKey);
    if (HasControlCharacters(path))
        return ERROR_INVALID_NAME;
    bool writable = (access & kWriteAccess) != 0;
    bool existed = Load(FileOf(parent->hive)).HasKey(path);
    // Creating a missing machine key would be a write, so even a read-only request for one is
    // denied.
    if (parent->hive == Hive::Machine) {
        if (writable || !existed)
            return ERROR_ACCESS_DENIED;
    } else if (!existed) {
        LSTATUS status = UpdateUserHive([&](RegistryHive& hive) { hive.AddKey(path); });
        if (status != ERROR_SUCCESS)
            return status;
    }
    if (disposition)
        *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = NewHandle({ parent->hive, path, writable });
    return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    auto parent = Resolve(key);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    std::wstring path = Join(parent->path, subKey);
    bool writable = (access & kWriteAccess) != 0;
    // Existence is tested before access: a missing machine key opened for writing gives
    // ERROR_FILE_NOT_FOUND, where RegCreateKeyExW gives ERROR_ACCESS_DENIED.
    if (!Load(FileOf(parent->hive)).HasKey(path))
        return ERROR_FILE_NOT_FOUND;
    if (parent->hive == Hive::Machine && writable)
        return ERROR_ACCESS_DENIED;
    *result = NewHandle({ parent->hive, path, writable });
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    auto open = Resolve(key);
    if (!open)
        return ERROR_INVALID_HANDLE;
    RegistryHive hive = Load(FileOf(open->hive));
    if (!hive.HasKey(open->path))
        return ERROR_KEY_DELETED;
    const RegistryValue* value = hive.FindValue(open->path, valueName ? valueName : L"");
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    // Set before the size checks, so a caller learns the type even from a size query or
    // ERROR_MORE_DATA.
    if (type)
        *type = value->type;
    const bool isText = value->type == REG_SZ;
    // In bytes, not characters: with a 4-byte wchar_t, "abc" needs (3 + 1) * 4 = 16.
    const DWORD needed = isText ? static_cast<DWORD>((value->text.size() + 1) * sizeof(wchar_t)) : sizeof(DWORD);
    if (!size)
        return ERROR_SUCCESS;
    if (!data) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (isText)
        std::memcpy(data, value->text.c_str(), needed);
    else
        std::memcpy(data, &value->number, needed);
    *size = needed;
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    auto open = Resolve(key);
    if (!open)
        return ERROR_INVALID_HANDLE;
    if (open->hive == Hive::Machine || !open->writable)
        return ERROR_ACCESS_DENIED;
    RegistryValue value;
    if (type == REG_DWORD) {
        if (!data || size != sizeof(DWORD))
            return ERROR_INVALID_PARAMETER;
        value = { REG_DWORD, {}, 0 };
        std::memcpy(&value.number, data, sizeof(DWORD));
    } else if (type == REG_SZ) {
        if (!data && size)
            return ERROR_INVALID_PARAMETER;
        // Bytes that do not fill a whole character are dropped: 18 bytes give four 4-byte
        // characters.
        std::wstring text(size / sizeof(wchar_t), L'\0');
        if (!text.empty())
            std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
        // Cuts at the first NUL, so a terminator counted in `size` is not stored. Data without one
        // is kept whole, because c_str() supplies the end.
        text.resize(std::wcslen(text.c_str()));
        value = { REG_SZ, std::move(text), 0 };
    } else {
        return ERROR_NOT_SUPPORTED;
    }
    std::wstring name = valueName ? valueName : L"";
    if (HasControlCharacters(name))
        return ERROR_INVALID_NAME;
    // Moving the value is sound because UpdateUserHive calls the change at most once.
    return UpdateUserHive([&](RegistryHive& hive) { hive.SetValue(open->path, name, std::move(value)); });
}

LSTATUS RegCloseKey(HKEY key)
{
    // The roots have no table entry, so closing them succeeds and they stay usable. Closing
    // another handle twice gives ERROR_INVALID_HANDLE.
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE)
        return ERROR_SUCCESS;
    std::lock_guard lock(g_mutex);
    return g_openKeys.erase(reinterpret_cast<ULONG_PTR>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
