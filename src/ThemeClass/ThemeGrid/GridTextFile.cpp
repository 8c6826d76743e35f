#include "GridTextFile.h"

#include <algorithm>

namespace grid {

namespace {

bool NeedsQuotes(std::wstring_view field)
{
    return field.find_first_of(L",\"\r\n") != std::wstring_view::npos;
}

// Splits one record starting with `line`, reading further lines while a quoted field is
// open. A quote that never closes runs to the end of the file. Stops at more than `maxFields`.
ReadResult ParseRecord(CStdioFile& file, const CString& first, GridRecord& fields, size_t maxFields)
{
    std::wstring line = first.str();
    std::wstring field;
    size_t at = 0;
    for (;;) {
        field.clear();
        if (at < line.size() && line[at] == L'"') {
            ++at;
            for (;;) {
                size_t quote = line.find(L'"', at);
                if (quote == std::wstring::npos) {
                    field.append(line, at, std::wstring::npos);
                    CString next;
                    if (!file.ReadString(next)) {
                        if (file.ReadFailed())
                            return ReadResult::ReadFailed;
                        at = line.size();
                        break;
                    }
                    field += L'\n';
                    line = next.str();
                    at = 0;
                    continue;
                }
                field.append(line, at, quote - at);
                at = quote + 1;
                if (at < line.size() && line[at] == L'"') {
                    field += L'"';
                    ++at;
                    continue;
                }
                break;
            }
            // Text between the closing quote and the next comma is kept as it stands.
            size_t comma = line.find(L',', at);
            size_t end = comma == std::wstring::npos ? line.size() : comma;
            field.append(line, at, end - at);
            at = end;
        } else {
            size_t comma = line.find(L',', at);
            size_t end = comma == std::wstring::npos ? line.size() : comma;
            field.assign(line, at, end - at);
            at = end;
        }
        if (fields.size() == maxFields)
            return ReadResult::TooManyCells;
        fields.emplace_back(field);
        if (at >= line.size())
            return ReadResult::Complete;
        ++at; // the comma
    }
}

} // namespace

void AppendRecordLine(const GridRecord& fields, std::wstring& line)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            line += L',';
        std::wstring_view text = fields[i].view();
        if (!NeedsQuotes(text)) {
            line += text;
            continue;
        }
        line += L'"';
        for (wchar_t c : text) {
            if (c == L'"')
                line += L'"';
            line += c;
        }
        line += L'"';
    }
    line += L'\n';
}

ReadResult ReadRecords(CStdioFile& file, std::vector<GridRecord>& records, size_t maxCells)
{
    size_t widest = 0;
    CString line;
    while (file.ReadString(line)) {
        // Every row is as wide as the widest: short lines cost as much as long ones.
        const size_t rows = records.size() + 1;
        if (widest > maxCells / rows)
            return ReadResult::TooManyCells;
        GridRecord fields;
        if (const ReadResult parsed = ParseRecord(file, line, fields, maxCells / rows); parsed != ReadResult::Complete)
            return parsed;
        widest = std::max(widest, fields.size());
        records.push_back(std::move(fields));
    }
    return file.ReadFailed() ? ReadResult::ReadFailed : ReadResult::Complete;
}

} // namespace grid
