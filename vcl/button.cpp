#include "vcl/button.h"

#include <QPushButton>

#include "vcl/handler_call.h"
#include "vcl/qt/qt_string.h"

namespace vcl {

TButton::TButton(TComponent* owner) : TButton(owner, new QPushButton) {}

TButton::TButton(TComponent* owner, QPushButton* pushButton)
    : TWinControl(owner, pushButton, true), pushButton_(pushButton) {
  // Qt's push button takes Space by itself but Enter only when "auto
  // default"; outside a dialog that flag does nothing else.
  pushButton_->setAutoDefault(true);
  QObject::connect(pushButton_, &QPushButton::clicked, [this] { Click(); });
}

std::string TButton::Text() const { return pushButton_->text().toStdString(); }

void TButton::SetText(std::string_view caption) { pushButton_->setText(ToQString(caption)); }

void TButton::Click() {
  if (OnClick) CallHandler([this] { OnClick(this); });
}

}  // namespace vcl
