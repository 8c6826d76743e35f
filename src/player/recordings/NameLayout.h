// Lays out the texts of a recording name: "%0Nd" numbers and "%s" texts, nothing else.
#pragma once

#include "core/CString.h"

#include <initializer_list>
#include <string_view>
#include <variant>

using LayoutArg = std::variant<int, std::wstring_view>;

// printf's results for those two conversions, without the general formatter, which would
// cost more than all the scanning of a name. Arguments of the wrong kind print nothing.
CString Layout(std::wstring_view layout, std::initializer_list<LayoutArg> args);
