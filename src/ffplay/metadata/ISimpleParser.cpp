/*
 * Defaults for a parser that understands nothing: parsing reports no results, and closing empties
 * them.
 */
#include "ISimpleParser.h"

int ISimpleParser::Parse(const wchar_t*)
{
    return 0;
}

int ISimpleParser::Close()
{
    frame_count = 0;
    m_gpsRecords = {};
    m_gsensor = {};
    return 0;
}
