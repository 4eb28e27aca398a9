#include "vcl/image.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "vcl/popup_menu.h"
#include "vcl/qt/image_view.h"

namespace vcl {
namespace {

// Qt offers a plain widget to a screen reader as a filler, which it passes
// over; the picture is an image, read out by its name and description.
QAccessibleInterface* PictureForScreenReaders(const QString& /*className*/, QObject* object) {
  auto* view = dynamic_cast<ImageView*>(object);
  return view != nullptr ? new QAccessibleWidget(view, QAccessible::Graphic) : nullptr;
}

// Qt keeps the first interface it makes for a widget, so the factory is in
// place before there is a view to make one for. Installing it again does
// nothing; it comes back after a new application object dropped it.
ImageView* NewImageView() {
  QAccessible::installFactory(&PictureForScreenReaders);
  return new ImageView;
}

}  // namespace

TImage::TImage(TComponent* owner) : TImage(owner, NewImageView()) {}

TImage::TImage(TComponent* owner, ImageView* view) : TControl(owner, view), view_(view) {}

TCanvas* TImage::Canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<TCanvas>(ClientWidth(), ClientHeight());
    drawing_ = std::make_unique<canvas::TDrawingRecord>(canvas_->Width(), canvas_->Height());
    canvas_->SetRecord(drawing_.get());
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

const canvas::TDrawingRecord& TImage::Drawing() {
  Canvas();
  return *drawing_;
}

void TImage::SetPopupMenu(TPopupMenu* menu) {
  if (menu == nullptr) {
    view_->SetContextMenuHandler({});
    return;
  }
  view_->SetContextMenuHandler([menu](const QPoint& at) { menu->Popup(at.x(), at.y()); });
}

}  // namespace vcl
