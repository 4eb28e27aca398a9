/*
 * Ties the reading of the entries, the trace and the picture's description into one state. Ok
 * starts the trace and records its texts and content; Tick or RunToTheLastChange then turns the
 * content to Traced once the trace has stopped. Clear empties the content, and Description is
 * worked out from what these left.
 */
#include "program/spiral_program.h"

#include <variant>

#include "plot/constants.h"
#include "program/entries.h"

namespace program {

void SpiralProgram::ShowFirst() { trace_.CurrentAngle = plot::StartAngle; }

std::optional<std::string_view> SpiralProgram::Ok(std::string_view angleText,
                                                  std::string_view coefficientText,
                                                  const std::function<Picture()>& picture) {
  // Both converted texts die with this statement, so a rejection's message must not view into
  // them.
  const auto entries = ReadEntries(Latin1Text(angleText), Latin1Text(coefficientText));
  if (const auto* rejection = std::get_if<std::string_view>(&entries)) return *rejection;
  const auto [target, a] = std::get<PlotEntries>(entries);

  // Only two good entries change the plot, so a rejected one never starts
  // or alters a trace behind the message that asks for new input.
  const Picture drawOn = picture();
  trace_.Start(drawOn.canvas, drawOn.frame, target, a);
  angleText_ = angleText;
  coefficientText_ = coefficientText;
  // Asked only after Start, which settles whether a trace goes on.
  content_ = Tracing() ? PictureContent::Tracing : PictureContent::AxesOnly;
  return std::nullopt;
}

bool SpiralProgram::Tick(const Picture& picture) {
  if (!Tracing()) return false;
  trace_.Tick(picture.canvas, picture.frame);
  // Asked again because this tick may have ended the trace; later ticks return above, leaving the
  // content alone.
  if (Tracing()) return true;
  content_ = PictureContent::Traced;
  return false;
}

uint64_t SpiralProgram::RunToTheLastChange(const Picture& picture,
                                           const trace::TraceProgress& progress) {
  const uint64_t ticks = trace::RunToTheLastChange(trace_, picture.canvas, picture.frame, progress);
  if (!Tracing()) content_ = PictureContent::Traced;
  return ticks;
}

void SpiralProgram::Clear(const std::optional<Picture>& picture) {
  if (picture) {
    trace_.Clear(picture->canvas, picture->frame);
  } else {
    trace_ = trace::SpiralTrace(plot::StartAngle);
  }
  // The texts stay, unused by the description while empty.
  content_ = PictureContent::Empty;
}

std::string SpiralProgram::Description() const {
  return DescribePicture(content_, angleText_, coefficientText_);
}

}  // namespace program
