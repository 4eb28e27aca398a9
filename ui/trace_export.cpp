#include "ui/trace_export.h"

#include <exception>
#include <new>
#include <optional>
#include <variant>

#include "canvas/canvas.h"
#include "canvas/drawing_record.h"
#include "form/entries.h"
#include "form/form1_layout.h"
#include "form/message_boxes.h"
#include "plot/constants.h"
#include "plot/plot_frame.h"
#include "trace/spiral_trace.h"
#include "ui/animation_file.h"
#include "ui/picture_files.h"

namespace {

// The picture as the window lays it out at the 96 pixels per inch it was
// designed for.
struct PictureSize {
  int32_t width;
  int32_t height;
};

PictureSize WindowPictureSize() {
  for (const form::ComponentLayout& component : form::Form1Layout.Components) {
    if (component.Name == "Image1") return {component.Width, component.Height};
  }
  return {};
}

// A picture with its drawing record, traced off screen on numbers of its
// own, as the window would trace it after its first OK.
class ExportedPicture {
 public:
  explicit ExportedPicture(PictureSize size)
      : record_(size.width, size.height),
        canvas_(size.width, size.height),
        frame_(size.width, size.height) {
    canvas_.SetRecord(&record_);
  }

  void Start(double target, double a) { trace_.Start(canvas_, frame_, target, a); }
  void TraceToTheEnd(const TraceProgress& progress) {
    trace::RunToTheLastChange(trace_, canvas_, frame_, progress);
  }

  const vcl::TCanvas& Canvas() const { return canvas_; }
  const vcl::TDrawingRecord& Record() const { return record_; }

 private:
  vcl::TDrawingRecord record_;
  vcl::TCanvas canvas_;  // feeds record_, so goes after it
  plot::PlotFrame frame_;
  // As the window sets it when it first comes up.
  trace::SpiralTrace trace_{plot::StartAngle};
};

}  // namespace

ExportResult ExportTrace(std::string_view angleText, std::string_view coefficientText,
                         const std::string& path, const TraceProgress& progress,
                         std::optional<int64_t> animationMilliseconds) {
  const std::optional<vcl::TPictureFormat> format = vcl::PictureFormatOf(path);
  const bool animated = vcl::IsGifFileName(path);
  if (!format && !animated) return {ExportRejected, UnknownExportExtensionMessage(path)};
  try {
    // OK's reading of the fields, which hold the program's 8-bit text.
    const auto entries =
        form::ReadEntries(form::Latin1Text(angleText), form::Latin1Text(coefficientText));
    if (const auto* rejection = std::get_if<std::string_view>(&entries)) {
      return {ExportRejected, std::string(*rejection)};
    }
    const auto [target, a] = std::get<form::PlotEntries>(entries);
    const PictureSize size = WindowPictureSize();
    ExportedPicture picture(size);
    picture.Start(target, a);
    if (animated) {
      WriteAnimationFile(path, {size.width, size.height, target, a}, animationMilliseconds,
                         progress);
    } else {
      picture.TraceToTheEnd(progress);
      vcl::WritePictureFile(path, *format, picture.Canvas(), picture.Record(),
                            PictureTitle(angleText, coefficientText));
    }
  } catch (const vcl::EWriteError& error) {
    return {ExportWriteFailed, WriteFailureMessage(error)};
  } catch (const std::bad_alloc&) {
    return {ExportOutOfMemory, WriteFailureMessage(vcl::EWriteError(path, "programu došla paměť"))};
  } catch (const std::exception& error) {
    // What the error box would say.
    return {ExportRejected, form::ErrorBoxText(error.what())};
  }
  return {};
}
