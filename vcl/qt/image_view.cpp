#include "vcl/qt/image_view.h"

#include <QContextMenuEvent>
#include <QPaintEvent>
#include <QPainter>

#include "canvas/canvas.h"

namespace vcl {

void ImageView::AttachCanvas(const TCanvas* canvas) {
  // The canvas stores 0xFFRRGGBB words, which is Qt's RGB32 layout.
  bitmap_ =
      QImage(reinterpret_cast<const uchar*>(canvas->Bits()), canvas->Width(), canvas->Height(),
             canvas->Width() * static_cast<qsizetype>(sizeof(uint32_t)), QImage::Format_RGB32);
  // From now on the bitmap covers the whole view, so a repaint of a tick's
  // few pixels need not paint the form's background beneath them first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  update();
}

void ImageView::InvalidateBitmapRect(const QRect& rect) { update(rect); }

void ImageView::paintEvent(QPaintEvent* event) {
  if (bitmap_.isNull()) return;
  QPainter painter(this);
  // Left at its default, the painter scales by nearest neighbour; with the
  // whole-number device pixel ratio the application asks for, each bitmap
  // pixel becomes a square of whole device pixels and lines stay crisp.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect dirty = event->rect() & bitmap_.rect();
  painter.drawImage(dirty, bitmap_, dirty);
}

void ImageView::contextMenuEvent(QContextMenuEvent* event) {
  if (bitmap_.isNull() || !contextMenu_) {
    event->ignore();
    return;
  }
  event->accept();
  contextMenu_(event->globalPos());
}

}  // namespace vcl
