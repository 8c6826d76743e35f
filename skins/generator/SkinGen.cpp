// skingen: draws the default skins and the program's own pictures.
//
//     skingen <folder>                 writes <folder>/black, <folder>/gray, <folder>/white
//     skingen --resources <file.cpp>   writes the program's pictures as a registering source
//
// Every byte follows from the description and the palettes: two runs write the same files.
#include "Palette.h"
#include "ProgramImages.h"
#include "SkinModel.h"
#include "SkinWriter.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    const bool resources = argc == 3 && std::string(argv[1]) == "--resources";
    if (argc != 2 && !resources) {
        std::cerr << "usage: skingen <folder> | skingen --resources <file.cpp>\n";
        return 2;
    }
    try {
        if (resources) {
            skingen::WriteProgramImageSource(skingen::DrawProgramImages(), argv[2]);
            return 0;
        }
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
