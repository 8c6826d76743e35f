// The five ini files of one skin, filled section by section and written in the order the
// entries were put, so that two runs write identical bytes.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace skingen {

enum class SkinFile { Text, Color, Image, Pos, Value };

class SkinFiles {
public:
    void Put(SkinFile file, const std::string& section, const std::string& key, const std::string& value);
    void WriteTo(const std::filesystem::path& folder) const;

    static const char* FileName(SkinFile file);

private:
    struct Block {
        std::string section;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    std::map<SkinFile, std::vector<Block>> m_Files;
};

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

} // namespace skingen
