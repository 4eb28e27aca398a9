// The program's arithmetic laid bare, for two builds of it to be compared
// line by line: this one compiled for the desktop and for WebAssembly must
// print the very same lines. Seed-fixed texts go through the number reader;
// seed-fixed pairs of fi and a through OK's reading, the step rule and the
// points; whole traces through the trace unit onto a canvas.
//
// Usage: differential reader SEED COUNT
//        differential geometry SEED COUNT
//        differential trace SEED COUNT
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "canvas/canvas.h"
#include "plot/constants.h"
#include "plot/float_errors.h"
#include "plot/geometry.h"
#include "plot/number_reader.h"
#include "plot/step_rule.h"
#include "trace/spiral_trace.h"

namespace {

// Raw draws only: the standard distributions differ between libraries.
class Draw {
 public:
  explicit Draw(uint64_t seed) : engine_(seed) {}
  uint64_t Below(uint64_t bound) { return engine_() % bound; }
  bool OneIn(uint64_t n) { return Below(n) == 0; }

 private:
  std::mt19937_64 engine_;
};

uint64_t BitsOf(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// An extended value's bits, on the x87 and in software alike.
[[maybe_unused]] plot::ExtendedBits ExtendedBitsOf(const long double& value) {
  plot::ExtendedBits bits{};
  unsigned char bytes[sizeof value] = {};
  std::memcpy(bytes, &value, sizeof value);
  std::memcpy(&bits.significand, bytes, 8);
  std::memcpy(&bits.signAndExponent, bytes + 8, 2);
  return bits;
}

[[maybe_unused]] plot::ExtendedBits ExtendedBitsOf(const plot::SoftExtended& value) {
  return {value.SignAndExponent(), value.Significand()};
}

std::string Digits(Draw& draw, uint64_t most) {
  std::string digits;
  for (uint64_t n = draw.Below(most) + 1; n > 0; --n) digits += char('0' + draw.Below(10));
  return digits;
}

// A text as someone might type it into a field, now and then with a slip.
std::string NumberText(Draw& draw) {
  static const char Other[] = " +-.eE,x\t0123456789";
  std::string text;
  for (uint64_t n = draw.Below(3); draw.OneIn(4) && n > 0; --n) text += ' ';
  if (draw.OneIn(3)) text += draw.OneIn(2) ? '-' : '+';
  text += Digits(draw, draw.OneIn(8) ? 40 : 8);
  if (draw.OneIn(2)) text += "." + Digits(draw, draw.OneIn(8) ? 30 : 6);
  if (draw.OneIn(3)) {
    text += draw.OneIn(2) ? 'e' : 'E';
    if (draw.OneIn(2)) text += draw.OneIn(2) ? '-' : '+';
    // Now and then near the ends of the extended and the double range.
    const uint64_t kind = draw.Below(4);
    const uint64_t exponent = kind == 0   ? 4900 + draw.Below(80)
                              : kind == 1 ? 300 + draw.Below(30)
                                          : draw.Below(40);
    text += std::to_string(exponent);
  }
  if (draw.OneIn(20)) {
    // One draw after the other: the order in which a call's arguments are
    // worked out differs between compilers.
    const uint64_t at = draw.Below(text.size() + 1);
    text.insert(at, 1, Other[draw.Below(sizeof Other - 1)]);
  }
  if (draw.OneIn(50)) text.clear();
  return text;
}

// What the reader makes of a text: the error position, the value's bits,
// and the double it is stored as (or that storing it overflows).
std::string ReaderLine(std::string_view text) {
  char line[128];
  try {
    const plot::ParseResult result = plot::ParseReal(text);
    const plot::ExtendedBits bits = ExtendedBitsOf(result.value);
    std::string stored = "-";
    if (result.errorPosition == 0) {
      try {
        char hex[24];
        std::snprintf(hex, sizeof hex, "%016" PRIx64, BitsOf(plot::StoreDouble(result.value)));
        stored = hex;
      } catch (const plot::EOverflow&) {
        stored = "overflow";
      }
    }
    std::snprintf(line, sizeof line, "%d %04x:%016" PRIx64 " %s", int(result.errorPosition),
                  unsigned(bits.signAndExponent), bits.significand, stored.c_str());
  } catch (const plot::EOverflow&) {
    std::snprintf(line, sizeof line, "overflow");
  }
  return line;
}

int Reader(uint64_t seed, uint64_t count) {
  Draw draw(seed);
  for (uint64_t i = 0; i < count; ++i) std::printf("%s\n", ReaderLine(NumberText(draw)).c_str());
  return 0;
}

// fi and a as OK reads them; false for a text it rejects.
bool ReadRoad(const std::string& fi, const std::string& a, double& target, double& coefficient) {
  try {
    const plot::ParseResult angle = plot::ParseReal(fi);
    const plot::ParseResult factor = plot::ParseReal(a);
    if (angle.errorPosition != 0 || factor.errorPosition != 0) return false;
    target = plot::TargetAngleFromEntry(angle.value);
    coefficient = plot::StoreDouble(factor.value);
    return true;
  } catch (const plot::EOverflow&) {
    return false;
  }
}

int Geometry(uint64_t seed, uint64_t count) {
  Draw draw(seed);
  const plot::PlotFrame frame(561, 577);
  for (uint64_t i = 0; i < count; ++i) {
    double target = 0;
    double a = 0;
    const std::string fi = NumberText(draw);
    const std::string coefficient = NumberText(draw);
    if (!ReadRoad(fi, coefficient, target, a)) {
      std::printf("rejected\n");
      continue;
    }
    // The first ticks from the start, then a stretch further out.
    uint64_t hash = 1469598103934665603u;
    const auto mix = [&hash](uint64_t value) { hash = (hash ^ value) * 1099511628211u; };
    double t = plot::StartAngle;
    if (draw.OneIn(2)) t = double(draw.Below(1000000)) / 100 + 0.1;
    for (int tick = 0; tick < 64; ++tick) {
      const plot::PixelPoint point = plot::SpiralPoint(frame, a, t);
      mix(uint32_t(point.x));
      mix(uint32_t(point.y));
      mix(plot::SpiralRestsAtOrigin(a, t));
      t = plot::AdvanceAngle(t, target);
      mix(BitsOf(t));
    }
    std::printf("%016" PRIx64 " %016" PRIx64 " %d %016" PRIx64 "\n", BitsOf(target), BitsOf(a),
                int(plot::AsymptoteOffset(a)), hash);
  }
  return 0;
}

// Whole traces on the window's picture: the ticks to the last change and
// the final picture's pixels, hashed.
int Trace(uint64_t seed, uint64_t count) {
  Draw draw(seed);
  for (uint64_t i = 0; i < count; ++i) {
    const double target = double(draw.Below(4000) + 1) / 100;
    const double sign = draw.OneIn(2) ? -1.0 : 1.0;
    const double a = sign * double(draw.Below(100000) + 1) / 1000;
    trace::SpiralTrace spiral(plot::StartAngle);
    canvas::TCanvas canvas(561, 577);
    const plot::PlotFrame frame(561, 577);
    spiral.Start(canvas, frame, target, a);
    const uint64_t ticks = trace::RunToTheLastChange(spiral, canvas, frame);
    uint64_t hash = 1469598103934665603u;
    for (int32_t p = 0; p < 561 * 577; ++p) hash = (hash ^ canvas.Bits()[p]) * 1099511628211u;
    std::printf("%016" PRIx64 " %016" PRIx64 " %" PRIu64 " %016" PRIx64 "\n", BitsOf(target),
                BitsOf(a), ticks, hash);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: differential reader|geometry|trace SEED COUNT\n");
    return 2;
  }
  const std::string_view mode = argv[1];
  const uint64_t seed = std::strtoull(argv[2], nullptr, 10);
  const uint64_t count = std::strtoull(argv[3], nullptr, 10);
  if (mode == "reader") return Reader(seed, count);
  if (mode == "geometry") return Geometry(seed, count);
  if (mode == "trace") return Trace(seed, count);
  std::fprintf(stderr, "differential: no mode %s\n", argv[1]);
  return 2;
}
