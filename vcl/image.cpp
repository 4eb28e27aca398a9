#include "vcl/image.h"

#include "vcl/qt/image_view.h"

namespace vcl {

TImage::TImage(TComponent* owner) : TImage(owner, new ImageView) {}

TImage::TImage(TComponent* owner, ImageView* view) : TControl(owner, view), view_(view) {}

TCanvas* TImage::Canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<TCanvas>(ClientWidth(), ClientHeight());
    // A tick draws one short segment; repainting only its bounding
    // rectangle keeps a 1 ms timer cheap however much is drawn.
    canvas_->OnChange = [view = view_](const TRect& changed) {
      view->InvalidateBitmapRect(QRect(changed.Left, changed.Top, changed.Right - changed.Left,
                                       changed.Bottom - changed.Top));
    };
    view_->AttachCanvas(canvas_.get());
  }
  return canvas_.get();
}

void TImage::Refresh() { view_->repaint(); }

}  // namespace vcl
