// libFuzzer target for the drawing record: any sequence of pens (any
// width, colour and style), brushes, moves, lines and fills with any 32-bit
// coordinates, drawn on a small canvas that records it. Every shape of the
// record, painted back at the bitmap's size, must cover the pixels its own
// operations painted, in their colours, to within a pixel (as the canvas
// tests compare them); every operation that painted must be in the record
// and none that did not; what no shape covers must be the record's
// background; and the SVG text must be well formed: balanced tags, quoted
// attributes, colours, and numbers that are plain finite decimals.
//
// Shape by shape, and a stroke segment by segment, rather than the whole
// picture at once: the one-pixel pen's vector line may take a pixel from a
// line drawn beside it before, which is no fault of the record but would
// count against it in the whole picture.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/dash_pattern.h"
#include "canvas/drawing_record.h"
#include "canvas/svg_picture.h"
#include "canvas/vector_picture.h"
#include "record_comparison.h"

namespace {

using canvas::TColor;
using canvas::TPoint;

enum class Kind { Pen, Brush, MoveTo, LineTo, FillRect, kMaxValue = FillRect };

struct Operation {
  Kind kind = Kind::MoveTo;
  TColor colour;
  int32_t width = 1;
  canvas::TPenStyle style = canvas::psSolid;
  TPoint first, second;
};

int32_t Coordinate(FuzzedDataProvider& data) {
  // Mostly near the bitmap, where pixels are lit, sometimes anywhere.
  if (data.ConsumeBool()) return data.ConsumeIntegralInRange<int32_t>(-80, 130);
  return data.ConsumeIntegral<int32_t>();
}

TPoint Point(FuzzedDataProvider& data) {
  const int32_t x = Coordinate(data);
  return {x, Coordinate(data)};
}

TColor Colour(FuzzedDataProvider& data) {
  // A few colours often, so that shapes meet shapes of their own colour.
  if (data.ConsumeBool()) {
    constexpr TColor few[] = {canvas::clBlack, canvas::clWhite, canvas::clRed, canvas::clYellow};
    return few[data.ConsumeIntegralInRange<size_t>(0, 3)];
  }
  return TColor::FromPixel(data.ConsumeIntegral<uint32_t>());
}

int32_t PenWidth(FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
      return data.ConsumeIntegralInRange<int32_t>(-1, 3);
    case 1:
      return data.ConsumeIntegralInRange<int32_t>(1, 60);
    case 2:
      return data.ConsumeIntegralInRange<int32_t>(1, 400);
    default:
      return data.ConsumeIntegral<int32_t>();
  }
}

Operation Decode(FuzzedDataProvider& data) {
  Operation operation;
  operation.kind = data.ConsumeEnum<Kind>();
  switch (operation.kind) {
    case Kind::Pen:
      operation.colour = Colour(data);
      operation.width = PenWidth(data);
      operation.style = data.ConsumeBool() ? canvas::psDash : canvas::psSolid;
      break;
    case Kind::Brush:
      operation.colour = Colour(data);
      break;
    case Kind::MoveTo:
    case Kind::LineTo:
      operation.first = Point(data);
      break;
    case Kind::FillRect:
      operation.first = Point(data);
      operation.second = Point(data);
      break;
  }
  return operation;
}

void Apply(canvas::TCanvas& canvas, const Operation& operation) {
  switch (operation.kind) {
    case Kind::Pen:
      canvas.Pen = {operation.colour, operation.width, operation.style};
      break;
    case Kind::Brush:
      canvas.Brush.Color = operation.colour;
      break;
    case Kind::MoveTo:
      canvas.MoveTo(operation.first.X, operation.first.Y);
      break;
    case Kind::LineTo:
      canvas.LineTo(operation.first.X, operation.first.Y);
      break;
    case Kind::FillRect:
      canvas.FillRect(canvas::Rect(operation.first.X, operation.first.Y, operation.second.X,
                                   operation.second.Y));
      break;
  }
}

// A colour other than all of `used`, to stand for "nothing painted here".
TColor Unused(std::initializer_list<TColor> used) {
  for (const TColor candidate : {TColor{1, 2, 3}, TColor{4, 5, 6}, TColor{7, 8, 9}})
    if (std::find(used.begin(), used.end(), candidate) == used.end()) return candidate;
  std::abort();
}

// The pixels an operation paints, in their colours, and 0 (no opaque
// pixel has it) where it paints none: the operation applied to a copy of
// the canvas, pen position and dash pattern included, whose pixels all
// have a colour the operation cannot paint.
std::vector<uint32_t> PaintedBy(const canvas::TCanvas& canvas, const Operation& operation) {
  canvas::TCanvas probe = canvas;
  probe.SetRecord(nullptr);
  probe.OnChange = nullptr;
  const TColor blank = Unused({canvas.Pen.Color, canvas.Brush.Color});
  probe.Brush.Color = blank;
  probe.FillRect(canvas::Rect(0, 0, canvas.Width(), canvas.Height()));
  probe.Brush = canvas.Brush;
  Apply(probe, operation);
  const size_t count = size_t(canvas.Width()) * size_t(canvas.Height());
  std::vector<uint32_t> painted(probe.Bits(), probe.Bits() + count);
  for (uint32_t& pixel : painted)
    if (pixel == blank.Pixel()) pixel = 0;
  return painted;
}

bool PaintsAny(const std::vector<uint32_t>& painted) {
  return std::any_of(painted.begin(), painted.end(), [](uint32_t pixel) { return pixel != 0; });
}

// Shapes painted back alone, in a record of their own over a background of
// a colour they do not have.
struct LoneShape {
  canvas::TDrawingRecord record;
  TColor blank;
};

LoneShape LoneFill(const canvas::TRecordedFill& fill, int32_t width, int32_t height) {
  LoneShape alone{canvas::TDrawingRecord(width, height), Unused({fill.Color})};
  alone.record.AddFill(canvas::Rect(0, 0, width, height), alone.blank);
  alone.record.AddFill(fill.Rect, fill.Color);
  return alone;
}

// Segment `segment` of a stroke, `phase` into the dash pattern.
LoneShape LoneStroke(const canvas::TRecordedStroke& stroke, size_t segment, int64_t phase,
                     int32_t width, int32_t height) {
  LoneShape alone{canvas::TDrawingRecord(width, height),
                  Unused({stroke.Style.Color, stroke.Style.GapColor})};
  alone.record.AddFill(canvas::Rect(0, 0, width, height), alone.blank);
  alone.record.AddLine(stroke.Style, stroke.Points[segment], stroke.Points[segment + 1], phase);
  if (alone.record.Shapes().size() != 1) std::abort();
  return alone;
}

// What the operations behind one shape of the record painted: for a stroke,
// each segment's (an operation that moved no point of the stroke goes with
// the last), for a fill the one.
using Painted = std::vector<uint32_t>;
struct DrawnShape {
  std::vector<Painted> segments;
};

[[noreturn]] void Fail(const char* what, std::string_view where) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(where.size()), where.data());
  std::abort();
}

// `alone` painted back against `painted`, within the canvas tests'
// tolerance.
void Compare(const LoneShape& alone, const Painted& painted, int32_t width, int32_t height) {
  canvas::test::PixelPainter back(canvas::Rect(-1, -1, width + 1, height + 1), alone.blank);
  canvas::PaintVectors(alone.record, back);
  const auto expected = [&](int32_t x, int32_t y) {
    const uint32_t pixel = painted[size_t(y) * size_t(width) + size_t(x)];
    return pixel != 0 ? TColor::FromPixel(pixel) : alone.blank;
  };
  const canvas::test::RecordComparison comparison =
      canvas::test::ComparePainted(back, width, height, expected, alone.blank);
  if (comparison.BeyondAPixel == 0) return;
  std::fprintf(stderr,
               "record and bitmap differ beyond a pixel at %d pixels, first at (%d, %d): "
               "bitmap %06x, record %06x\n",
               static_cast<int>(comparison.BeyondAPixel), comparison.FirstBeyond.X,
               comparison.FirstBeyond.Y, comparison.BitmapColour.Pixel() & 0xFFFFFFu,
               comparison.RecordColour.Pixel() & 0xFFFFFFu);
  std::abort();
}

// A fill as a whole, a stroke segment by segment: where two segments meet
// at a narrow angle, or the gaps of one dashed segment cover the dashes of
// one before it, the vector lines may fill or open a pixel between them
// that the canvas does not.
void CompareShape(const canvas::TRecordedShape& shape, const DrawnShape& drawn, int32_t width,
                  int32_t height) {
  if (const auto* fill = std::get_if<canvas::TRecordedFill>(&shape)) {
    Compare(LoneFill(*fill, width, height), drawn.segments.front(), width, height);
    return;
  }
  const auto& stroke = std::get<canvas::TRecordedStroke>(shape);
  if (drawn.segments.size() != stroke.Points.size() - 1) Fail("segments and lines apart", "");
  int64_t phase = stroke.DashPhase;
  for (size_t i = 0; i < drawn.segments.size(); ++i) {
    Compare(LoneStroke(stroke, i, phase, width, height), drawn.segments[i], width, height);
    phase = canvas::DashPattern::After(
        phase, canvas::DashPattern::StepsOf(stroke.Points[i], stroke.Points[i + 1]));
  }
}

bool IsSpace(char c) { return c == ' ' || c == '\n'; }
bool IsNameCharacter(char c) {
  return ('a' <= c && c <= 'z') || ('A' <= c && c <= 'Z') || ('0' <= c && c <= '9') || c == '-' ||
         c == ':';
}

// A number as the SVG writer writes it: an optional minus, digits, and an
// optional fraction; it must read back as a finite value of a sensible size.
void CheckNumber(std::string_view text) {
  std::size_t i = text.starts_with('-') ? 1 : 0;
  std::size_t digits = 0;
  for (; i < text.size() && '0' <= text[i] && text[i] <= '9'; ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && '0' <= text[i] && text[i] <= '9'; ++i) ++digits;
  }
  if (digits == 0 || i != text.size()) Fail("not a plain decimal", text);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
    Fail("number does not read back", text);
  // Points lie within the bitmap's reach: a few thousand million at most.
  if (std::fabs(value) > 1e10) Fail("number out of reach", text);
}

// Numbers separated by spaces or commas; in a path, the commands M, L and Z
// between them, every polygon closed.
void CheckNumberList(std::string_view name, std::string_view value) {
  const bool path = name == "d";
  std::size_t numbers = 0;
  std::size_t i = 0;
  while (i < value.size()) {
    if (value[i] == ' ' || value[i] == ',') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < value.size() && value[end] != ' ' && value[end] != ',') ++end;
    const std::string_view token = value.substr(i, end - i);
    if (path && (token == "M" || token == "L" || token == "Z")) {
      if (token != "L" && numbers % 2 != 0) Fail("odd coordinate count", value);
    } else {
      CheckNumber(token);
      ++numbers;
    }
    i = end;
  }
  if (numbers == 0 || ((name == "points" || path) && numbers % 2 != 0))
    Fail("bad number list", value);
  if (name == "points" && numbers < 4) Fail("polyline of one point", value);
  if (path && (!value.starts_with("M ") || !value.ends_with(" Z"))) Fail("open path", value);
}

void CheckAttribute(std::string_view name, std::string_view value) {
  if (value.find_first_of("<>&") != std::string_view::npos) Fail("unescaped text", value);
  if (name == "fill" || name == "stroke") {
    if (value == "none") return;
    const bool colour =
        value.size() == 7 && value[0] == '#' &&
        value.substr(1).find_first_not_of("0123456789abcdef") == std::string_view::npos;
    if (!colour) Fail("bad colour", value);
  } else if (name == "x" || name == "y" || name == "width" || name == "height" ||
             name == "stroke-width" || name == "stroke-dashoffset") {
    CheckNumber(value);
  } else if (name == "viewBox" || name == "points" || name == "stroke-dasharray" || name == "d") {
    CheckNumberList(name, value);
  }
}

// The document: the XML declaration, then one element tree whose tags
// balance, with only white space after it.
void CheckSvg(std::string_view svg) {
  constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  if (!svg.starts_with(declaration)) Fail("no XML declaration", svg.substr(0, 60));
  std::vector<std::string_view> open;
  bool rootClosed = false;
  std::size_t i = declaration.size();
  while (i < svg.size()) {
    if (svg[i] != '<') {
      if (!IsSpace(svg[i])) Fail("text outside the tags", svg.substr(i, 40));
      ++i;
      continue;
    }
    if (rootClosed) Fail("second root element", svg.substr(i, 40));
    const bool closing = i + 1 < svg.size() && svg[i + 1] == '/';
    std::size_t at = i + (closing ? 2 : 1);
    const std::size_t nameStart = at;
    while (at < svg.size() && IsNameCharacter(svg[at])) ++at;
    const std::string_view name = svg.substr(nameStart, at - nameStart);
    if (name.empty()) Fail("tag without a name", svg.substr(i, 40));
    if (closing) {
      if (at >= svg.size() || svg[at] != '>') Fail("bad closing tag", svg.substr(i, 40));
      if (open.empty() || open.back() != name) Fail("unbalanced tag", name);
      open.pop_back();
      rootClosed = open.empty();
      i = at + 1;
      continue;
    }
    if (open.empty() && name != "svg") Fail("root is not svg", name);
    for (;;) {
      while (at < svg.size() && IsSpace(svg[at])) ++at;
      if (at >= svg.size()) Fail("unfinished tag", name);
      if (svg[at] == '>' || svg.substr(at, 2) == "/>") break;
      const std::size_t attributeStart = at;
      while (at < svg.size() && IsNameCharacter(svg[at])) ++at;
      const std::string_view attribute = svg.substr(attributeStart, at - attributeStart);
      if (attribute.empty() || svg.substr(at, 2) != "=\"")
        Fail("bad attribute", svg.substr(at, 40));
      const std::size_t valueStart = at + 2;
      const std::size_t valueEnd = svg.find('"', valueStart);
      if (valueEnd == std::string_view::npos) Fail("unquoted attribute", attribute);
      CheckAttribute(attribute, svg.substr(valueStart, valueEnd - valueStart));
      at = valueEnd + 1;
    }
    if (svg[at] == '>') {
      open.push_back(name);
      i = at + 1;
    } else {
      if (open.empty()) Fail("empty root", name);
      i = at + 2;
    }
  }
  if (!rootClosed) Fail("unclosed root", open.empty() ? "none" : open.back());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const int32_t width = data.ConsumeIntegralInRange<int32_t>(0, 48);
  const int32_t height = data.ConsumeIntegralInRange<int32_t>(0, 48);
  canvas::TCanvas canvas(width, height);
  canvas::TDrawingRecord record(width, height);
  canvas.SetRecord(&record);

  std::vector<DrawnShape> drawn;  // one for each shape of the record
  while (data.remaining_bytes() > 0) {
    const Operation operation = Decode(data);
    if (operation.kind != Kind::LineTo && operation.kind != Kind::FillRect) {
      Apply(canvas, operation);
      continue;
    }
    const Painted painted = PaintedBy(canvas, operation);
    const size_t shapesBefore = record.Shapes().size();
    const auto* lastStroke =
        shapesBefore > 0 ? std::get_if<canvas::TRecordedStroke>(&record.Shapes().back()) : nullptr;
    const size_t pointsBefore = lastStroke != nullptr ? lastStroke->Points.size() : 0;
    Apply(canvas, operation);
    const size_t shapes = record.Shapes().size();
    if (!PaintsAny(painted)) {
      if (shapes != shapesBefore) Fail("recorded what painted nothing", "");
    } else if (operation.kind == Kind::FillRect && shapes == 0) {
      drawn.clear();  // the whole bitmap filled: the record starts afresh
    } else if (shapes == shapesBefore + 1) {
      drawn.push_back({{painted}});
    } else if (operation.kind == Kind::LineTo && shapes == shapesBefore && lastStroke != nullptr) {
      const size_t points = std::get<canvas::TRecordedStroke>(record.Shapes().back()).Points.size();
      if (points == pointsBefore + 1) {
        drawn.back().segments.push_back(painted);
      } else if (points == pointsBefore) {
        Painted& last = drawn.back().segments.back();
        for (size_t i = 0; i < painted.size(); ++i)
          if (painted[i] != 0) last[i] = painted[i];
      } else {
        Fail("a line added more than a point", "");
      }
    } else {
      Fail("painted but not recorded", "");
    }
  }

  std::vector<bool> covered(size_t(width) * size_t(height));
  for (size_t index = 0; index < drawn.size(); ++index) {
    CompareShape(record.Shapes()[index], drawn[index], width, height);
    for (const Painted& segment : drawn[index].segments)
      for (size_t i = 0; i < segment.size(); ++i) covered[i] = covered[i] || segment[i] != 0;
  }
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      if (!covered[size_t(y) * size_t(width) + size_t(x)] &&
          canvas.Pixels(x, y) != record.Background())
        Fail("a pixel no shape covers is not the background", "");

  CheckSvg(canvas::PictureSvg(record));
  return 0;
}
