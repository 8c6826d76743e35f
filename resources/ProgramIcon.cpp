// The program's icon 125: a dash camera seen from the front, its lens and its recording light,
// drawn here as rows of characters and turned at compile time into the 32-bit DIB of an icon
// resource (colour rows bottom-up with their alpha, then an all-clear AND mask).
#include "ResourceGroups.h"
#include "ResourceIds.h"

#include "Win32.h"

#include <array>
#include <cstddef>

namespace {

constexpr int kSide = 32;

constexpr unsigned Colour(char c)
{
    switch (c) {
    case 'g': return 0xFF5A5F66; // body edge
    case 'k': return 0xFF23262B; // body
    case 'd': return 0xFF0E0F11; // lens ring
    case 'B': return 0xFF163E73; // lens
    case 'b': return 0xFF2F74C8; // glass
    case 'w': return 0xFFE8F1FF; // highlight
    case 'r': return 0xFFE0302A; // recording light
    default: return 0x00000000;  // transparent
    }
}

constexpr char kRows[] =
    "................................"
    "................................"
    "................................"
    "............gggggggg............"
    "............gggggggg............"
    "............gggggggg............"
    "............gggggggg............"
    "...gggggggggggggggggggggggggg..."
    "..gggggggggggggggggggggggggggg.."
    "..gkkkkkkkkkkddddddkkkkkkrrkkg.."
    "..gkkkkkkkkddddddddddkkkrrrrkg.."
    "..gkkkkkkkdddBBBBBBdddkkrrrrkg.."
    "..gkkkkkkddBBBBBBBBBBddkkrrkkg.."
    "..gkkkkkkddBBbbbbbbBBddkkkkkkg.."
    "..gkkkkkddBBbwwbbbbbBBddkkkkkg.."
    "..gkkkkkddBBbwwBBbbbBBddkkkkkg.."
    "..gkkkkkddBBbbBBBBbbBBddkkkkkg.."
    "..gkkkkkddBBbbBBBBbbBBddkkkkkg.."
    "..gkkkkkddBBbbbBBbbbBBddkkkkkg.."
    "..gkkkkkddBBbbbbbbbbBBddkkkkkg.."
    "..gkkkkkkddBBbbbbbbBBddkkkkkkg.."
    "..gkkkkkkddBBBBBBBBBBddkkkkkkg.."
    "..gkkkkkkkdddBBBBBBdddkkkkkkkg.."
    "..gkkkkkkkkddddddddddkkkkkkkkg.."
    "..gkkkkkkkkkkddddddkkkkkkkkkkg.."
    "..gkkkkkkkkkkkkkkkkkkkkkkkkkkg.."
    "...gggggggggggggggggggggggggg..."
    "................................"
    "................................"
    "................................"
    "................................"
    "................................";
static_assert(sizeof kRows == kSide * kSide + 1, "32 rows of 32 characters");

constexpr size_t kMaskRow = 4; // 32 one-bit pixels
constexpr size_t kColourBytes = kSide * kSide * 4;

constexpr auto MakeIcon()
{
    std::array<unsigned char, 40 + kColourBytes + kMaskRow * kSide> dib {};
    const auto put32 = [&](size_t at, unsigned value) {
        for (int i = 0; i < 4; ++i)
            dib[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    put32(0, 40);
    put32(4, kSide);
    put32(8, kSide * 2); // colour image and mask
    dib[12] = 1;  // planes
    dib[14] = 32; // bits per pixel
    put32(20, static_cast<unsigned>(kColourBytes + kMaskRow * kSide));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            put32(40 + (static_cast<size_t>(kSide - 1 - y) * kSide + x) * 4, Colour(kRows[y * kSide + x]));
    return dib;
}

constexpr auto kIcon = MakeIcon();

} // namespace

void morvel::resources::RegisterProgramIcon()
{
    RegisterResource(RT_ICON, IDI_PROGRAM, std::as_bytes(std::span(kIcon)));
}
