/*
 * Collects the entries of a skin's ini files in memory and writes them out in one go. Put appends
 * to a per-file list of section blocks, and WriteTo turns each list into text and passes it to
 * WriteBytes, which also serves the skin's images. Nothing reaches the disk before WriteTo.
 */
#include "SkinFiles.h"

#include <fstream>
#include <stdexcept>

namespace skingen {

const char* SkinFiles::FileName(SkinFile file)
{
    switch (file) {
    case SkinFile::Text: return "ConfigText.ini";
    case SkinFile::Color: return "ConfigColor.ini";
    case SkinFile::Image: return "ConfigImage.ini";
    case SkinFile::Pos: return "ConfigPos.ini";
    case SkinFile::Value: return "ConfigValue.ini";
    }
    return "";
}

void SkinFiles::Put(SkinFile file, const std::string& section, const std::string& key, const std::string& value)
{
    std::vector<Block>& blocks = m_Files[file];
    // Only the last block of a file is continued, so callers finish one section before they start
    // the next.
    if (blocks.empty() || blocks.back().section != section)
        blocks.push_back({ section, {} });
    for (const auto& [existing, _] : blocks.back().entries)
        if (existing == key)
            throw std::logic_error("key written twice: [" + section + "] " + key + " in " + FileName(file));
    blocks.back().entries.emplace_back(key, value);
}

void SkinFiles::WriteTo(const std::filesystem::path& folder) const
{
    // Walks all five files, not just the filled ones: a file without entries is still written,
    // empty, and replaces any older content.
    for (SkinFile file : { SkinFile::Text, SkinFile::Color, SkinFile::Image, SkinFile::Pos, SkinFile::Value }) {
        std::string text;
        const auto found = m_Files.find(file);
        if (found != m_Files.end())
            for (const Block& block : found->second) {
                text += "[" + block.section + "]\r\n";
                for (const auto& [key, value] : block.entries)
                    text += key + "=" + value + "\r\n";
                text += "\r\n";
            }
        WriteBytes(folder / FileName(file), std::vector<std::uint8_t>(text.begin(), text.end()));
    }
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    // Written only when different, so that an unchanged skin keeps its time stamps.
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            const std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes)
                return;
        }
    }
    // The scope above has closed the reader by now, so the file is not open twice while it is
    // truncated.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace skingen
