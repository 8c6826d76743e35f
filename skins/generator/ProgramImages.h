// The program's own pictures that its windows load by resource number: the pop-up lists'
// backs and selection strips, the play list's current row and tiled back, the map marker.
// They share one dark look in every skin, since the texts over them have fixed colours.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace skingen {

struct ProgramImage {
    std::string type; // "BITMAP" (a DIB without file header), "JPG" or "PNG"
    int id;
    std::string name; // the id's name in the program
    std::vector<std::uint8_t> bytes;
};

std::vector<ProgramImage> DrawProgramImages();

// A C++ source registering every image under its type and number.
void WriteProgramImageSource(const std::vector<ProgramImage>& images, const std::filesystem::path& file);

} // namespace skingen
