// A wide-character scanf for file-name patterns: literal characters, white space and the
// conversions %d, %c and %s with optional field widths, matched by the C library's rules
// (fields that converted before a mismatch stay stored and counted), into checked targets.
#pragma once

#include <span>
#include <string_view>
#include <variant>

// %d stores into an int; %c and %s store into a character buffer that never overflows:
// %c writes exactly its width without a terminator, %s keeps what fits before the terminator.
using ScanTarget = std::variant<int*, std::span<wchar_t>>;

// The number of fields converted and stored before the input stopped matching the format.
int WideScan(std::wstring_view input, std::wstring_view format, std::span<const ScanTarget> targets);
