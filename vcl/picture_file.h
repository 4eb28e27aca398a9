#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace canvas {
class TCanvas;
class TDrawingRecord;
}  // namespace canvas

namespace vcl {

using canvas::TCanvas;

// The files a picture can be written to: PNG holds the bitmap pixel for
// pixel, SVG and PDF the drawing as vectors.
enum class TPictureFormat { Png, Svg, Pdf };

// What follows the last "." of the file's name, when there is one: "" for
// "obrazek.", none for "obrazek" or "obrazky.d/obrazek".
std::optional<std::string> ExtensionOf(std::string_view path);

// The format a file name asks for by its extension (.png, .svg or .pdf, in
// any case); none for another extension or none at all.
std::optional<TPictureFormat> PictureFormatOf(std::string_view path);

// Whether a file name asks for an animated GIF (.gif in any case).
bool IsGifFileName(std::string_view path);

// Whether a file name asks for a sound (.wav in any case).
bool IsWavFileName(std::string_view path);

// A picture file could not be written. The file of that name, if there was
// one, is as it was, and no part of the new one is left behind.
class EWriteError : public std::runtime_error {
 public:
  EWriteError(std::string path, std::string reason);

  const std::string& Path() const { return path_; }
  // What the system said, e.g. "Not a directory".
  const std::string& Reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

// Writes the picture in `format` to `path`, made whole in memory first and
// then written as WriteWholeFile does: a failed or interrupted write leaves
// the old file as it was and no part of the new one, and a path that names
// something other than a regular file is refused rather than replaced. A
// PDF carries `title`. Needs no window and no running application. Throws EWriteError, or
// std::bad_alloc when memory runs out.
void WritePictureFile(const std::string& path, TPictureFormat format, const TCanvas& canvas,
                      const canvas::TDrawingRecord& record, const std::string& title);

}  // namespace vcl
