// A fuzzer's scratch folder: made on first use under the system's temporary folder, removed with
// everything in it when the fuzzer exits normally. Fuzzers only: tests use ScratchFolder.
#pragma once

#include "core/CString.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace morvel::testing {

class FuzzScratch {
public:
    FuzzScratch()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "morvel-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
        m_folder = CString::FromUtf8(pattern) + L"/";
    }
    ~FuzzScratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    FuzzScratch(const FuzzScratch&) = delete;
    FuzzScratch& operator=(const FuzzScratch&) = delete;

    // The folder with a trailing "/".
    const CString& Folder() const { return m_folder; }

private:
    std::filesystem::path m_path;
    CString m_folder;
};

inline const CString& FuzzScratchFolder()
{
    static const FuzzScratch scratch;
    return scratch.Folder();
}

} // namespace morvel::testing
