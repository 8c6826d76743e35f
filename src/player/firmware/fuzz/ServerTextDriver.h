// Drives arbitrary bytes as what a firmware server sends: an FTP folder listing into the FTP
// client's listing map, FTP control replies through the reply reader and what the client takes
// from them, and a firmware web page through the page line parser. Shared by the fuzzers and the
// corpus replay tests; each stops the process on a broken rule.
#pragma once

#include <cstddef>
#include <cstdint>

// A LIST reply of the folder "/fw". Returns the count of entries that reached the map.
int DriveFtpListing(const uint8_t* data, size_t size);
// Control connection text, cut into lines. Returns the count of complete replies.
int DriveFtpReplies(const uint8_t* data, size_t size);
// The first line is the marker (without its line end), the rest the page. Returns 1 when a line held the marker.
int DriveFirmwarePage(const uint8_t* data, size_t size);
