#include "program/entries.h"

#include <cstdint>

#include "form/form1_layout.h"
#include "plot/plot.h"

namespace program {

std::variant<PlotEntries, std::string_view> ReadEntries(std::string_view angleText,
                                                        std::string_view coefficientText) {
  const plot::ParseResult angle = plot::ParseReal(angleText);
  if (angle.errorPosition != 0) return form::AngleIsNotANumber;
  const double target = plot::TargetAngleFromEntry(angle.value);
  const plot::ParseResult coefficient = plot::ParseReal(coefficientText);
  if (coefficient.errorPosition != 0) return form::CoefficientIsNotANumber;
  return PlotEntries{target, plot::StoreDouble(coefficient.value)};
}

namespace {

// The length of the UTF-8 sequence a lead byte starts, 0 for a byte that
// cannot lead one.
int SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

// A malformed sequence stands for one character that is not Latin-1.
std::string Latin1Text(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  size_t at = 0;
  while (at < utf8.size()) {
    const auto lead = static_cast<uint8_t>(utf8[at]);
    const int length = SequenceLength(lead);
    uint32_t character = length == 1 ? lead : lead & (0x7F >> length);
    int read = 1;
    bool wellFormed = length != 0;
    for (; wellFormed && read < length; ++read) {
      if (at + read >= utf8.size()) {
        wellFormed = false;
        break;
      }
      const auto next = static_cast<uint8_t>(utf8[at + read]);
      if ((next & 0xC0) != 0x80) {
        wellFormed = false;
        break;
      }
      character = character << 6 | (next & 0x3F);
    }
    // Three and four bytes (overlong forms included) are never Latin-1.
    text += wellFormed && length <= 2 && character <= 0xFF ? static_cast<char>(character) : '?';
    at += read;
  }
  return text;
}

}  // namespace program
