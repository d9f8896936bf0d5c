#pragma once

// The window speaks UTF-16, the sheet UTF-8.

#include <string>
#include <string_view>

namespace rzy::win {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace rzy::win
