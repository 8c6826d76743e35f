#include "ZipExtractor.h"

#include "core/Path.h"
#include "core/Trace.h"

#include <unzip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <utility>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr unsigned kHostUnix = 3;

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) { }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) { }
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~UniqueFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd;
};

struct UnzipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using UnzipFile = std::unique_ptr<void, UnzipCloser>;

// The entry name as folder steps, or nothing when it must not be extracted.
std::vector<std::string> SafeSteps(std::string name)
{
    for (char& c : name) {
        if (c == '\\')
            c = '/';
    }
    bool drive = name.size() >= 2 && name[1] == ':';
    if (name.empty() || name.front() == '/' || drive || name.find('\0') != std::string::npos)
        return {};
    std::vector<std::string> steps;
    size_t begin = 0;
    while (begin <= name.size()) {
        size_t end = name.find('/', begin);
        if (end == std::string::npos)
            end = name.size();
        std::string step = name.substr(begin, end - begin);
        if (step == "..")
            return {};
        if (!step.empty() && step != ".")
            steps.push_back(std::move(step));
        begin = end + 1;
    }
    return steps;
}

bool IsLink(const unz_file_info64& info)
{
    return (info.version >> 8) == kHostUnix && S_ISLNK(static_cast<mode_t>(info.external_fa >> 16));
}

// Opens (creating when missing) one folder below `parent`, refusing links.
UniqueFd EnterFolder(int parent, const std::string& step)
{
    if (::mkdirat(parent, step.c_str(), 0755) != 0 && errno != EEXIST)
        return UniqueFd();
    return UniqueFd(::openat(parent, step.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Writes the current entry beside its final name and moves it into place once complete
// and its checksum is good.
bool WriteCurrentEntry(void* zip, int folder, const std::string& leaf)
{
    static std::atomic<unsigned> s_counter { 0 };
    std::string partial = "." + leaf + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++);
    UniqueFd out(::openat(folder, partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!out || unzOpenCurrentFile(zip) != UNZ_OK) {
        if (out)
            ::unlinkat(folder, partial.c_str(), 0);
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    bool ok = true;
    for (;;) {
        int read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read == 0)
            break;
        if (read < 0 || !WriteAll(out.get(), buffer.data(), static_cast<size_t>(read))) {
            ok = false;
            break;
        }
    }
    ok = unzCloseCurrentFile(zip) == UNZ_OK && ok;
    ok = ok && ::renameat(folder, partial.c_str(), folder, leaf.c_str()) == 0;
    if (!ok)
        ::unlinkat(folder, partial.c_str(), 0);
    return ok;
}

bool ExtractCurrentEntry(void* zip, int root)
{
    unz_file_info64 info {};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    std::string name(info.size_filename, '\0');
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;

    std::vector<std::string> steps = SafeSteps(name);
    if (steps.empty() || IsLink(info)) {
        TRACE_ERR_AT("ExtractZipArchive", "refused entry '%s'\n", name.c_str());
        return false;
    }
    bool isFolder = name.back() == '/' || name.back() == '\\';
    size_t folders = isFolder ? steps.size() : steps.size() - 1;

    UniqueFd folder(::dup(root));
    for (size_t i = 0; i < folders && folder; ++i)
        folder = EnterFolder(folder.get(), steps[i]);
    if (!folder) {
        TRACE_ERR_AT("ExtractZipArchive", "cannot enter the folder of '%s'\n", name.c_str());
        return false;
    }
    return isFolder || WriteCurrentEntry(zip, folder.get(), steps.back());
}

} // namespace

bool ExtractZipArchive(std::wstring_view archivePath)
{
    std::string path = morvel::NativePath(archivePath);
    UnzipFile zip(unzOpen64(path.c_str()));
    unz_global_info64 global {};
    if (!zip || unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) {
        TRACE_ERR_AT("ExtractZipArchive", "cannot open '%s'\n", path.c_str());
        return false;
    }

    size_t separator = path.rfind('/');
    std::string folderPath = separator == std::string::npos ? std::string(".") : path.substr(0, separator + 1);
    UniqueFd root(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root)
        return false;

    ZPOS64_T extracted = 0;
    int status = unzGoToFirstFile(zip.get());
    for (ZPOS64_T entry = 0; entry < global.number_entry && status == UNZ_OK; ++entry) {
        if (ExtractCurrentEntry(zip.get(), root.get()))
            ++extracted;
        status = unzGoToNextFile(zip.get());
    }
    return extracted == global.number_entry;
}
