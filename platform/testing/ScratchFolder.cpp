/*
 * Makes a uniquely named folder, resolves the given names against it and removes the whole tree in
 * the destructor. If the folder can't be made, the test fails and the path stays empty.
 */
#include "testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace morvel::testing {

ScratchFolder::ScratchFolder()
{
    // mkdtemp overwrites the six X characters in place, so this string holds the real folder name
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "morvel-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        ADD_FAILURE() << "cannot make a scratch folder in " << std::filesystem::temp_directory_path();
    else
        m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}

void ScratchFolder::Write(const std::string& name, std::string_view bytes) const
{
    const auto file = m_path / name;
    // For "a/b.txt" this makes "a" first, since ofstream creates no folders.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchFolder::Read(const std::string& name) const
{
    std::ifstream in(m_path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CString ScratchFolder::Folder() const { return CString::FromUtf8(m_path.string()) + L"/"; }

CString ScratchFolder::File(const std::string& name) const { return CString::FromUtf8((m_path / name).string()); }

CString ScratchFolder::WindowsFolder() const
{
    // "/tmp/morvel-abc123" becomes "\tmp\morvel-abc123\".
    CString folder = CString::FromUtf8(m_path.string()) + L"\\";
    folder.Replace(L'/', L'\\');
    return folder;
}

} // namespace morvel::testing
