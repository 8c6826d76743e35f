/*
 * Both switches read info.ini anew on each call, and a read that returns 0 counts as on.
 */
#include "PopupSwitches.h"

#include "ThemePath.h"

namespace {

BOOL ReadSwitch(const wchar_t* key)
{
    CString value;
    return gf_ReadUserIni(L"info.ini", L"Environment", key, &value) == 0 || value == L"1";
}

} // namespace

BOOL ReadGpsPopup() { return ReadSwitch(L"GpsPopup"); }

BOOL ReadGraphPopup() { return ReadSwitch(L"GraphPopup"); }
