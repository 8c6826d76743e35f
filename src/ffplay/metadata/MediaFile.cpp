/*
 * Serves positioned reads from one regular file. Open fixes the descriptor and the size, and
 * ReadAt checks each request against that size before it calls pread, which moves no file
 * position, so reads don't depend on each other's order. The big-endian readers build on ReadAt,
 * while ReadEach gathers neighbouring extents into one buffer and hands out slices of it.
 */
#include "MediaFile.h"

#include "core/Utf.h"

#include <algorithm>
#include <cerrno>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

MediaFile::~MediaFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool MediaFile::Open(const std::wstring& path)
{
    const std::string name = morvel::WideToUtf8(path);
    // O_NONBLOCK keeps the open itself from waiting on a pipe without a writer, before fstat can
    // reject it; O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // The former file is closed only once the new one has passed, so a failed Open leaves the
    // object reading the old file.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
    m_size = static_cast<uint64_t>(st.st_size);
    return true;
}

bool MediaFile::ReadAt(uint64_t offset, std::span<uint8_t> out) const
{
    if (m_fd < 0 || !Contains(offset, out.size()))
        return false;
    size_t done = 0;
    // pread may return fewer bytes than asked, so the loop goes on from where it stopped. A return
    // of 0 means the file has shrunk since Open; that fails too, and out may then be partly
    // filled.
    while (done < out.size()) {
        const ssize_t n = ::pread(m_fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::optional<uint32_t> MediaFile::ReadBE32(uint64_t offset) const
{
    uint8_t b[4];
    if (!ReadAt(offset, b))
        return std::nullopt;
    return uint32_t { b[0] } << 24 | uint32_t { b[1] } << 16 | uint32_t { b[2] } << 8 | b[3];
}

std::optional<uint64_t> MediaFile::ReadBE64(uint64_t offset) const
{
    const auto high = ReadBE32(offset);
    const auto low = ReadBE32(offset + 4);
    if (!high || !low)
        return std::nullopt;
    return uint64_t { *high } << 32 | *low;
}

void MediaFile::ReadEach(std::span<const Extent> extents, const std::function<void(size_t, std::span<const uint8_t>)>& visit) const
{
    auto inside = [](const Extent& e, uint64_t begin, uint64_t end) {
        return e.offset >= begin && e.offset <= end && e.size <= end - e.offset;
    };
    std::vector<uint8_t> run;
    for (size_t first = 0; first < extents.size();) {
        // A run goes on while each extent starts at or after the one before, close to the run's
        // end, and the whole stays within kRunBytes; it ends at the end of the file.
        const uint64_t begin = extents[first].offset;
        // An extent larger than kRunBytes is cut off here, so inside rejects it later and it is
        // read on its own.
        uint64_t end = begin + std::min<uint64_t>(extents[first].size, kRunBytes);
        size_t last = first + 1;
        for (; last < extents.size() && begin < m_size; ++last) {
            const Extent& next = extents[last];
            // Extents of 100 bytes at 1000 and 9000 share a run: 9000 is less than 1100 + 16384,
            // so one read covers 1000 to 9100.
            if (next.offset < extents[last - 1].offset || next.offset > end + kRunGap || next.offset >= m_size)
                break;
            // The maximum matters when the next extent lies within the one before: the run must
            // not shrink.
            const uint64_t nextEnd = std::max(end, next.offset + std::min<uint64_t>(next.size, kRunBytes));
            if (nextEnd - begin > kRunBytes)
                break;
            end = nextEnd;
        }
        end = std::min(end, m_size);
        run.resize(begin < end ? size_t(end - begin) : 0);
        const bool read = !run.empty() && ReadAt(begin, run);
        for (size_t i = first; i < last; ++i) {
            const Extent& e = extents[i];
            if (read && inside(e, begin, end)) {
                // The slice points into run, which the next run overwrites, so visit must copy
                // what it wants to keep.
                visit(i, std::span<const uint8_t>(run).subspan(size_t(e.offset - begin), e.size));
            } else if (Contains(e.offset, e.size)) {
                // Larger than a run, or the run could not be read: this one on its own.
                std::vector<uint8_t> bytes(e.size);
                if (ReadAt(e.offset, bytes))
                    visit(i, bytes);
            }
        }
        first = last;
    }
}
