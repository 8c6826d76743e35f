/*
 * Creates, edits and measures disk image files with POSIX calls, and runs outside programs on
 * behalf of tests. The partition writers compose sectors in memory and store them through
 * WriteBytes, which does not create files, so the image has to exist beforehand, for instance from
 * MakeSparseImage. File errors are mostly reported as GoogleTest failures rather than returned, so
 * a caller carries on unless it checks for them. RunTool gets the program's path from FindTool and
 * collects its output through a pipe.
 */
#include "testing/DiskImages.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace morvel::testing {
namespace fs = std::filesystem;

namespace {

// Overwrites bytes in place and does not grow the vector, so offset + size must lie within it.
void PutLe(std::vector<uint8_t>& bytes, size_t offset, uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t Crc32(const uint8_t* data, size_t size)
{
    return static_cast<uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

} // namespace

// Extending an emptied file with ftruncate leaves one hole that reads as zeros. A failed ASSERT
// leaves only this function; the caller continues.
void MakeSparseImage(const fs::path& path, uint64_t bytes)
{
    const int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    EXPECT_EQ(ftruncate(fd, static_cast<off_t>(bytes)), 0);
    close(fd);
}

// A short read counts as a failure, yet the vector still has the requested size, with zeros where
// nothing was read. ADD_FAILURE is used because ASSERT macros need a function returning void.
std::vector<uint8_t> ReadBytes(const fs::path& path, uint64_t offset, size_t size)
{
    std::vector<uint8_t> bytes(size);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || pread(fd, bytes.data(), size, static_cast<off_t>(offset)) != static_cast<ssize_t>(size))
        ADD_FAILURE() << "cannot read " << size << " bytes at " << offset << " of " << path;
    if (fd >= 0)
        close(fd);
    return bytes;
}

void WriteBytes(const fs::path& path, uint64_t offset, const std::vector<uint8_t>& bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) != static_cast<ssize_t>(bytes.size()))
        ADD_FAILURE() << "cannot write " << bytes.size() << " bytes at " << offset << " of " << path;
    if (fd >= 0)
        close(fd);
}

// Visits just the data extents of the source, so ranges never written to stay unallocated in the
// copy. The two paths must name different files, since the target is emptied first.
void CopySparseRange(const fs::path& from, uint64_t offset, uint64_t length, const fs::path& to)
{
    MakeSparseImage(to, length);
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = open(to.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);
    std::vector<uint8_t> buffer(1 << 20);
    const off_t end = static_cast<off_t>(offset + length);
    // Gives -1 when no data follows the offset, which ends the loop and leaves the copy one hole.
    off_t data = lseek(in, static_cast<off_t>(offset), SEEK_DATA);
    while (data >= 0 && data < end) {
        // An extent may run past the requested range, so it is cut at end.
        const off_t hole = std::min(lseek(in, data, SEEK_HOLE), end);
        for (off_t at = data; at < hole;) {
            const size_t chunk = static_cast<size_t>(std::min<off_t>(hole - at, static_cast<off_t>(buffer.size())));
            const ssize_t got = pread(in, buffer.data(), chunk, at);
            ASSERT_GT(got, 0);
            // Positions shift down by offset: with offset 1000, data found at 1500 lands at 500.
            // Explicit positions also keep the copy independent of the file position that lseek
            // moves.
            ASSERT_EQ(pwrite(out, buffer.data(), static_cast<size_t>(got), at - static_cast<off_t>(offset)), got);
            at += got;
        }
        data = lseek(in, hole, SEEK_DATA);
    }
    close(in);
    close(out);
}

// st_blocks counts 512-byte units whatever the file system's block size. A file that cannot be
// examined gives 0, the same as one with nothing allocated.
uint64_t AllocatedBytes(const fs::path& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return 0;
    return static_cast<uint64_t>(info.st_blocks) * 512;
}

// Replaces the whole first 512 bytes, boot code area included. Entries beyond the fourth are
// ignored.
void WriteMbr(const fs::path& path, const std::vector<MbrEntry>& entries)
{
    std::vector<uint8_t> sector(512, 0);
    for (size_t i = 0; i < entries.size() && i < 4; ++i) {
        // The table starts at byte 446 with 16 bytes an entry, so the second is at 462 and the
        // fourth ends at 510, where the signature begins.
        const size_t at = 446 + 16 * i;
        sector[at + 4] = entries[i].Type;
        PutLe(sector, at + 8, entries[i].FirstSector, 4);
        PutLe(sector, at + 12, entries[i].SectorCount, 4);
    }
    sector[510] = 0x55;
    sector[511] = 0xAA;
    WriteBytes(path, 0, sector);
}

void WriteGpt(const fs::path& path, uint32_t sectorSize, uint64_t diskSectors, const std::vector<GptPartition>& partitions)
{
    constexpr uint32_t kEntries = 128;
    constexpr uint32_t kEntrySize = 128;
    // Rounds up to whole sectors: the 16384-byte array takes 32 sectors of 512 bytes or 4 of 4096.
    const uint64_t entrySectors = (kEntries * kEntrySize + sectorSize - 1) / sectorSize;
    const uint64_t lastSector = diskSectors - 1;

    // One entry of type 0xEE covers the disk from sector 1, its count capped at what 32 bits can
    // hold.
    WriteMbr(path, { { 0xEE, 1, static_cast<uint32_t>(std::min<uint64_t>(diskSectors - 1, 0xFFFFFFFF)) } });

    // Basic data partition type, in the GUID's mixed-endian byte order.
    static constexpr uint8_t kBasicData[16] = { 0xA2, 0xA0, 0xD0, 0xEB, 0xE5, 0xB9, 0x33, 0x44,
                                                0x87, 0xC0, 0x68, 0xB6, 0xB7, 0x26, 0x99, 0xC7 };
    // Slots without a partition stay zero, which marks them unused. The array has room for 128
    // partitions, and the loop relies on the caller not passing more.
    std::vector<uint8_t> array(kEntries * kEntrySize, 0);
    for (size_t i = 0; i < partitions.size(); ++i) {
        uint8_t* entry = array.data() + i * kEntrySize;
        std::memcpy(entry, kBasicData, 16);
        for (int b = 0; b < 16; ++b)
            entry[16 + b] = static_cast<uint8_t>(0x40 + i * 16 + b); // unique GUID
        PutLe(array, i * kEntrySize + 32, partitions[i].FirstSector, 8);
        PutLe(array, i * kEntrySize + 40, partitions[i].LastSector, 8);
    }
    const uint32_t arrayCrc = Crc32(array.data(), array.size());

    // Both headers come from here and differ in their own position, the other header's position
    // and where their array starts. On 2048 sectors of 512 bytes the usable range is 34 to 2014:
    // the backup array fills 2015 to 2046 and the backup header sits at 2047.
    auto header = [&](uint64_t self, uint64_t other, uint64_t arrayStart) {
        std::vector<uint8_t> h(sectorSize, 0);
        std::memcpy(h.data(), "EFI PART", 8);
        PutLe(h, 8, 0x00010000, 4);
        PutLe(h, 12, 92, 4);
        PutLe(h, 24, self, 8);
        PutLe(h, 32, other, 8);
        PutLe(h, 40, 2 + entrySectors, 8);
        PutLe(h, 48, lastSector - 1 - entrySectors, 8);
        for (int b = 0; b < 16; ++b)
            h[56 + b] = static_cast<uint8_t>(0x10 + b); // disk GUID
        PutLe(h, 72, arrayStart, 8);
        PutLe(h, 80, kEntries, 4);
        PutLe(h, 84, kEntrySize, 4);
        PutLe(h, 88, arrayCrc, 4);
        // Has to come last: the checksum covers the 92 header bytes as they stand, with its own
        // field still zero. A field changed afterwards would invalidate it.
        PutLe(h, 16, Crc32(h.data(), 92), 4);
        return h;
    };
    WriteBytes(path, sectorSize * 1ull, header(1, lastSector, 2));
    WriteBytes(path, sectorSize * 2ull, array);
    WriteBytes(path, sectorSize * (lastSector - entrySectors), array);
    WriteBytes(path, sectorSize * lastSector, header(lastSector, 1, lastSector - entrySectors));
}

// argv must hold at least the program's name. ExitCode is also -1 when the program is ended by a
// signal.
ToolResult RunTool(const std::vector<std::string>& argv)
{
    ToolResult result;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates on 1 and 2 lose the close-on-exec flag, while the original pipe ends close
    // when the program starts.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    // A tool that asks a question reads end of file instead of waiting for an answer.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    // These pointers borrow argv's strings, which must stay unchanged until the spawn call
    // returns.
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const std::string program = FindTool(argv.at(0));
    pid_t pid = 0;
    const int spawned = program.empty() ? ENOENT : posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, or read would never report end of
    // file.
    close(pipeFds[1]);
    if (spawned == 0) {
        char buffer[4096];
        ssize_t got;
        // Drained before waitpid: a tool that fills the pipe would block, and waiting for it first
        // would hang both.
        while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            result.Output.append(buffer, static_cast<size_t>(got));
        int status = 0;
        waitpid(pid, &status, 0);
        result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(pipeFds[0]);
    return result;
}

// The first match wins, so PATH takes precedence over the system folders added after it. An
// absolute name replaces the folder when the path is joined, so it is tested as given.
std::string FindTool(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    folders += ":/usr/sbin:/sbin";
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = folders.find(':', start);
        // For the last folder end is npos, and the oversized count makes substr take the rest of
        // the string.
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

} // namespace morvel::testing
