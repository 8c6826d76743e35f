// The magnifier cursor shown over a channel window: a lens with its hot spot at the centre of the
// glass. Rows of the 16 x 16 mask, '#' opaque black, '.' opaque white, ' ' transparent.
#include "ResourceGroups.h"
#include "ResourceIds.h"

#include "Win32.h"

namespace {

constexpr char kMagnifier[] =
    "HOTSPOT 6 6\n"
    "   #####        \n"
    "  #.....#       \n"
    " #.......#      \n"
    "#.........#     \n"
    "#.........#     \n"
    "#.........#     \n"
    "#.........#     \n"
    "#.........#     \n"
    " #.......#      \n"
    "  #.....##      \n"
    "   ########     \n"
    "         ###    \n"
    "          ###   \n"
    "           ###  \n"
    "            ### \n"
    "             ## \n";

} // namespace

void morvel::resources::RegisterCursors()
{
    RegisterResource(RT_CURSOR, IDC_MAGNIFIER, std::as_bytes(std::span(kMagnifier, sizeof kMagnifier - 1)));
}
