#include "vcl/button.h"

#include <QPushButton>

#include "vcl/handler_call.h"
#include "vcl/qt/qt_string.h"

namespace vcl {

TButton::TButton(TComponent* owner)
    : TWinControl(owner, new QPushButton, true), pushButton_(static_cast<QPushButton*>(Widget())) {
  // Qt's push button takes Space by itself but Enter only when "auto
  // default"; outside a dialog that flag does nothing else.
  pushButton_->setAutoDefault(true);
  QObject::connect(pushButton_, &QPushButton::clicked, [this] { Click(); });
}

void TButton::SetCaption(std::string_view caption) {
  caption_ = caption;
  pushButton_->setText(ToQString(caption));
}

void TButton::Click() {
  if (OnClick) CallHandler([this] { OnClick(this); });
}

}  // namespace vcl
