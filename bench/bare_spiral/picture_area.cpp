/*
 * Keeps the picture in an image in memory, so that a repaint copies pixels and never redraws the
 * curve. StartPlot creates the image and must come before the first DrawSegment, which paints on
 * it unconditionally; until then paintEvent leaves the widget as it is.
 */
#include "bench/bare_spiral/picture_area.h"

#include <QPaintEvent>
#include <QPainter>

#include "plot/geometry.h"

namespace {

QPoint ToQPoint(plot::PixelPoint point) { return {point.x, point.y}; }

void DrawPlotSegment(QPainter& painter, const plot::Segment& segment) {
  painter.drawLine(ToQPoint(segment.from), ToQPoint(segment.to));
}

}  // namespace

PictureArea::PictureArea(QWidget* parent) : QWidget(parent) {}

void PictureArea::StartPlot(double coefficient) {
  // The image takes the widget's size at the first call and keeps it.
  if (image_.isNull()) {
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::white);
    // The image covers the whole widget from now on.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  const plot::PlotFrame frame(width(), height());
  QPainter painter(&image_);
  painter.setPen(QPen(Qt::yellow, 1));
  DrawPlotSegment(painter, plot::HorizontalAxis(frame));
  DrawPlotSegment(painter, plot::VerticalAxis(frame));
  painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
  DrawPlotSegment(painter, plot::AsymptoteSegment(frame, coefficient));
  update();
}

void PictureArea::DrawSegment(plot::PixelPoint from, plot::PixelPoint to) {
  QPainter painter(&image_);
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(ToQPoint(from), ToQPoint(to));
  // A 2-px pen reaches a pixel or two beyond the segment's ends.
  update(QRect(ToQPoint(from), ToQPoint(to)).normalized().adjusted(-2, -2, 2, 2));
}

void PictureArea::paintEvent(QPaintEvent* event) {
  if (image_.isNull()) return;
  QPainter painter(this);
  // One rectangle serves as both source and target, so pixels are copied unscaled; the
  // intersection keeps it inside the image.
  const QRect dirty = event->rect() & image_.rect();
  painter.drawImage(dirty, image_, dirty);
}
