#include "export/trace_export.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>

#include "canvas/canvas.h"
#include "canvas/drawing_record.h"
#include "export/animation_file.h"
#include "export/file_messages.h"
#include "export/file_types.h"
#include "export/picture_writer.h"
#include "export/sound_file.h"
#include "form/form1_layout.h"
#include "layout/message_boxes.h"
#include "plot/plot_frame.h"
#include "program/spiral_program.h"
#include "trace/long_work.h"

namespace files {
namespace {

// The picture as the window lays it out at the 96 pixels per inch it was
// designed for.
struct PictureSize {
  int32_t width;
  int32_t height;
};

PictureSize WindowPictureSize() {
  for (const layout::ComponentLayout& component : form::Form1Layout.Components) {
    if (component.Name == "Image1") return {component.Width, component.Height};
  }
  return {};
}

// The window's picture with its drawing record, off screen: the export's
// program draws on it as the window's draws on its own.
class ExportedPicture {
 public:
  explicit ExportedPicture(PictureSize size)
      : record_(size.width, size.height),
        canvas_(size.width, size.height),
        frame_(size.width, size.height) {
    canvas_.SetRecord(&record_);
  }

  program::Picture Picture() { return {canvas_, frame_}; }
  const canvas::TCanvas& Canvas() const { return canvas_; }
  const canvas::TDrawingRecord& Record() const { return record_; }

 private:
  canvas::TDrawingRecord record_;
  canvas::TCanvas canvas_;  // feeds record_, so goes after it
  plot::PlotFrame frame_;
};

// Tells `progress` the trace's share done measured against where it is
// expected to end rather than its target, which a point that comes to rest
// on the origin never reaches: so that the time left holds.
TraceProgress TowardsTheEnd(const trace::SpiralTrace& trace, const TraceProgress& progress) {
  const double start = trace.CurrentAngle;
  const double span = trace.TargetAngle - start;
  const double expected = trace::ExpectedEndAngle(trace.TargetAngle, trace.CoefficientA) - start;
  if (!progress || !(span > 0) || !(expected > 0)) return progress;
  return
      [progress, scale = span / expected](double done) { progress(std::min(1.0, done * scale)); };
}

}  // namespace

ExportResult ExportTrace(std::string_view angleText, std::string_view coefficientText,
                         const std::string& path, const TraceProgress& progress,
                         std::optional<int64_t> animationMilliseconds, double speed) {
  const std::optional<TPictureFormat> format = PictureFormatOf(path);
  const bool animated = IsGifFileName(path);
  const bool heard = IsWavFileName(path);
  if (!format && !animated && !heard) return {ExportRejected, UnknownExportExtensionMessage(path)};
  // A sound that could not be written says so in its own words.
  const auto failure = heard ? SoundWriteFailureMessage : WriteFailureMessage;
  try {
    // The program as the window has it when it first comes up, and OK.
    program::SpiralProgram program;
    program.ShowFirst();
    const PictureSize size = WindowPictureSize();
    ExportedPicture picture(size);
    if (const std::optional<std::string_view> rejection =
            program.Ok(angleText, coefficientText, [&] { return picture.Picture(); })) {
      return {ExportRejected, std::string(*rejection)};
    }
    if (animated) {
      const trace::SpiralTrace& numbers = program.Trace();
      WriteAnimationFile(path, {size.width, size.height, numbers.TargetAngle, numbers.CoefficientA},
                         animationMilliseconds, progress, speed);
    } else if (heard) {
      WriteSoundFile(path, program.Trace(), plot::PlotFrame(size.width, size.height),
                     animationMilliseconds, progress, speed);
    } else {
      program.RunToTheLastChange(picture.Picture(), TowardsTheEnd(program.Trace(), progress));
      WritePictureFile(path, *format, picture.Canvas(), picture.Record(),
                       PictureTitle(program.AngleText(), program.CoefficientText()));
    }
  } catch (const EWriteError& error) {
    return {ExportWriteFailed, failure(error)};
  } catch (const trace::ETooLong& tooLong) {
    // Ended by the progress, which says why.
    return {ExportRejected, tooLong.what()};
  } catch (const std::bad_alloc&) {
    return {ExportOutOfMemory, failure(EWriteError(path, "programu došla paměť"))};
  } catch (const std::exception& error) {
    // What the error box would say.
    return {ExportRejected, layout::ErrorBoxText(error.what())};
  }
  return {};
}

}  // namespace files
