// A folder of generated AVI files for the engine test dialog's tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace morvel::testing {

// a.avi: one red 160 x 120 picture stream; b.avi: red and blue; five.avi: five streams; a text
// file and a folder named like an AVI file, which the dialog passes over. Each lasts one second,
// but long.avi, red and blue for thirty seconds, alone in its folder.
struct TestFolder {
    std::filesystem::path root;
    std::filesystem::path files;
    std::filesystem::path five;
    std::filesystem::path empty;
    std::filesystem::path longer;

    TestFolder()
    {
        char folder[] = "/tmp/morvel-testdlg-XXXXXX";
        if (!::mkdtemp(folder))
            throw std::runtime_error("mkdtemp failed");
        root = folder;
        files = root / "files";
        five = root / "five";
        empty = root / "empty";
        longer = root / "longer";
        for (const auto& each : { files, five, empty, longer, files / "folder.avi" })
            std::filesystem::create_directories(each);
        Make("-f lavfi -i color=c=red:size=160x120:rate=10:duration=1 -map 0", files / "a.avi");
        Make("-f lavfi -i color=c=red:size=160x120:rate=10:duration=1 -f lavfi -i color=c=blue:size=96x64:rate=10:duration=1"
             " -map 0 -map 1",
            files / "b.avi");
        Make("-f lavfi -i color=c=green:size=64x48:rate=10:duration=1 -map 0 -map 0 -map 0 -map 0 -map 0", five / "five.avi");
        Make("-f lavfi -i color=c=red:size=160x120:rate=10:duration=30 -f lavfi -i color=c=blue:size=96x64:rate=10:duration=30"
             " -map 0 -map 1",
            longer / "long.avi");
        std::ofstream(files / "notes.txt") << "not a recording";
    }
    ~TestFolder() { std::filesystem::remove_all(root); }

    static void Make(const std::string& inputs, const std::filesystem::path& out)
    {
        const std::string command = "ffmpeg -nostdin -v error -y " + inputs
            + " -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 5 '" + out.string() + "'";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("fixture failed: " + command);
    }
};

inline const TestFolder& Folder()
{
    static const TestFolder folder;
    return folder;
}

} // namespace morvel::testing
