// H.264 user data (SEI "user data unregistered" messages) found in video packets and handed to the
// registered receiver.
#pragma once

#include "FFMpegPlayer.h"

#include <cstddef>
#include <cstdint>

inline constexpr int kSeiBufferSize = 256;

// Scans one packet, Annex B (start codes) or length-prefixed (4-byte big-endian sizes). Each user-data
// message goes to the engine's SEI buffer as its type byte, size bytes, 16-byte identifier and data
// (emulation-prevention bytes removed, at most 256 bytes, zero-filled), and the callback is told its
// length.
void scan_sei_user_data(const uint8_t* data, size_t length);
// Offset of the next start code (00 00 01, or 00 00 00 01) at or after `from`, or `length`.
size_t find_next_start_code(const uint8_t* data, size_t length, size_t from);
