#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace program {

// What OK takes from the two fields once both are numbers.
struct PlotEntries {
  double TargetAngle;
  double CoefficientA;
};

// OK's reading of fi and a, as the fields hold them in the program's 8-bit
// text: the entries, or the message for the first one that is not a number.
std::variant<PlotEntries, std::string_view> ReadEntries(std::string_view angleText,
                                                        std::string_view coefficientText);

// A field's UTF-8 text in the program's 8-bit text, one byte per character:
// Latin-1, and "?" for a character outside it, which no number contains.
std::string Latin1Text(std::string_view utf8);

}  // namespace program
