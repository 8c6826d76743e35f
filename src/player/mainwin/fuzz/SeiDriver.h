// Drives arbitrary bytes as one video packet through the engine's user-data scan, and every
// message the scan hands on as the main window takes it: copied from the engine's buffer, parsed
// as a position record, and its G-sensor values stored as samples. Shared by the fuzzer and the
// corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>

// Returns the count of position records parsed.
int DriveSeiPacket(const uint8_t* data, size_t size);
