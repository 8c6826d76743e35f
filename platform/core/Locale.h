// The C runtime's locale and the component runtime's start-up.
#pragma once

#include "core/WinTypes.h"

#include <clocale>
#include <locale.h>

// Sets the process locale like setlocale and answers its name (valid until the next call on
// this thread), or null when the locale is unknown. Numbers keep the "C" form whatever the
// locale: settings files and track data are parsed with '.' as the decimal point.
wchar_t* _wsetlocale(int category, const wchar_t* locale);

namespace morvel {

// For its lifetime, the calling thread reads and writes numbers in the "C" form ('.' as the
// decimal point, no grouping), whatever locale the process or a library has set.
class ClassicNumbers {
public:
    ClassicNumbers();
    ~ClassicNumbers();
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    locale_t m_previous;
};

} // namespace morvel

// Nothing here needs the component runtime: both succeed and do nothing.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
