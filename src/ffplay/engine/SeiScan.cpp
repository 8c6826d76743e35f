#include "SeiScan.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace {

constexpr int kNalTypeSei = 6;
constexpr size_t kSeiUserDataUnregistered = 5;

std::atomic<FFMP_SEI_CALLBACK> g_sei_callback { nullptr };
std::atomic<void*> g_sei_user { nullptr };
// One buffer for all channels; decode threads write it while the UI thread copies it.
std::mutex g_sei_lock;
uint8_t g_sei_buffer[kSeiBufferSize] {};

using Bytes = std::span<const uint8_t>;

// The unit without its emulation-prevention bytes (the 03 of every 00 00 03).
std::vector<uint8_t> unescape(Bytes unit)
{
    std::vector<uint8_t> out;
    out.reserve(unit.size());
    int zeros = 0;
    for (uint8_t byte : unit) {
        if (zeros >= 2 && byte == 3) {
            zeros = 0;
            continue;
        }
        zeros = byte == 0 ? zeros + 1 : 0;
        out.push_back(byte);
    }
    return out;
}

void deliver(Bytes message)
{
    const int n = int(std::min<size_t>(message.size(), kSeiBufferSize));
    {
        std::lock_guard lock(g_sei_lock);
        std::memset(g_sei_buffer, 0, sizeof g_sei_buffer);
        std::memcpy(g_sei_buffer, message.data(), size_t(n));
    }
    if (FFMP_SEI_CALLBACK callback = g_sei_callback; callback && n >= 1)
        callback(g_sei_user, n);
}

// An SEI number at `p`: a run of FF bytes, each adding 255, then the last byte. The sum is held
// to `most` + 1 so that no run, however long, can overflow it; nothing when the unit ends first.
std::optional<size_t> read_sei_number(const std::vector<uint8_t>& rbsp, size_t& p, size_t most)
{
    size_t value = 0;
    while (p < rbsp.size() && rbsp[p] == 0xFF) {
        value = std::min(value + 0xFF, most + 1);
        ++p;
    }
    if (p >= rbsp.size())
        return std::nullopt;
    return std::min(value + rbsp[p++], most + 1);
}

// Walks the SEI messages of one unit's payload (after its header byte).
void scan_sei_unit(Bytes unit)
{
    const std::vector<uint8_t> rbsp = unescape(unit.subspan(1));
    size_t p = 0;
    while (p < rbsp.size() && rbsp[p] != 0x80) {
        const size_t start = p;
        // A type past the user-data type is some other message; a size past the unit's end
        // is a message that cannot be trusted.
        const std::optional<size_t> type = read_sei_number(rbsp, p, kSeiUserDataUnregistered);
        if (!type)
            return;
        const std::optional<size_t> size = read_sei_number(rbsp, p, rbsp.size());
        if (!size || *size > rbsp.size() - p)
            return;
        if (*type == kSeiUserDataUnregistered)
            deliver(Bytes(rbsp).subspan(start, p - start + *size));
        p += *size;
    }
}

void scan_unit(Bytes unit)
{
    if (!unit.empty() && (unit[0] & 0x1F) == kNalTypeSei)
        scan_sei_unit(unit);
}

bool starts_with_start_code(const uint8_t* data, size_t length)
{
    return (length >= 3 && data[0] == 0 && data[1] == 0 && data[2] == 1)
        || (length >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 0 && data[3] == 1);
}

void scan_annex_b(const uint8_t* data, size_t length)
{
    size_t p = find_next_start_code(data, length, 0);
    while (p < length) {
        while (p < length && data[p] == 0)
            ++p;
        const size_t begin = p + 1; // past the 01 of the start code
        const size_t end = find_next_start_code(data, length, begin);
        if (begin < end)
            scan_unit(Bytes(data + begin, end - begin));
        p = end;
    }
}

void scan_length_prefixed(const uint8_t* data, size_t length)
{
    size_t p = 0;
    while (length - p >= 4) {
        const size_t size = size_t(data[p]) << 24 | size_t(data[p + 1]) << 16 | size_t(data[p + 2]) << 8 | data[p + 3];
        p += 4;
        if (size > length - p)
            return;
        scan_unit(Bytes(data + p, size));
        p += size;
    }
}

} // namespace

size_t find_next_start_code(const uint8_t* data, size_t length, size_t from)
{
    for (size_t i = from; i + 3 <= length; ++i)
        if (data[i] == 0 && data[i + 1] == 0 && (data[i + 2] == 1 || (i + 4 <= length && data[i + 2] == 0 && data[i + 3] == 1)))
            return i;
    return length;
}

void scan_sei_user_data(const uint8_t* data, size_t length)
{
    if (!data || length == 0)
        return;
    if (starts_with_start_code(data, length))
        scan_annex_b(data, length);
    else
        scan_length_prefixed(data, length);
}

void FFMPSetSeiCallback(FFMP_SEI_CALLBACK callback, void* user)
{
    g_sei_user = user;
    g_sei_callback = callback;
}

void FFMPCopySeiData(int length, void* destination)
{
    if (!destination || length <= 0)
        return;
    std::lock_guard lock(g_sei_lock);
    std::memcpy(destination, g_sei_buffer, size_t(std::min(length, kSeiBufferSize)));
}
