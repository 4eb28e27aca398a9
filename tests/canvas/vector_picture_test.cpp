#include "canvas/vector_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <ostream>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/svg_picture.h"

namespace canvas {

// For a failure message; found beside the type.
void PrintTo(const TVectorPoint& point, std::ostream* out) {
  *out << "(" << point.X << ", " << point.Y << ")";
}

namespace {

// What a painter was handed, in order.
struct PaintedLine {
  std::vector<TVectorPoint> points;
  TColor color;
  double width;
  TLineCap cap;
  double dashOn, dashOff, dashOffset;
};
struct PaintedFill {
  TRect rect;
  TColor color;
};
struct PaintedArea {
  std::vector<std::vector<TVectorPoint>> polygons;
  TColor color;
};

class PaintLog : public TVectorPainter {
 public:
  void Fill(const TRect& rect, TColor color) override { fills.push_back({rect, color}); }
  void Line(const TVectorLine& line) override {
    lines.push_back({{line.Points.begin(), line.Points.end()},
                     line.Color,
                     line.Width,
                     line.Cap,
                     line.DashOn,
                     line.DashOff,
                     line.DashOffset});
  }
  void Area(const TVectorArea& area) override {
    PaintedArea painted{{}, area.Color};
    auto corner = area.Corners.begin();
    for (const std::size_t count : area.CornerCounts) {
      painted.polygons.emplace_back(corner, corner + static_cast<std::ptrdiff_t>(count));
      corner += static_cast<std::ptrdiff_t>(count);
    }
    areas.push_back(painted);
  }

  std::vector<PaintedFill> fills;
  std::vector<PaintedLine> lines;
  std::vector<PaintedArea> areas;
};

PaintLog Painted(const std::function<void(TCanvas&)>& draw) {
  TDrawingRecord record(40, 30);
  TCanvas canvas(40, 30);
  canvas.SetRecord(&record);
  draw(canvas);
  PaintLog log;
  PaintVectors(record, log);
  return log;
}

using VectorPoints = std::vector<TVectorPoint>;

TEST(VectorPicture, TheBackgroundCoversTheBitmapFirst) {
  const PaintLog log = Painted([](TCanvas& canvas) {
    canvas.Brush.Color = clRed;
    canvas.FillRect(Rect(0, 0, 40, 30));
  });
  ASSERT_EQ(log.fills.size(), 1u);
  EXPECT_EQ(log.fills[0].rect, Rect(0, 0, 40, 30));
  EXPECT_EQ(log.fills[0].color, clRed);
}

// Where each pen's line runs, so that it covers the pixels the canvas lit.
struct LayoutCase {
  const char* name;
  int32_t width;
  TPoint from, to;
  VectorPoints points;
  double lineWidth;
};

TEST(VectorPicture, LinesCoverThePixelsThePenPainted) {
  const LayoutCase cases[] = {
      // Pixels 2..7 of row 3: centres 2.5 to 7.5, square caps reach 2 and 8.
      {"one pixel, rightward", 1, {2, 3}, {8, 3}, {{2.5, 3.5}, {7.5, 3.5}}, 1},
      {"one pixel, leftward", 1, {8, 3}, {2, 3}, {{8.5, 3.5}, {3.5, 3.5}}, 1},
      {"one pixel, diagonal", 1, {0, 0}, {10, 5}, {{0.5, 0.5}, {9.5, 5}}, 1},
      // Squares at x-1..x: the line runs on the pixel corners, ends included.
      {"two pixels", 2, {2, 3}, {8, 3}, {{2, 3}, {8, 3}}, 2},
  };
  for (const LayoutCase& layout : cases) {
    SCOPED_TRACE(layout.name);
    const PaintLog log = Painted([&](TCanvas& canvas) {
      canvas.Pen.Width = layout.width;
      canvas.MoveTo(layout.from.X, layout.from.Y);
      canvas.LineTo(layout.to.X, layout.to.Y);
    });
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].points, layout.points);
    EXPECT_EQ(log.lines[0].width, layout.lineWidth);
    EXPECT_EQ(log.lines[0].cap, TLineCap::Square);
    EXPECT_EQ(log.lines[0].dashOn, 0);
  }
}

double SignedArea(const VectorPoints& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const TVectorPoint& from = polygon[i];
    const TVectorPoint& to = polygon[(i + 1) % polygon.size()];
    twice += from.X * to.Y - to.X * from.Y;
  }
  return twice / 2;
}

// A pen three pixels or wider covers what its squares cover: the squares at
// both ends and between them a band whose slanting sides lie half the slope
// inside the hull of the two, halfway along the staircase the squares make.
TEST(VectorPicture, AWidePenIsTheGroundItsSquaresCover) {
  struct BandCase {
    const char* name;
    int32_t width;
    TPoint from, to;
    VectorPoints corners;
  };
  // clang-format off
  const BandCase cases[] = {
      // Squares x-1..x+1 centred on pixel centres 2.5,3.5 to 8.5,9.5; the
      // staircase's outer corners run from (4, 2) to (10, 8), its inner
      // ones a pixel lower.
      {"three pixels, diagonal", 3, {2, 3}, {8, 9},
       {{1, 2}, {4, 2}, {4, 2.5}, {9.5, 8}, {10, 8}, {10, 11}, {7, 11}, {7, 10.5}, {1.5, 5}, {1, 5}}},
      // A slope of 1/4: the band's sides lie an eighth inside the hull.
      {"five pixels, shallow, up and left", 5, {20, 20}, {12, 18},
       {{23, 23}, {18, 23}, {18, 22.875}, {10.5, 21}, {10, 21}, {10, 16}, {15, 16}, {15, 16.125},
        {22.5, 18}, {23, 18}}},
      // Squares x-2..x+1: centred on pixel corners.
      {"four pixels, leftward", 4, {8, 3}, {2, 3}, {{10, 5}, {0, 5}, {0, 1}, {10, 1}}},
      {"three pixels, upward", 3, {5, 9}, {5, 2}, {{4, 11}, {4, 1}, {7, 1}, {7, 11}}},
  };
  // clang-format on
  for (const BandCase& band : cases) {
    SCOPED_TRACE(band.name);
    const PaintLog log = Painted([&](TCanvas& canvas) {
      canvas.Pen.Color = clRed;
      canvas.Pen.Width = band.width;
      canvas.MoveTo(band.from.X, band.from.Y);
      canvas.LineTo(band.to.X, band.to.Y);
    });
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(log.areas.size(), 1u);
    EXPECT_EQ(log.areas[0].color, clRed);
    EXPECT_EQ(log.areas[0].polygons, std::vector<VectorPoints>{band.corners});
  }
}

// One polygon per segment, all going round the same way, so that the
// nonzero rule fills where they overlap.
TEST(VectorPicture, AWidePolylineIsOnePolygonPerSegmentAllTurningAlike) {
  const TPoint path[] = {{20, 15}, {30, 15}, {35, 20}, {35, 25}, {30, 28},
                         {20, 28}, {12, 20}, {12, 14}, {16, 5},  {20, 15}};
  const PaintLog log = Painted([&](TCanvas& canvas) {
    canvas.Pen.Width = 5;
    canvas.MoveTo(path[0].X, path[0].Y);
    for (const TPoint& point : path) canvas.LineTo(point.X, point.Y);
  });
  ASSERT_EQ(log.areas.size(), 1u);
  ASSERT_EQ(log.areas[0].polygons.size(), std::size(path) - 1);
  for (const VectorPoints& polygon : log.areas[0].polygons) EXPECT_GT(SignedArea(polygon), 0);
}

// A line that lit one pixel, or stamped one square, is that square.
TEST(VectorPicture, ADotIsItsSquareFilled) {
  struct DotCase {
    int32_t width;
    TPoint from, to;
    TRect square;
  };
  const DotCase cases[] = {
      {2, {10, 10}, {10, 10}, Rect(9, 9, 11, 11)},
      {3, {10, 10}, {10, 10}, Rect(9, 9, 12, 12)},
      {1, {10, 10}, {11, 10}, Rect(10, 10, 11, 11)},
  };
  for (const DotCase& dot : cases) {
    const PaintLog log = Painted([&](TCanvas& canvas) {
      canvas.Pen.Color = clBlack;
      canvas.Pen.Width = dot.width;
      canvas.MoveTo(dot.from.X, dot.from.Y);
      canvas.LineTo(dot.to.X, dot.to.Y);
    });
    EXPECT_TRUE(log.lines.empty()) << dot.width;
    ASSERT_EQ(log.fills.size(), 2u) << dot.width;
    EXPECT_EQ(log.fills[1].rect, dot.square) << dot.width;
    EXPECT_EQ(log.fills[1].color, clBlack) << dot.width;
  }
}

TEST(VectorPicture, ATracedPolylineKeepsItsPointsAsTheyWere) {
  const PaintLog log = Painted([](TCanvas& canvas) {
    canvas.Pen.Width = 2;
    for (const auto& [from, to] : {std::pair{TPoint{5, 5}, TPoint{5, 5}},
                                   {TPoint{5, 5}, TPoint{9, 7}},
                                   {TPoint{9, 7}, TPoint{12, 12}}}) {
      canvas.MoveTo(from.X, from.Y);
      canvas.LineTo(to.X, to.Y);
    }
  });
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].points, (VectorPoints{{5, 5}, {9, 7}, {12, 12}}));
}

TEST(VectorPicture, ADashedLineIsItsGapColourUnderDashesFromTheFirstPixelsBackEdge) {
  const PaintLog log = Painted([](TCanvas& canvas) {
    canvas.Pen.Color = clRed;
    canvas.Pen.Style = psDash;
    canvas.Brush.Color = clYellow;
    canvas.MoveTo(30, 5);
    canvas.LineTo(0, 5);
  });
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].color, clYellow);
  EXPECT_EQ(log.lines[0].points, (VectorPoints{{30.5, 5.5}, {1.5, 5.5}}));
  EXPECT_EQ(log.lines[0].dashOn, 0);
  // Pixels 30..13 are the first dash: from x = 31 leftwards, 18 long.
  const PaintedLine& dashes = log.lines[1];
  EXPECT_EQ(dashes.color, clRed);
  EXPECT_EQ(dashes.points, (VectorPoints{{31, 5.5}, {1, 5.5}}));
  EXPECT_EQ(dashes.cap, TLineCap::Butt);
  EXPECT_EQ(dashes.dashOn, 18);
  EXPECT_EQ(dashes.dashOff, 6);
  EXPECT_EQ(dashes.dashOffset, 0);
}

// The canvas counts 18 and 6 pixels along the major axis; along a diagonal
// that is longer, and each segment goes on where the pattern stood. Each
// segment lays its own gaps before its dashes, as the canvas paints them,
// so one that runs back over the last covers its dashes with gaps.
TEST(VectorPicture, DashesAreStretchedAlongDiagonalsAndCarryTheirPhase) {
  const PaintLog log = Painted([](TCanvas& canvas) {
    canvas.Pen.Style = psDash;
    canvas.Brush.Color = clYellow;
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 10);
    canvas.LineTo(30, 10);
  });
  ASSERT_EQ(log.lines.size(), 4u);
  EXPECT_EQ(log.lines[0].color, clYellow);
  EXPECT_EQ(log.lines[0].points, (VectorPoints{{0.5, 0.5}, {9.5, 9.5}}));
  const PaintedLine& diagonal = log.lines[1];
  EXPECT_DOUBLE_EQ(diagonal.dashOn, 18 * std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(diagonal.dashOff, 6 * std::sqrt(2.0));
  EXPECT_EQ(diagonal.dashOffset, 0);
  EXPECT_EQ(log.lines[2].color, clYellow);
  EXPECT_EQ(log.lines[2].points, (VectorPoints{{10.5, 10.5}, {29.5, 10.5}}));
  const PaintedLine& flat = log.lines[3];
  EXPECT_EQ(flat.dashOn, 18);
  EXPECT_EQ(flat.dashOffset, 10);
}

TEST(VectorPicture, FillsComeInDrawingOrderBetweenTheLines) {
  const PaintLog log = Painted([](TCanvas& canvas) {
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 0);
    canvas.Brush.Color = clYellow;
    canvas.FillRect(Rect(1, 1, 4, 4));
  });
  ASSERT_EQ(log.fills.size(), 2u);
  EXPECT_EQ(log.fills[1].rect, Rect(1, 1, 4, 4));
  EXPECT_EQ(log.lines.size(), 1u);
}

// The SVG text: the bitmap's size in pixels, the background, then a
// polyline per line, in the bitmap's own coordinates.
TEST(SvgPicture, WritesTheDrawingAsPolylinesInPixelCoordinates) {
  TDrawingRecord record(561, 577);
  TCanvas canvas(561, 577);
  canvas.SetRecord(&record);
  canvas.Pen.Color = clYellow;
  canvas.MoveTo(551, 338);
  canvas.LineTo(10, 338);
  canvas.Pen.Color = clRed;
  canvas.Pen.Style = psDash;
  canvas.MoveTo(551, 52);
  canvas.LineTo(10, 52);
  canvas.Pen.Style = psSolid;
  canvas.Pen.Color = clBlack;
  canvas.Pen.Width = 2;
  canvas.MoveTo(564, 66);
  canvas.LineTo(553, 67);
  canvas.MoveTo(553, 67);
  canvas.LineTo(543, 67);

  const std::string svg = PictureSvg(record);
  const auto contains = [&](const std::string& part) {
    return svg.find(part) != std::string::npos;
  };
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  EXPECT_TRUE(contains("width=\"561\" height=\"577\" viewBox=\"0 0 561 577\""));
  EXPECT_TRUE(contains("<rect x=\"0\" y=\"0\" width=\"561\" height=\"577\" fill=\"#ffffff\"/>"));
  EXPECT_TRUE(
      contains("stroke=\"#ffff00\" stroke-width=\"1\" stroke-linecap=\"square\""
               " stroke-linejoin=\"round\" points=\"551.5,338.5 11.5,338.5\"/>"));
  EXPECT_TRUE(
      contains("stroke=\"#ff0000\" stroke-width=\"1\" stroke-linecap=\"butt\""
               " stroke-linejoin=\"round\" stroke-dasharray=\"18 6\""
               " stroke-dashoffset=\"0\" points=\"552,52.5 11,52.5\"/>"));
  EXPECT_TRUE(
      contains("stroke=\"#000000\" stroke-width=\"2\" stroke-linecap=\"square\""
               " stroke-linejoin=\"round\" points=\"564,66 553,67 543,67\"/>"));
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(SvgPicture, WritesAWidePenAsAFilledPath) {
  TDrawingRecord record(40, 30);
  TCanvas canvas(40, 30);
  canvas.SetRecord(&record);
  canvas.Pen.Width = 3;
  canvas.Pen.Color = clRed;
  canvas.MoveTo(2, 3);
  canvas.LineTo(8, 9);
  canvas.LineTo(20, 9);
  const std::string svg = PictureSvg(record);
  EXPECT_NE(svg.find("<path fill=\"#ff0000\" d=\"M 1,2 L 4,2 4,2.5 9.5,8 10,8 10,11 7,11 7,10.5"
                     " 1.5,5 1,5 Z M 7,8 L 22,8 22,11 7,11 Z\"/>\n"),
            std::string::npos)
      << svg;
}

TEST(SvgPicture, WritesPlainDecimalsEvenFarOut) {
  TDrawingRecord record(2000000, 10);
  record.AddLine({.Color = clBlack, .Width = 2, .Dashed = false, .GapColor = {}}, {1500000, 3},
                 {1999999, 7}, 0);
  const std::string svg = PictureSvg(record);
  EXPECT_NE(svg.find("points=\"1500000,3 1999999,7\""), std::string::npos) << svg;
  EXPECT_EQ(svg.find('e', svg.find("points")), std::string::npos);
}

}  // namespace
}  // namespace canvas
