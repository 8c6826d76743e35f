/*
 * Sets the C locale from wide names while keeping number formatting in the "C" locale, and lets a
 * scope switch its thread to that locale through ClassicNumbers.
 */
#include "core/Locale.h"

#include "core/Utf.h"

#include <string>

wchar_t* _wsetlocale(int category, const wchar_t* locale)
{
    std::string name = locale ? morvel::WideToUtf8(locale) : std::string();
    const char* set = std::setlocale(category, locale ? name.c_str() : nullptr);
    if (!set)
        return nullptr;
    thread_local std::wstring answer;
    // Copied before the next setlocale call, which may overwrite the returned string. The pointer
    // handed back lasts until this thread calls again.
    answer = morvel::Utf8ToWide(set);
    if (locale && (category == LC_ALL || category == LC_NUMERIC))
        std::setlocale(LC_NUMERIC, "C");
    return answer.data();
}

namespace morvel {

namespace {

locale_t ClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
    return classic;
}

} // namespace

ClassicNumbers::ClassicNumbers()
    : m_previous(ClassicLocale() ? uselocale(ClassicLocale()) : nullptr)
{
}

ClassicNumbers::~ClassicNumbers()
{
    if (m_previous)
        uselocale(m_previous);
}

} // namespace morvel

HRESULT CoInitialize(void*)
{
    return S_OK;
}

void CoUninitialize()
{
}
