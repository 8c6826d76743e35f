// A file in a fresh temporary folder, removed with the folder when the test is done.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>

#include <cstdlib>

namespace morvel::testing {

class TempFile {
public:
    explicit TempFile(std::string name = "recording")
    {
        std::string folder = (std::filesystem::temp_directory_path() / "morvel-XXXXXX").string();
        if (!::mkdtemp(folder.data()))
            throw std::runtime_error("mkdtemp failed");
        m_folder = folder;
        m_path = m_folder / name;
    }
    TempFile(std::span<const uint8_t> bytes, std::string name = "recording")
        : TempFile(std::move(name))
    {
        Write(bytes);
    }
    ~TempFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    void Write(std::span<const uint8_t> bytes) const
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    const std::filesystem::path& path() const { return m_path; }
    std::wstring wpath() const { return m_path.wstring(); }
    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_path;
};

} // namespace morvel::testing
