/*
 * Builds the Czech sentence for each picture state, passing both numbers through the same
 * formatting.
 */
#include "ui/picture_description.h"

#include <cstdio>

namespace {

// Up to fifteen significant digits with a decimal comma, as Czech is read.
std::string CzechNumber(double value) {
  char digits[32];
  // Fifteen digits hide binary rounding, so 0.1 stays "0,1"; the longest result, such as
  // -1.23456789012345e-308, takes 22 characters and fits the buffer.
  std::snprintf(digits, sizeof digits, "%.15g", value);
  std::string number(digits);
  for (char& character : number) {
    if (character == '.') character = ',';
  }
  return number;
}

}  // namespace

std::string DescribePicture(PictureContent content, double angleEntry, double coefficient) {
  const std::string fi = "fi = " + CzechNumber(angleEntry);
  const std::string a = "a = " + CzechNumber(coefficient);
  switch (content) {
    case PictureContent::Empty:
      // Leaves the switch for the final return, which ignores both numbers and also serves a value
      // outside the enumeration.
      break;
    case PictureContent::Tracing:
      return "Osy, asymptota a hyperbolická spirála r = a/fi pro " + fi + " a " + a +
             ". Spirála se kreslí.";
    case PictureContent::Traced:
      return "Osy, asymptota a hyperbolická spirála r = a/fi pro " + fi + " a " + a +
             ". Spirála je nakreslena.";
    case PictureContent::AxesOnly:
      return "Osy a asymptota pro " + a + ". Pro " + fi + " se spirála nekreslí.";
  }
  return "Prázdný obrázek. Zadejte fi a a, pak stiskněte OK.";
}
