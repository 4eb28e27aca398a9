/*
 * Tells file types apart by the extension alone, without opening the file; the yes-or-no tests and
 * PictureFormatOf all compare one lower-cased suffix.
 */
#include "export/file_types.h"

namespace files {

std::optional<std::string> ExtensionOf(std::string_view path) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  const std::string_view name = path.substr(path.rfind('/') + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return std::string(name.substr(dot + 1));
}

namespace {

// Compared as ASCII: the bytes of a name need not be UTF-8.
std::string LowerCaseExtensionOf(std::string_view path) {
  // A missing extension and an empty one both become "", which matches no type.
  std::string suffix = ExtensionOf(path).value_or("");
  for (char& c : suffix) {
    if ('A' <= c && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return suffix;
}

}  // namespace

std::optional<TPictureFormat> PictureFormatOf(std::string_view path) {
  const std::string suffix = LowerCaseExtensionOf(path);
  if (suffix == "png") return TPictureFormat::Png;
  if (suffix == "svg") return TPictureFormat::Svg;
  if (suffix == "pdf") return TPictureFormat::Pdf;
  return std::nullopt;
}

bool IsGifFileName(std::string_view path) { return LowerCaseExtensionOf(path) == "gif"; }

bool IsWavFileName(std::string_view path) { return LowerCaseExtensionOf(path) == "wav"; }

}  // namespace files
