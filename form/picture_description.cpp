#include "form/picture_description.h"

#include <algorithm>

namespace {

// The number as it was typed, which is what the user knows it by, with a
// decimal comma, as Czech is read; the spaces the field lets lead it are
// not said.
std::string CzechNumber(std::string_view typed) {
  typed.remove_prefix(std::min(typed.find_first_not_of(' '), typed.size()));
  std::string number(typed);
  for (char& character : number) {
    if (character == '.') character = ',';
  }
  return number;
}

}  // namespace

std::string DescribePicture(PictureContent content, std::string_view angleText,
                            std::string_view coefficientText) {
  const std::string fi = "fi = " + CzechNumber(angleText);
  const std::string a = "a = " + CzechNumber(coefficientText);
  switch (content) {
    case PictureContent::Empty:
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
