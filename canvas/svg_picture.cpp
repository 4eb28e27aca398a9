/*
 * Writes a recorded drawing as SVG text, all of it appended to one string. PictureSvg puts down
 * the header and the opening svg tag, then gives PaintVectors an SvgWriter that holds a reference
 * to that same string. PaintVectors calls back in drawing order, and since SVG paints later
 * elements over earlier ones, that order must reach the text unchanged. Nothing is escaped: only
 * fixed words, numbers and hex colours are written.
 */
#include "canvas/svg_picture.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>

#include "canvas/vector_picture.h"

namespace canvas {
namespace {

// Plain decimals, never an exponent, and the same whatever the locale.
void AppendNumber(std::string& out, double value) {
  std::array<char, 64> digits;
  // With no precision given, to_chars writes the fewest digits that read back as the same double:
  // 3.0 becomes 3 and 0.5 stays 0.5. It adds no terminating zero, so the text's end is result.ptr.
  const auto result =
      std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
  out.append(digits.data(), result.ptr);
}

void AppendColour(std::string& out, TColor color) {
  // Exactly "#", six digits and the terminating zero; red 255, green 128, blue 0 gives #ff8000.
  std::array<char, 8> hex;
  std::snprintf(hex.data(), hex.size(), "#%02x%02x%02x", color.Red, color.Green, color.Blue);
  out += hex.data();
}

class SvgWriter : public TVectorPainter {
 public:
  explicit SvgWriter(std::string& out) : out_(out) {}

  void Fill(const TRect& rect, TColor color) override {
    out_ += "<rect x=\"";
    AppendNumber(out_, rect.Left);
    out_ += "\" y=\"";
    AppendNumber(out_, rect.Top);
    out_ += "\" width=\"";
    // Widened before subtracting, as the difference of two 32-bit edges can overflow an int32_t.
    AppendNumber(out_, static_cast<double>(rect.Right) - rect.Left);
    out_ += "\" height=\"";
    AppendNumber(out_, static_cast<double>(rect.Bottom) - rect.Top);
    out_ += "\" fill=\"";
    AppendColour(out_, color);
    out_ += "\"/>\n";
  }

  void Line(const TVectorLine& line) override {
    out_ += "<polyline fill=\"none\" stroke=\"";
    AppendColour(out_, line.Color);
    out_ += "\" stroke-width=\"";
    AppendNumber(out_, line.Width);
    out_ += line.Cap == TLineCap::Square ? "\" stroke-linecap=\"square\""
                                         : "\" stroke-linecap=\"butt\"";
    out_ += " stroke-linejoin=\"round\"";
    // A DashOn of 0 means a solid line, so both dash attributes are left out. The lengths go out
    // undivided, since SVG measures dashes in user units.
    if (line.DashOn > 0) {
      out_ += " stroke-dasharray=\"";
      AppendNumber(out_, line.DashOn);
      out_ += ' ';
      AppendNumber(out_, line.DashOff);
      out_ += "\" stroke-dashoffset=\"";
      AppendNumber(out_, line.DashOffset);
      out_ += '"';
    }
    out_ += " points=\"";
    const char* separator = "";
    for (const TVectorPoint& point : line.Points) {
      out_ += separator;
      AppendNumber(out_, point.X);
      out_ += ',';
      AppendNumber(out_, point.Y);
      separator = " ";
    }
    out_ += "\"/>\n";
  }

  // One path of closed polygons; SVG's default nonzero rule fills their
  // union.
  void Area(const TVectorArea& area) override {
    out_ += "<path fill=\"";
    AppendColour(out_, area.Color);
    out_ += "\" d=\"";
    // Runs on across the polygons, as Corners holds them one after another: with counts 4 and 10
    // the second starts at index 4.
    std::size_t next = 0;
    const char* separator = "";
    for (const std::size_t count : area.CornerCounts) {
      out_ += separator;
      out_ += 'M';
      for (std::size_t i = 0; i < count; ++i, ++next) {
        // One L before the second corner serves the rest too, as further coordinate pairs repeat
        // the command.
        if (i == 1) out_ += " L";
        out_ += ' ';
        AppendNumber(out_, area.Corners[next].X);
        out_ += ',';
        AppendNumber(out_, area.Corners[next].Y);
      }
      out_ += " Z";
      separator = " ";
    }
    out_ += "\"/>\n";
  }

 private:
  std::string& out_;
};

}  // namespace

std::string PictureSvg(const TDrawingRecord& record) {
  std::string out;
  // About a dozen characters per point.
  out.reserve(512 + 12 * record.PointCount());
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
  AppendNumber(out, record.Width());
  out += "\" height=\"";
  AppendNumber(out, record.Height());
  // The same size as width and height, so one user unit is one bitmap pixel.
  out += "\" viewBox=\"0 0 ";
  AppendNumber(out, record.Width());
  out += ' ';
  AppendNumber(out, record.Height());
  out += "\">\n";
  SvgWriter writer(out);
  PaintVectors(record, writer);
  out += "</svg>\n";
  return out;
}

}  // namespace canvas
