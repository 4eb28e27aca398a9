#include "canvas/canvas.h"

#include <algorithm>
#include <cstring>

#include "canvas/changed_area.h"
#include "canvas/clip.h"
#include "canvas/dash_pattern.h"
#include "canvas/drawing_record.h"
#include "canvas/square_stamp.h"
#include "canvas/stepped_line.h"

namespace canvas {

TCanvas::TCanvas(int32_t width, int32_t height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bits_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
  // White is all ones, byte by byte: one memset instead of a loop over
  // the pixels, which a just-loaded WebAssembly module runs slowly.
  static_assert(clWhite.Pixel() == 0xFFFFFFFFu);
  // An empty bitmap has no storage to point at.
  if (!bits_.empty()) std::memset(bits_.data(), 0xFF, bits_.size() * sizeof(uint32_t));
}

void TCanvas::MoveTo(int32_t x, int32_t y) {
  penPos_ = {x, y};
  dashPhase_ = 0;
}

void TCanvas::LineTo(int32_t x, int32_t y) {
  const TPoint target{x, y};
  const SteppedLine line = SteppedLine::Between(penPos_, target);
  const TRect changed = Pen.Width <= 1 ? DrawThinLine(line) : DrawWideLine(line);
  RecordLine(penPos_, target, changed);
  // Every pen keeps the count along the path, so switching to a dashed pen
  // in the middle of a chain continues the pattern where the chain is.
  dashPhase_ = DashPattern::After(dashPhase_, line.Steps);
  penPos_ = target;
  ReportChange(changed);
}

void TCanvas::FillRect(const TRect& rect) {
  const int32_t left = std::max(rect.Left, 0);
  const int32_t top = std::max(rect.Top, 0);
  const int32_t right = std::min(rect.Right, width_);
  const int32_t bottom = std::min(rect.Bottom, height_);
  if (left >= right || top >= bottom) return;
  // The first row pixel by pixel, the others copied from it in one block
  // each: a whole picture is filled at every OK.
  const size_t span = static_cast<size_t>(right - left);
  const auto rowStart = [this, left](int32_t y) {
    return bits_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) + left;
  };
  uint32_t* const first = rowStart(top);
  std::fill(first, first + span, Brush.Color.Pixel());
  for (int32_t y = top + 1; y < bottom; ++y) {
    std::memcpy(rowStart(y), first, span * sizeof(uint32_t));
  }
  if (record_ != nullptr) record_->AddFill(Rect(left, top, right, bottom), Brush.Color);
  ReportChange(Rect(left, top, right, bottom));
}

TColor TCanvas::Pixels(int32_t x, int32_t y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return clWhite;
  return TColor::FromPixel(
      bits_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
}

// One pixel per major step, the last step left out so that a chain of
// LineTo's paints each shared vertex once.
TRect TCanvas::DrawThinLine(const SteppedLine& line) {
  if (line.Steps == 0) return {};
  const std::optional<StepRange> visible =
      ClipSteps(line, {0, line.Steps - 1}, BitmapBox(line, SquareStamp{}));
  if (!visible) return {};

  const uint32_t penPixel = Pen.Color.Pixel();
  const uint32_t gapPixel = Brush.Color.Pixel();
  const bool dashed = Pen.Style == psDash;
  int64_t dashPosition = DashPattern::After(dashPhase_, visible->First);
  MinorWalker walker(line, visible->First);
  // Every visible step lies inside the bitmap, so the walk can move a pixel
  // pointer instead of computing each address.
  const int64_t majorStride = line.MajorDirection * (line.XMajor ? 1 : int64_t{width_});
  const int64_t minorStride = line.XMajor ? int64_t{width_} : 1;
  const TPoint first = line.PointAt(line.MajorAt(visible->First), walker.Minor());
  uint32_t* pixel = bits_.data() + static_cast<size_t>(first.Y) * static_cast<size_t>(width_) +
                    static_cast<size_t>(first.X);
  for (;;) {
    const bool inGap = dashed && !DashPattern::IsOn(dashPosition);
    *pixel = inGap ? gapPixel : penPixel;
    if (walker.Step() == visible->Last) break;
    const int64_t minorBefore = walker.Minor();
    walker.Advance();
    pixel += majorStride + (walker.Minor() - minorBefore) * minorStride;
    if (++dashPosition == DashPattern::Period) dashPosition = 0;
  }

  // Both coordinates are monotone along the line, so its two end pixels
  // span the changed area.
  ChangedArea area;
  area.Include(first);
  area.Include(line.PointAt(line.MajorAt(visible->Last), walker.Minor()));
  return area.Bounds();
}

// The union of the pen's square stamped at every step, both ends included.
// Painted one major coordinate at a time: the steps whose squares cover a
// given major coordinate are consecutive, their minor coordinates move by
// at most one per step, so together they cover one unbroken span. Each pixel
// is painted once, and a pen of any width costs no more than the bitmap.
TRect TCanvas::DrawWideLine(const SteppedLine& unorderedLine) {
  const SteppedLine line = unorderedLine.Ascending();
  const SquareStamp stamp = SquareStamp::ForWidth(Pen.Width);
  const std::optional<StepRange> visible = ClipSteps(line, {0, line.Steps}, BitmapBox(line, stamp));
  if (!visible) return {};

  const int64_t majorLimit = (line.XMajor ? width_ : height_) - 1;
  const int64_t minorLimit = (line.XMajor ? height_ : width_) - 1;
  const int64_t firstMajor = std::max<int64_t>(0, line.MajorAt(visible->First) - stamp.Before);
  const int64_t lastMajor = std::min(majorLimit, line.MajorAt(visible->Last) + stamp.After);
  // The steps whose squares cover `major` are those at major - After up to
  // major + Before, limited to the ones that touch the bitmap at all.
  auto firstCovering = [&](int64_t major) {
    return std::clamp(major - stamp.After - line.MajorStart, visible->First, visible->Last);
  };
  auto lastCovering = [&](int64_t major) {
    return std::clamp(major + stamp.Before - line.MajorStart, visible->First, visible->Last);
  };

  const uint32_t penPixel = Pen.Color.Pixel();
  MinorWalker first(line, firstCovering(firstMajor));
  MinorWalker last(line, lastCovering(firstMajor));
  ChangedArea area;
  for (int64_t major = firstMajor; major <= lastMajor; ++major) {
    while (first.Step() < firstCovering(major)) first.Advance();
    while (last.Step() < lastCovering(major)) last.Advance();
    const int64_t spanFirst =
        std::max<int64_t>(0, std::min(first.Minor(), last.Minor()) - stamp.Before);
    const int64_t spanLast =
        std::min(minorLimit, std::max(first.Minor(), last.Minor()) + stamp.After);
    if (spanFirst > spanLast) continue;
    PaintMinorSpan(line, major, spanFirst, spanLast, penPixel);
    area.Include(line.PointAt(major, spanFirst));
    area.Include(line.PointAt(major, spanLast));
  }
  return area.Bounds();
}

void TCanvas::PaintMinorSpan(const SteppedLine& line, int64_t major, int64_t first, int64_t last,
                             uint32_t pixel) {
  const size_t rowLength = static_cast<size_t>(width_);
  if (line.XMajor) {
    uint32_t* cell =
        bits_.data() + static_cast<size_t>(first) * rowLength + static_cast<size_t>(major);
    for (int64_t minor = first; minor <= last; ++minor, cell += rowLength) *cell = pixel;
  } else {
    uint32_t* row = bits_.data() + static_cast<size_t>(major) * rowLength;
    std::fill(row + first, row + last + 1, pixel);
  }
}

LineAlignedBox TCanvas::BitmapBox(const SteppedLine& line, const SquareStamp& stamp) const {
  const int64_t majorSize = line.XMajor ? width_ : height_;
  const int64_t minorSize = line.XMajor ? height_ : width_;
  return {-stamp.After, majorSize - 1 + stamp.Before, -stamp.After, minorSize - 1 + stamp.Before};
}

// Only what shows is recorded: a line wholly outside the bitmap is not.
void TCanvas::RecordLine(TPoint from, TPoint to, const TRect& changed) const {
  if (record_ == nullptr || changed.IsEmpty()) return;
  const bool dashed = Pen.Width <= 1 && Pen.Style == psDash;
  const TStrokeStyle style{.Color = Pen.Color,
                           .Width = std::max(Pen.Width, 1),
                           .Dashed = dashed,
                           .GapColor = dashed ? Brush.Color : TColor{}};
  record_->AddLine(style, from, to, dashPhase_);
}

void TCanvas::ReportChange(const TRect& changed) {
  if (!changed.IsEmpty() && OnChange) OnChange(changed);
}

}  // namespace canvas
