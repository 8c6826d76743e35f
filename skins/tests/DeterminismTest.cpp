// The generator writes the same bytes every time, and the skins beside the program are those
// bytes.
#include "DefaultSkins.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// Keys are paths relative to the root, so trees in different folders can be compared. The map
// sorts them, which makes the order of the directory walk irrelevant.
std::map<std::string, std::string> FilesUnder(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        // Binary mode keeps line ends untranslated, as the comparison is by bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).string()] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return files;
}

fs::path RunGenerator(const std::string& name)
{
    const fs::path folder = fs::path(::testing::TempDir()) / name;
    // Files left from an earlier run would otherwise count as output.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The quotes keep a path with spaces one argument.
    const std::string command = std::string(SKINGEN_PROGRAM) + " '" + folder.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return folder;
}

TEST(SkinGenerator, TwoRunsWriteIdenticalBytesAndTheBuildsSkinsAreThem)
{
    const auto first = FilesUnder(RunGenerator("skingen_first"));
    const auto second = FilesUnder(RunGenerator("skingen_second"));
    // Two empty trees would compare equal and pass.
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second);
    for (const auto& [name, bytes] : first) {
        const fs::path built = fs::path(SKINS_BUILT_DIR) / name;
        std::ifstream in(built, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration. A missing
        // file reads as empty.
        const std::string builtBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(builtBytes == bytes) << built;
    }
}

} // namespace
