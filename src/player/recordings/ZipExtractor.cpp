/*
 * Unpacks a zip archive into the folder that holds it, within a byte allowance worked out
 * beforehand. ExtractZipArchive first compares the sizes the archive declares with that allowance,
 * then has an Extraction write the entries under temporary names. If the real data passes the
 * allowance, Discard removes what was written; otherwise Commit renames the files into place.
 * Paths are walked one step at a time from an open root descriptor, so an entry lands below that
 * root.
 */
#include "ZipExtractor.h"

#include "core/Path.h"
#include "core/Trace.h"

#include <unzip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr unsigned kHostUnix = 3;

// Sole owner of a descriptor, closed on destruction; -1 stands for none.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) { }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) { }
    // Swapping hands the old descriptor to the other object, which closes it when it is destroyed.
    // For a temporary that is the end of the statement.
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
    // Backslashes become slashes first, so that "a\..\b" is split into steps and its ".." is seen.
    for (char& c : name) {
        if (c == '\\')
            c = '/';
    }
    bool drive = name.size() >= 2 && name[1] == ':';
    // A name with an embedded zero is refused because the system calls would read it only up to
    // that zero, and so use another name than the one checked here.
    if (name.empty() || name.front() == '/' || drive || name.find('\0') != std::string::npos)
        return {};
    std::vector<std::string> steps;
    size_t begin = 0;
    // Runs once more when begin equals the size, which covers the empty step after a trailing
    // slash. "./a//b/" gives "a" and "b"; a name such as "./" leaves no steps and is refused by
    // the caller.
    while (begin <= name.size()) {
        size_t end = name.find('/', begin);
        if (end == std::string::npos)
            end = name.size();
        std::string step = name.substr(begin, end - begin);
        // One ".." refuses the whole name, even where it would stay inside, as in "a/../b".
        if (step == "..")
            return {};
        if (!step.empty() && step != ".")
            steps.push_back(std::move(step));
        begin = end + 1;
    }
    return steps;
}

// The high byte of the version field names the host system, and Unix hosts keep the file mode in
// the upper 16 bits of the external attributes. The mode is read only for them, since those bits
// need not hold one elsewhere.
bool IsLink(const unz_file_info64& info)
{
    return (info.version >> 8) == kHostUnix && S_ISLNK(static_cast<mode_t>(info.external_fa >> 16));
}

// write may take less than it was given, so this loops over the remainder and retries after a
// signal. A result of zero counts as failure, which keeps the loop from spinning.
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

uint64_t SaturatingProduct(uint64_t a, uint64_t b)
{
    return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

// The bytes an archive of `archiveBytes` may unpack to in the folder `root`.
uint64_t Allowance(const ZipLimits& limits, uint64_t archiveBytes, int root)
{
    // With a ratio of 10, a floor of 500 and a total limit of 2000, an archive of 20 bytes may
    // unpack to 500, one of 100 to 1000 and one of 300 to 2000.
    uint64_t allowance = std::min(limits.maxTotalBytes, std::max(limits.ratioFloorBytes, SaturatingProduct(archiveBytes, limits.maxRatio)));
    struct statvfs disk {};
    if (::fstatvfs(root, &disk) == 0) {
        const uint64_t free = SaturatingProduct(disk.f_bavail, disk.f_frsize);
        // Compared before subtracting, because the difference is unsigned: less free space than
        // the reserve gives an allowance of zero, not a huge number.
        allowance = std::min(allowance, free > limits.freeSpaceReserve ? free - limits.freeSpaceReserve : 0);
    }
    return allowance;
}

// The sizes the archive's directory declares, added up without overflow.
uint64_t DeclaredBytes(void* zip, uint64_t entries)
{
    // Moves the archive's current entry, so the caller must go back to the first one before
    // extracting.
    uint64_t total = 0;
    int status = unzGoToFirstFile(zip);
    for (uint64_t entry = 0; entry < entries && status == UNZ_OK; ++entry) {
        unz_file_info64 info {};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK)
            total = info.uncompressed_size > UINT64_MAX - total ? UINT64_MAX : total + info.uncompressed_size;
        status = unzGoToNextFile(zip);
    }
    return total;
}

using Steps = std::vector<std::string>;

// One archive's entries written beside their names below `root`, then moved into place, or
// removed with the folders made for them.
class Extraction {
public:
    Extraction(void* zip, int root, uint64_t allowance) : m_zip(zip), m_root(root), m_allowance(allowance) { }

    // Writes the current entry beside its name; false when it cannot be (a refused name, a
    // damaged entry, or the limits reached).
    bool StageCurrentEntry();
    bool OverLimit() const { return m_overLimit; }
    // Moves every written entry into place; the count of entries that could not be moved.
    size_t Commit();
    // Removes every written entry and every folder made for them.
    void Discard();

private:
    // An entry fully written under its temporary name. The folder is kept as steps and reopened
    // when needed, so no descriptor stays open per entry.
    struct Staged {
        Steps folder;
        std::string partial;
        std::string leaf;
    };

    // The folder of those steps below the root, made when `create` and missing; links refused.
    UniqueFd OpenFolder(const Steps& steps, size_t count, bool create);
    bool WriteCurrentEntry(int folder, const std::string& partial);

    // The archive and the root descriptor are borrowed; both must outlive this object.
    void* m_zip;
    int m_root;
    uint64_t m_allowance;
    // Never exceeds m_allowance, so the difference of the two cannot wrap. Bytes of an entry that
    // later fails stay counted.
    uint64_t m_written { 0 };
    bool m_overLimit { false };
    std::vector<Staged> m_staged;
    // In the order of creation, and only folders that mkdirat really made; those that were there
    // before are not listed, so Discard leaves them alone.
    std::vector<Steps> m_madeFolders;
};

UniqueFd Extraction::OpenFolder(const Steps& steps, size_t count, bool create)
{
    // A duplicate, because the walk closes each descriptor it leaves and the root must stay open
    // for its owner. A count of zero returns this duplicate itself.
    UniqueFd folder(::dup(m_root));
    for (size_t i = 0; i < count && folder; ++i) {
        const std::string& step = steps[i];
        if (create) {
            // Making step 1 of "a/b/c" records "a/b". An existing name is accepted here, and the
            // open below then fails if it is no folder or is a link.
            if (::mkdirat(folder.get(), step.c_str(), 0755) == 0)
                m_madeFolders.emplace_back(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            else if (errno != EEXIST)
                return UniqueFd();
        }
        // The parent is still open while openat uses it and is closed after the assignment.
        folder = UniqueFd(::openat(folder.get(), step.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return folder;
}

bool Extraction::WriteCurrentEntry(int folder, const std::string& partial)
{
    // O_EXCL makes this fail if the temporary name exists already, so no existing file is opened
    // or shortened.
    UniqueFd out(::openat(folder, partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!out || unzOpenCurrentFile(m_zip) != UNZ_OK) {
        if (out)
            ::unlinkat(folder, partial.c_str(), 0);
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    bool ok = true;
    for (;;) {
        int read = unzReadCurrentFile(m_zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read == 0)
            break;
        // Tested before writing, so the file never grows past the allowance: with 100 allowed and
        // 90 written, a block of 10 passes and one of 11 stops the extraction.
        if (read > 0 && static_cast<uint64_t>(read) > m_allowance - m_written) {
            m_overLimit = true;
            ok = false;
            break;
        }
        if (read < 0 || !WriteAll(out.get(), buffer.data(), static_cast<size_t>(read))) {
            ok = false;
            break;
        }
        m_written += static_cast<uint64_t>(read);
    }
    // The checksum is checked only when the whole entry was read.
    ok = unzCloseCurrentFile(m_zip) == UNZ_OK && ok;
    if (!ok)
        ::unlinkat(folder, partial.c_str(), 0);
    return ok;
}

bool Extraction::StageCurrentEntry()
{
    unz_file_info64 info {};
    // Asked twice: the first call gives the length of the name, the second fills a string of that
    // size.
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    std::string name(info.size_filename, '\0');
    if (unzGetCurrentFileInfo64(m_zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;

    Steps steps = SafeSteps(name);
    if (steps.empty() || IsLink(info)) {
        TRACE_ERR_AT("ExtractZipArchive", "refused entry '%s'\n", name.c_str());
        return false;
    }
    // Looks at the raw name, since SafeSteps drops the trailing separator that marks a folder.
    // "a/b/" makes both "a" and "b", while "a/b" makes "a" and leaves "b" as the file.
    const bool isFolder = name.back() == '/' || name.back() == '\\';
    const size_t folders = isFolder ? steps.size() : steps.size() - 1;
    UniqueFd folder = OpenFolder(steps, folders, true);
    if (!folder) {
        TRACE_ERR_AT("ExtractZipArchive", "cannot enter the folder of '%s'\n", name.c_str());
        return false;
    }
    if (isFolder)
        return true;

    // Shared by all extractions in the process; together with the process id it keeps temporary
    // names apart, even when an archive holds the same name twice. In process 77 "clip.mp4" may
    // become ".clip.mp4.part-77-0".
    static std::atomic<unsigned> s_counter { 0 };
    Staged staged { Steps(steps.begin(), steps.end() - 1), "", steps.back() };
    staged.partial = "." + staged.leaf + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++);
    if (!WriteCurrentEntry(folder.get(), staged.partial))
        return false;
    // Recorded only after the data was written and its checksum passed, so Commit never moves a
    // partial file into place.
    m_staged.push_back(std::move(staged));
    return true;
}

// Both names lie in one folder, so the rename replaces an existing file in a single step. Where
// two entries share a name, the later one wins. A failed move does not stop the others; its
// temporary file is removed and counted.
size_t Extraction::Commit()
{
    size_t failed = 0;
    for (const Staged& staged : m_staged) {
        UniqueFd folder = OpenFolder(staged.folder, staged.folder.size(), false);
        if (!folder || ::renameat(folder.get(), staged.partial.c_str(), folder.get(), staged.leaf.c_str()) != 0) {
            if (folder)
                ::unlinkat(folder.get(), staged.partial.c_str(), 0);
            ++failed;
        }
    }
    m_staged.clear();
    return failed;
}

void Extraction::Discard()
{
    for (const Staged& staged : m_staged) {
        if (UniqueFd folder = OpenFolder(staged.folder, staged.folder.size(), false))
            ::unlinkat(folder.get(), staged.partial.c_str(), 0);
    }
    m_staged.clear();
    // Deepest first: a folder made later lies inside one made earlier or beside it.
    for (auto made = m_madeFolders.rbegin(); made != m_madeFolders.rend(); ++made) {
        // Opens all steps but the last, then removes that last one. AT_REMOVEDIR takes empty
        // folders only, so a folder that holds something else stays.
        if (UniqueFd parent = OpenFolder(*made, made->size() - 1, false))
            ::unlinkat(parent.get(), made->back().c_str(), AT_REMOVEDIR);
    }
    m_madeFolders.clear();
}

} // namespace

// True only when every entry was extracted and moved. On false some files may still be in place:
// of five entries, one refused and one that could not be renamed leave three.
bool ExtractZipArchive(std::wstring_view archivePath, const ZipLimits& limits)
{
    std::string path = morvel::NativePath(archivePath);
    UnzipFile zip(unzOpen64(path.c_str()));
    unz_global_info64 global {};
    if (!zip || unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) {
        TRACE_ERR_AT("ExtractZipArchive", "cannot open '%s'\n", path.c_str());
        return false;
    }

    size_t separator = path.rfind('/');
    // The slash is kept so that "/a.zip" yields "/" and not an empty path; a bare file name means
    // the working folder.
    std::string folderPath = separator == std::string::npos ? std::string(".") : path.substr(0, separator + 1);
    UniqueFd root(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat archive {};
    if (!root || ::stat(path.c_str(), &archive) != 0)
        return false;

    const uint64_t allowance = Allowance(limits, static_cast<uint64_t>(archive.st_size), root.get());
    // Refuses before anything is written. The declared sizes are only the archive's own claim, so
    // the bytes are counted again during extraction.
    const uint64_t declared = DeclaredBytes(zip.get(), global.number_entry);
    if (declared > allowance) {
        TRACE_ERR_AT("ExtractZipArchive", "'%s' declares %llu unpacked bytes, more than the %llu allowed\n", path.c_str(),
            static_cast<unsigned long long>(declared), static_cast<unsigned long long>(allowance));
        return false;
    }

    Extraction extraction(zip.get(), root.get(), allowance);
    ZPOS64_T extracted = 0;
    int status = unzGoToFirstFile(zip.get());
    for (ZPOS64_T entry = 0; entry < global.number_entry && status == UNZ_OK && !extraction.OverLimit(); ++entry) {
        if (extraction.StageCurrentEntry())
            ++extracted;
        status = unzGoToNextFile(zip.get());
    }
    if (extraction.OverLimit()) {
        // The directory understated the sizes: the data says more than it declared.
        TRACE_ERR_AT("ExtractZipArchive", "'%s' unpacks past the %llu bytes allowed; removed what it wrote\n", path.c_str(),
            static_cast<unsigned long long>(allowance));
        extraction.Discard();
        return false;
    }
    // Cannot go below zero: each staged file was counted in extracted, and Commit fails at most
    // once for each.
    extracted -= extraction.Commit();
    return extracted == global.number_entry;
}
