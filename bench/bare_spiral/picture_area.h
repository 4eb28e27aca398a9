#pragma once

#include <QImage>
#include <QWidget>

#include "plot/pixel_point.h"

// The picture of the naive program: a QImage drawn on with QPainter, of
// which paintEvent copies only the dirty rectangle to the screen.
class PictureArea : public QWidget {
 public:
  explicit PictureArea(QWidget* parent);

  // White picture with the two yellow axes and the red dashed asymptote.
  void StartPlot(double coefficient);
  // One black two-pixel segment, repainting just its rectangle.
  void DrawSegment(plot::PixelPoint from, plot::PixelPoint to);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};
