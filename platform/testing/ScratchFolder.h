// A fresh folder under the system's temporary folder, removed with everything in it when the
// test is done.
#pragma once

#include <filesystem>
#include <string>

namespace morvel::testing {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // Writes `bytes` to the file `name` (a relative path), creating its folders.
    void Write(const std::string& name, const std::string& bytes) const;
    // The whole file `name`; empty when it cannot be read.
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path m_path;
};

} // namespace morvel::testing
