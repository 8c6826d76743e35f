#include "MediaFile.h"

#include "core/Utf.h"

#include <cerrno>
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
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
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
