/*
 * Picks a picture format from a path's last suffix, so "a.svg.PNG" gives Png, and builds the write
 * error.
 */
#include "vcl/picture_file.h"

#include <QFileInfo>
#include <QString>

#include "vcl/qt/qt_string.h"

namespace vcl {

std::optional<TPictureFormat> PictureFormatOf(std::string_view path) {
  const QString suffix = QFileInfo(ToQString(path)).suffix().toLower();
  if (suffix == "png") return TPictureFormat::Png;
  if (suffix == "svg") return TPictureFormat::Svg;
  if (suffix == "pdf") return TPictureFormat::Pdf;
  return std::nullopt;
}

// The base class is initialised first, so the message copies both strings before they are moved
// from.
EWriteError::EWriteError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

}  // namespace vcl
