#pragma once

#include <string>
#include <string_view>

namespace vcl {

// The program's own strings are 8-bit, one byte per character, as the
// number reader expects. A control's UTF-8 text becomes Latin-1 here; a
// character outside Latin-1 becomes "?", which no number contains.
std::string AnsiString(std::string_view utf8);

}  // namespace vcl
