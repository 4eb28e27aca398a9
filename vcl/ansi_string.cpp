#include "vcl/ansi_string.h"

#include <QList>

#include "vcl/qt/qt_string.h"

namespace vcl {

std::string AnsiString(std::string_view utf8) {
  const QList<uint> characters = ToQString(utf8).toUcs4();
  std::string ansi;
  ansi.reserve(static_cast<size_t>(characters.size()));
  for (uint character : characters) ansi += character <= 0xFF ? static_cast<char>(character) : '?';
  return ansi;
}

}  // namespace vcl
