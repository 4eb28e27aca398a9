#include "program/picture_description.h"

#include <algorithm>

namespace {

// A text longer than a screen reader's listener can follow (a pasted
// megabyte of zeros, say) is said by its start and its end only.
constexpr std::size_t QuotedEndCharacters = 20;
constexpr std::string_view Ellipsis = "…";

bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Where the character `count` characters from the start begins, or the
// text's end; a UTF-8 character is never cut.
std::size_t CharacterStart(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    if (StartsCharacter(text[at]) && count-- == 0) break;
  }
  return at;
}

std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

// The text whole while that is no longer than its start, an ellipsis and
// its end would be.
std::string Shortened(std::string_view text) {
  const std::size_t characters = CharacterCount(text);
  if (characters <= 2 * QuotedEndCharacters + 1) return std::string(text);
  const std::size_t head = CharacterStart(text, QuotedEndCharacters);
  const std::size_t tail = CharacterStart(text, characters - QuotedEndCharacters);
  return std::string(text.substr(0, head)).append(Ellipsis).append(text.substr(tail));
}

}  // namespace

// The number as it was typed, which is what the user knows it by, with a
// decimal comma, as Czech is read; the spaces the field lets lead it are
// not said, nor the middle of a very long text.
std::string CzechNumber(std::string_view typed) {
  typed.remove_prefix(std::min(typed.find_first_not_of(' '), typed.size()));
  std::string number = Shortened(typed);
  for (char& character : number) {
    if (character == '.') character = ',';
  }
  return number;
}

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
