// A fresh folder under the system's temporary folder, removed with everything in it when the
// test is done. The one scratch folder of every test; TempFile is a single file in one.
#pragma once

#include "core/CString.h"

#include <filesystem>
#include <string>
#include <string_view>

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
    void Write(const std::string& name, std::string_view bytes) const;
    // The whole file `name`; empty when it cannot be read.
    std::string Read(const std::string& name) const;

    // Wide spellings, as the program takes paths: the folder with a trailing "/", a file in it,
    // and the folder in Windows spelling with a trailing "\".
    CString Folder() const;
    CString File(const std::string& name) const;
    CString WindowsFolder() const;

private:
    std::filesystem::path m_path;
};

} // namespace morvel::testing
