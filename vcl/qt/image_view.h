#pragma once

#include <QImage>
#include <QWidget>

namespace vcl {

class TCanvas;

// Shows a canvas bitmap one to one. Until a canvas is attached it paints
// nothing, so the form's colour shows through.
class ImageView : public QWidget {
 public:
  using QWidget::QWidget;

  void AttachCanvas(const TCanvas* canvas);
  // Repaints the part of the bitmap that drawing changed, at the next paint.
  void InvalidateBitmapRect(const QRect& rect);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage bitmap_;  // shares the canvas's pixels, no copy
};

}  // namespace vcl
