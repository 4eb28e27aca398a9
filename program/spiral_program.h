#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "canvas/canvas.h"
#include "plot/plot_frame.h"
#include "program/picture_description.h"
#include "trace/spiral_trace.h"

namespace program {

// The picture a command draws on, as it is at that moment.
struct Picture {
  canvas::TCanvas& canvas;
  plot::PlotFrame frame;
};

// What the program does, whatever shows it: OK with the fields' texts,
// the spiral tick, the end of a trace and "Nové zadání" on the plot's
// numbers, with the texts OK took (for a title) and the picture's
// description. The window, the page and the export each show and time it
// their own way; the behaviour is this one.
class SpiralProgram {
 public:
  // As the program is before its window first comes up: the point at 0;
  // ShowFirst puts it at the start angle.
  SpiralProgram() = default;

  // What the window does when it first comes up: the first point is the
  // start angle.
  void ShowFirst();

  // OK with the fields' texts as typed (UTF-8; the fields hold the
  // program's 8-bit text, so a character outside Latin-1 is no digit).
  // Reads fi, then a: for a text that is not a number returns the field's
  // message and changes nothing. Otherwise asks for the picture, draws the
  // axes and the asymptote on it, and the trace goes on from where the
  // point stands. An arithmetic error in the reading is thrown, as the
  // window's error box shows it, before anything changes.
  std::optional<std::string_view> Ok(std::string_view angleText, std::string_view coefficientText,
                                     const std::function<Picture()>& picture);

  bool Tracing() const { return trace_.Tracing(); }

  // The spiral tick; false once no trace goes on after it.
  bool Tick(const Picture& picture);

  // Ticks up to the last one that can change the picture, as RunToTheLastChange.
  uint64_t RunToTheLastChange(const Picture& picture, const trace::TraceProgress& progress = {});

  // "Nové zadání": the plot at rest and the picture white; without a
  // picture yet, the plot at rest alone.
  void Clear(const std::optional<Picture>& picture);

  // What the picture shows, and so what a screen reader says of it.
  PictureContent Content() const { return content_; }
  std::string Description() const;

  // fi and a as the last accepted OK took them.
  const std::string& AngleText() const { return angleText_; }
  const std::string& CoefficientText() const { return coefficientText_; }

  // The trace with the plot's three numbers; tests and benchmarks may set
  // them as a debugger would.
  const trace::SpiralTrace& Trace() const { return trace_; }
  trace::SpiralTrace& Trace() { return trace_; }

 private:
  trace::SpiralTrace trace_;
  PictureContent content_ = PictureContent::Empty;
  std::string angleText_;
  std::string coefficientText_;
};

}  // namespace program
