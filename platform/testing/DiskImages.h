// Fixtures for tests that format or read card images: a scratch folder, sparse images,
// partition tables written byte by byte, and running a checking tool on an image.
#pragma once

#include "testing/ScratchFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace morvel::testing {

// A sparse file of `bytes` bytes (nothing allocated).
void MakeSparseImage(const std::filesystem::path& path, uint64_t bytes);
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path, uint64_t offset, size_t size);
void WriteBytes(const std::filesystem::path& path, uint64_t offset, const std::vector<uint8_t>& bytes);
// Copies `length` bytes at `offset` of one image into a new sparse file, holes staying holes.
void CopySparseRange(const std::filesystem::path& from, uint64_t offset, uint64_t length, const std::filesystem::path& to);
// Bytes the file occupies on its file system.
uint64_t AllocatedBytes(const std::filesystem::path& path);

struct MbrEntry {
    uint8_t Type { 0 };
    uint32_t FirstSector { 0 };
    uint32_t SectorCount { 0 };
};
// Sector 0 of a disk: up to four primary entries and the signature.
void WriteMbr(const std::filesystem::path& path, const std::vector<MbrEntry>& entries);

struct GptPartition {
    uint64_t FirstSector { 0 };
    uint64_t LastSector { 0 };
};
// A protective MBR, primary and backup GPT headers and entry arrays for a disk of
// `diskSectors` sectors; partitions are basic-data partitions.
void WriteGpt(const std::filesystem::path& path, uint32_t sectorSize, uint64_t diskSectors, const std::vector<GptPartition>& partitions);

struct ToolResult {
    int ExitCode { -1 };
    std::string Output; // standard output and error together
};
// Runs a program found on PATH (or in the system folders) with these arguments, no shell
// between; ExitCode -1 when it cannot start.
ToolResult RunTool(const std::vector<std::string>& argv);
// The program's full path; empty when it is not installed.
std::string FindTool(const std::string& name);

} // namespace morvel::testing
