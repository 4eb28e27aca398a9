// The trace replayed on a canvas of its own, as the window's 1 ms timer
// runs it, for the animation tests to hold the GIF against: the picture
// after given numbers of ticks, and the last tick that changes a pixel.
//
// Usage: trace_pictures [--to-the-end] WIDTH HEIGHT TARGET A OUTDIR [TICKS...]
//
// TARGET is the angle in radians (the field's text ÷ 100), A the
// coefficient. Prints the number of the last tick that changes any pixel
// (0 when none does) on the first line. For each TICKS the picture after
// that many ticks (the finished one when the trace ends sooner) is written
// to OUTDIR/ticks-TICKS.ppm, or, when OUTDIR is "-", its CRC-32 (as zlib
// computes it) over one byte a pixel, row by row, 0 for white, 1 yellow,
// 2 red and 3 black, is printed as "TICKS CRC" on a line of its own. A
// pixel of any other colour ends the tool with an error.
//
// The trace stops after the tick that NextTickIsLastChange() announced, as
// the program stops it; with --to-the-end it runs on until the trace ends
// by itself, so that a tick changing pixels after that announcement shows.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "plot/constants.h"
#include "plot/plot_frame.h"
#include "trace/spiral_trace.h"

namespace {

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "trace_pictures: " << message << '\n';
  std::exit(2);
}

[[noreturn]] void Usage() {
  Fail("usage: trace_pictures [--to-the-end] WIDTH HEIGHT TARGET A OUTDIR [TICKS...]");
}

double ParseNumber(const char* text) {
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || errno != 0) Fail(std::string("not a number: ") + text);
  return value;
}

uint64_t ParseCount(const char* text) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || text[0] == '-')
    Fail(std::string("not a count: ") + text);
  return value;
}

// The colours the picture may have, numbered as the checksums have them.
constexpr std::array<canvas::TColor, 4> Colours = {canvas::clWhite, canvas::clYellow, canvas::clRed,
                                                   canvas::clBlack};

uint8_t ColourNumber(uint32_t pixel) {
  for (size_t number = 0; number < Colours.size(); ++number) {
    if (Colours[number].Pixel() == pixel) return uint8_t(number);
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08X", unsigned(pixel));
  Fail(std::string("a pixel of the colour ") + hex + ", none of the picture's four");
}

// CRC-32 as zlib and PNG have it.
uint32_t Crc32(const std::vector<uint8_t>& bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> entries{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (const uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void WritePpm(const std::string& path, const canvas::TCanvas& canvas) {
  const size_t count = size_t(canvas.Width()) * size_t(canvas.Height());
  std::vector<uint8_t> rgb;
  rgb.reserve(count * 3);
  for (size_t i = 0; i < count; ++i) {
    const canvas::TColor colour = canvas::TColor::FromPixel(canvas.Bits()[i]);
    rgb.insert(rgb.end(), {colour.Red, colour.Green, colour.Blue});
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) Fail(path + ": " + std::strerror(errno));
  std::fprintf(file, "P6\n%d %d\n255\n", canvas.Width(), canvas.Height());
  const bool written = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
  if (std::fclose(file) != 0 || !written) Fail(path + ": write failed");
}

// Remembers what the picture showed after the last tick, as colour
// numbers, and tells whether a tick has changed any pixel since. Only the
// areas the canvas reports as painted are compared: a tick repaints black
// pixels black, and that is no change.
class ChangeWatch {
 public:
  explicit ChangeWatch(canvas::TCanvas& canvas) : canvas_(canvas) {
    const size_t count = size_t(canvas.Width()) * size_t(canvas.Height());
    for (size_t i = 0; i < count; ++i) shown_.push_back(ColourNumber(canvas.Bits()[i]));
    canvas.OnChange = [this](const canvas::TRect& area) { painted_.push_back(area); };
  }

  bool Changed() {
    bool changed = false;
    const size_t width = size_t(canvas_.Width());
    for (const canvas::TRect& area : painted_) {
      for (int32_t y = area.Top; y < area.Bottom; ++y) {
        for (int32_t x = area.Left; x < area.Right; ++x) {
          const size_t at = size_t(y) * width + size_t(x);
          const uint8_t now = ColourNumber(canvas_.Bits()[at]);
          if (shown_[at] == now) continue;
          shown_[at] = now;
          changed = true;
        }
      }
    }
    painted_.clear();
    return changed;
  }

  const std::vector<uint8_t>& Shown() const { return shown_; }

 private:
  canvas::TCanvas& canvas_;
  std::vector<uint8_t> shown_;
  std::vector<canvas::TRect> painted_;
};

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  bool toTheEnd = false;
  if (argc > 1 && std::strcmp(argv[1], "--to-the-end") == 0) {
    toTheEnd = true;
    ++first;
  }
  if (argc - first < 5) Usage();
  const int32_t width = int32_t(ParseCount(argv[first]));
  const int32_t height = int32_t(ParseCount(argv[first + 1]));
  const double target = ParseNumber(argv[first + 2]);
  const double a = ParseNumber(argv[first + 3]);
  const std::string folder = argv[first + 4];
  std::vector<uint64_t> wanted;
  for (int i = first + 5; i < argc; ++i) wanted.push_back(ParseCount(argv[i]));
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  if (width < 1 || height < 1) Fail("the picture needs a width and a height");

  // The numbers as the program has them before the first OK.
  trace::SpiralTrace trace(plot::StartAngle);
  canvas::TCanvas canvas(width, height);
  const plot::PlotFrame frame(width, height);
  trace.Start(canvas, frame, target, a);
  ChangeWatch watch(canvas);

  std::map<uint64_t, uint32_t> checksums;
  // A picture unchanged since the last checksum has that checksum.
  std::optional<uint32_t> checksum;
  auto next = wanted.begin();
  auto take = [&](uint64_t ticks) {
    for (; next != wanted.end() && *next <= ticks; ++next) {
      if (folder == "-") {
        if (!checksum) checksum = Crc32(watch.Shown());
        checksums[*next] = *checksum;
      } else {
        WritePpm(folder + "/ticks-" + std::to_string(*next) + ".ppm", canvas);
      }
    }
  };

  uint64_t ticks = 0;
  uint64_t lastChange = 0;
  take(0);
  while (trace.Tracing()) {
    const bool announcedLast = trace.NextTickIsLastChange();
    trace.Tick(canvas, frame);
    ++ticks;
    if (watch.Changed()) {
      lastChange = ticks;
      checksum.reset();
    }
    take(ticks);
    if (announcedLast && !toTheEnd) break;
  }
  take(UINT64_MAX);

  std::cout << lastChange << '\n';
  for (const auto& [count, crc] : checksums) std::cout << count << ' ' << crc << '\n';
  return 0;
}
