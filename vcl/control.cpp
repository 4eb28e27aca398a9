#include "vcl/control.h"

#include <QPalette>
#include <QWidget>

#include "vcl/qt/qt_font.h"
#include "vcl/qt/qt_string.h"
#include "vcl/win_control.h"

namespace vcl {

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {}

TControl::~TControl() {
  if (parent_ != nullptr) parent_->RemoveControl(this);
  // Controls go before the controls that contain them, so the widget is
  // normally still ours to delete; a parent widget may have taken it first.
  delete widget_.data();
}

void TControl::SetParent(TWinControl* parent) {
  parent_ = parent;
  widget_->setParent(parent != nullptr ? parent->ClientWidget() : nullptr);
  if (parent != nullptr) {
    parent->InsertControl(this);
    widget_->show();
  }
  AdjustToContents();
}

int TControl::Left() const { return widget_->x(); }
int TControl::Top() const { return widget_->y(); }
int TControl::Width() const { return widget_->width(); }
int TControl::Height() const { return widget_->height(); }

void TControl::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

int TControl::ClientWidth() const { return widget_->contentsRect().width(); }
int TControl::ClientHeight() const { return widget_->contentsRect().height(); }

// The control's own flag, as set, whether or not its window is on screen.
bool TControl::Visible() const { return !widget_->isHidden(); }
void TControl::SetVisible(bool visible) { widget_->setVisible(visible); }

void TControl::SetAccessibleName(std::string_view name) {
  widget_->setAccessibleName(ToQString(name));
}

void TControl::SetAccessibleDescription(std::string_view description) {
  widget_->setAccessibleDescription(ToQString(description));
}

const TFont& TControl::Font() const {
  if (parentFont_ && parent_ != nullptr) return parent_->Font();
  return font_;
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  parentFont_ = false;
  widget_->setFont(ToQFont(font));
  QPalette palette = widget_->palette();
  const QColor color(font.Color.Red, font.Color.Green, font.Color.Blue);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, color);
  }
  widget_->setPalette(palette);
  AdjustToContents();
}

}  // namespace vcl
