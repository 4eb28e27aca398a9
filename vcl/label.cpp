#include "vcl/label.h"

#include <QLabel>

#include "vcl/qt/qt_string.h"

namespace vcl {

TLabel::TLabel(TComponent* owner) : TControl(owner, new QLabel), label_(static_cast<QLabel*>(Widget())) {
  label_->setAutoFillBackground(true);
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetCaption(std::string_view caption) {
  caption_ = caption;
  label_->setText(ToQString(caption));
  AdjustToContents();
}

void TLabel::SetFocusControl(TWinControl* control) { label_->setBuddy(control != nullptr ? control->Widget() : nullptr); }

// The size the text needs, whatever size the form description gave: the
// designed size was measured with another font.
void TLabel::AdjustToContents() { label_->resize(label_->sizeHint()); }

}  // namespace vcl
