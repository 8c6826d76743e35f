// The AVI user-data parser: no recording carries what it would read, so it finds nothing
// and the reader never makes it active.
#pragma once

#include "ISimpleParser.h"

class CAVIUserDataParser : public ISimpleParser {
public:
    int Parse(const wchar_t* path) override;
};
