// The grid's comma-separated text: one record per line, fields joined by ",". A field holding a
// comma, a quote or a line break is written in quotes with its quotes doubled; a quoted field
// read back may run over several lines.
#pragma once

#include "Afx.h"

#include <string>
#include <vector>

namespace grid {

using GridRecord = std::vector<CString>;

// Appends the record's line, ended by "\n", to `line`.
void AppendRecordLine(const GridRecord& fields, std::wstring& line);

enum class ReadResult { Complete, ReadFailed, TooManyCells };

// Reads every record of an open file. Reading stops, with `records` as far as it got, on a read
// error or as soon as the records would make more than `maxCells` cells: as many rows as records
// by as many columns as the longest record has fields.
ReadResult ReadRecords(CStdioFile& file, std::vector<GridRecord>& records, size_t maxCells);

} // namespace grid
