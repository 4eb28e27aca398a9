#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace canvas {
class TCanvas;
}  // namespace canvas

namespace vcl {

using canvas::TCanvas;

// Shows a canvas bitmap one to one. Until a canvas is attached it paints
// nothing, so the form's colour shows through.
class ImageView : public QWidget {
 public:
  using QWidget::QWidget;

  void AttachCanvas(const TCanvas* canvas);
  // Repaints the part of the bitmap that drawing changed, at the next paint.
  void InvalidateBitmapRect(const QRect& rect);

  // Asked to open a menu at a point of the screen, on a right click once a
  // canvas is attached; until then the click goes on to the parent as
  // before.
  using ContextMenuHandler = std::function<void(const QPoint& screenPosition)>;
  void SetContextMenuHandler(ContextMenuHandler handler) { contextMenu_ = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QImage bitmap_;  // shares the canvas's pixels, no copy
  ContextMenuHandler contextMenu_;
};

}  // namespace vcl
