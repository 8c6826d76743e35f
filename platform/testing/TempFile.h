// A file in a scratch folder of its own, removed with the folder when the test is done.
#pragma once

#include "testing/ScratchFolder.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace morvel::testing {

class TempFile {
public:
    explicit TempFile(std::string name = "recording") : m_path(m_folder / name) { }
    TempFile(std::span<const uint8_t> bytes, std::string name = "recording") : TempFile(std::move(name))
    {
        Write(bytes);
    }

    void Write(std::span<const uint8_t> bytes) const
    {
        m_folder.Write(m_path.filename().string(),
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    const std::filesystem::path& path() const { return m_path; }
    std::wstring wpath() const { return m_path.wstring(); }
    const std::filesystem::path& folder() const { return m_folder.Path(); }

private:
    ScratchFolder m_folder;
    std::filesystem::path m_path;
};

} // namespace morvel::testing
