/*
 * Draws the recorded picture with a QPainter. PaintPictureInto maps the picture's pixels onto the
 * target area and clips to them, then PaintVectors calls QtVectorPainter for each piece, which can
 * therefore use picture coordinates unchanged. The caller's painter settings are saved first and
 * restored at the end.
 */
#include "export/picture_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cstddef>

#include "canvas/colors.h"
#include "canvas/rect.h"
#include "canvas/vector_picture.h"

namespace files {
namespace {

using canvas::TColor;
using canvas::TLineCap;
using canvas::TRect;
using canvas::TVectorArea;
using canvas::TVectorLine;
using canvas::TVectorPainter;
using canvas::TVectorPoint;

QColor ToQColor(TColor color) { return QColor(color.Red, color.Green, color.Blue); }

class QtVectorPainter : public TVectorPainter {
 public:
  explicit QtVectorPainter(QPainter& painter) : painter_(painter) {}

  void Fill(const TRect& rect, TColor color) override {
    painter_.fillRect(QRectF(rect.Left, rect.Top, static_cast<double>(rect.Right) - rect.Left,
                             static_cast<double>(rect.Bottom) - rect.Top),
                      ToQColor(color));
  }

  void Line(const TVectorLine& line) override {
    QPen pen(ToQColor(line.Color));
    pen.setWidthF(line.Width);
    // A flat cap keeps each dash at its given length; a square one would lengthen it by half the
    // pen's width at either end.
    pen.setCapStyle(line.Cap == TLineCap::Square ? Qt::SquareCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // Setting a pattern also switches the pen to a custom dash style; otherwise it stays solid.
    // The offset is divided by the width just as the lengths are.
    if (line.DashOn > 0) {
      // Qt measures dashes in pen widths.
      pen.setDashPattern({line.DashOn / line.Width, line.DashOff / line.Width});
      pen.setDashOffset(line.DashOffset / line.Width);
    }
    QPolygonF polyline;
    polyline.reserve(static_cast<qsizetype>(line.Points.size()));
    for (const TVectorPoint& point : line.Points) polyline << QPointF(point.X, point.Y);
    painter_.setPen(pen);
    painter_.drawPolyline(polyline);
  }

  // One path, so that smoothed edges leave no seam where the polygons
  // meet; the winding rule fills their union.
  void Area(const TVectorArea& area) override {
    QPainterPath path;
    // The path's default odd-even rule would leave holes where two polygons overlap.
    path.setFillRule(Qt::WindingFill);
    std::size_t next = 0;
    for (const std::size_t count : area.CornerCounts) {
      QPolygonF polygon;
      polygon.reserve(static_cast<qsizetype>(count));
      for (std::size_t i = 0; i < count; ++i, ++next)
        polygon << QPointF(area.Corners[next].X, area.Corners[next].Y);
      path.addPolygon(polygon);
      // addPolygon leaves the outline open, so it is closed before the next polygon begins.
      path.closeSubpath();
    }
    painter_.fillPath(path, ToQColor(area.Color));
  }

 private:
  QPainter& painter_;
};

}  // namespace

void PaintPictureInto(QPainter& painter, const QRectF& area, const canvas::TDrawingRecord& record) {
  // An empty picture has nothing to show and would make the scale divide by zero.
  if (record.Width() == 0 || record.Height() == 0) return;
  // The smaller ratio lets both sides fit: a picture of 400 by 200 in an area of 800 by 1000 has
  // ratios 2 and 5, so it is drawn at 800 by 400, starting 300 below the area's top.
  const double scale = std::min(area.width() / record.Width(), area.height() / record.Height());
  painter.save();
  // Moved before scaling, so the offset counts in the area's units and is not itself scaled.
  painter.translate(area.center().x() - scale * record.Width() / 2,
                    area.center().y() - scale * record.Height() / 2);
  painter.scale(scale, scale);
  // Set after the transform, so the rectangle is in picture pixels.
  painter.setClipRect(QRectF(0, 0, record.Width(), record.Height()));
  painter.setRenderHint(QPainter::Antialiasing);
  QtVectorPainter vectors(painter);
  PaintVectors(record, vectors);
  painter.restore();
}

}  // namespace files
