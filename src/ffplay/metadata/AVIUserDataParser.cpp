/*
 * Returns -1 for every path, without opening or changing anything.
 */
#include "AVIUserDataParser.h"

int CAVIUserDataParser::Parse(const wchar_t*)
{
    return -1;
}
