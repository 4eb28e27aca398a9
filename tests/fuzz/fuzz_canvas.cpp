// libFuzzer target for the raster canvas: any sequence of pens, brushes,
// moves, lines and fills with any 32-bit coordinates must stay inside the
// bitmap, and every pixel an operation changes must lie inside the
// rectangle it reports.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "canvas/canvas.h"

namespace {

// Turns the fuzzer's bytes into a small canvas and then a run of operations on it, until the bytes
// run out. The bitmap is copied before each operation and compared after it, so a stray pixel is
// blamed on the operation that painted it. A broken rule aborts, which libFuzzer keeps as a crash.
enum class Operation { Pen, Brush, MoveTo, LineTo, FillRect, kMaxValue = FillRect };

int32_t Coordinate(FuzzedDataProvider& data) {
  // Mostly near the bitmap, where pixels are lit, sometimes anywhere.
  if (data.ConsumeBool()) return data.ConsumeIntegralInRange<int32_t>(-80, 80);
  // With no bytes left this yields the lowest int32_t, so an input cut short ends on extreme
  // coordinates.
  return data.ConsumeIntegral<int32_t>();
}

canvas::TColor Colour(FuzzedDataProvider& data) {
  return canvas::TColor::FromPixel(data.ConsumeIntegral<uint32_t>());
}

void Apply(canvas::TCanvas& canvas, FuzzedDataProvider& data) {
  // ConsumeEnum picks from 0 up to kMaxValue, so an operation added after FillRect is drawn only
  // once kMaxValue names it.
  switch (data.ConsumeEnum<Operation>()) {
    case Operation::Pen:
      canvas.Pen.Color = Colour(data);
      canvas.Pen.Width = data.ConsumeBool() ? data.ConsumeIntegralInRange<int32_t>(-1, 6)
                                            : data.ConsumeIntegral<int32_t>();
      canvas.Pen.Style = data.ConsumeBool() ? canvas::psDash : canvas::psSolid;
      break;
    case Operation::Brush:
      canvas.Brush.Color = Colour(data);
      break;
    case Operation::MoveTo:
      canvas.MoveTo(Coordinate(data), Coordinate(data));
      break;
    case Operation::LineTo:
      canvas.LineTo(Coordinate(data), Coordinate(data));
      break;
    case Operation::FillRect:
      canvas.FillRect(
          canvas::Rect(Coordinate(data), Coordinate(data), Coordinate(data), Coordinate(data)));
      break;
  }
}

bool Inside(const canvas::TRect& rect, int32_t x, int32_t y) {
  return rect.Left <= x && x < rect.Right && rect.Top <= y && y < rect.Bottom;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const int32_t width = data.ConsumeIntegralInRange<int32_t>(0, 48);
  const int32_t height = data.ConsumeIntegralInRange<int32_t>(0, 48);
  canvas::TCanvas canvas(width, height);

  std::optional<canvas::TRect> reported;
  canvas.OnChange = [&](const canvas::TRect& changed) {
    // One operation may report once at most, and never an empty area. Right and Bottom are
    // exclusive: on a bitmap 48 wide, Right may be 48 but not 49.
    if (reported || changed.IsEmpty() || changed.Left < 0 || changed.Top < 0 ||
        changed.Right > width || changed.Bottom > height)
      std::abort();
    reported = changed;
  };

  const size_t pixelCount = size_t(width) * size_t(height);
  std::vector<uint32_t> before(pixelCount);
  while (data.remaining_bytes() > 0) {
    before.assign(canvas.Bits(), canvas.Bits() + pixelCount);
    // Without this, the next operation's report would count as a second one and abort.
    reported.reset();
    Apply(canvas, data);
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const size_t index = size_t(y) * size_t(width) + size_t(x);
        // A report wider than the change passes, since repainting a pixel in its own colour alters
        // nothing.
        if (canvas.Bits()[index] != before[index] && !(reported && Inside(*reported, x, y)))
          std::abort();
      }
    }
  }
  return 0;
}
