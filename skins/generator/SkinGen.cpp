// skingen: draws the default skins and the program's own pictures.
//
//     skingen <folder>                   writes <folder>/black, <folder>/gray, <folder>/white
//
// Every byte follows from the description and the palettes: two runs write the same files.
#include "Palette.h"
#include "SkinModel.h"
#include "SkinWriter.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: skingen <folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        const std::vector<skingen::Section> sections = skingen::AllSections();
        for (const skingen::Palette* palette : { &skingen::BlackPalette(), &skingen::GrayPalette(), &skingen::WhitePalette() })
            skingen::WriteSkin(sections, *palette, folder / palette->name);
    } catch (const std::exception& error) {
        std::cerr << "skingen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
