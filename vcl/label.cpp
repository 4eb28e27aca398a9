#include "vcl/label.h"

#include <QLabel>

#include "vcl/qt/qt_string.h"

namespace vcl {

TLabel::TLabel(TComponent* owner) : TLabel(owner, new QLabel) {}

TLabel::TLabel(TComponent* owner, QLabel* label) : TControl(owner, label), label_(label) {
  label_->setAutoFillBackground(true);
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

std::string TLabel::Text() const { return label_->text().toStdString(); }

void TLabel::SetText(std::string_view caption) {
  label_->setText(ToQString(caption));
  AdjustToContents();
}

void TLabel::SetFocusControl(TWinControl* control) {
  label_->setBuddy(control != nullptr ? control->Widget() : nullptr);
}

// The size the text needs, whatever size the form description gave: the
// designed size was measured with another font.
void TLabel::AdjustToContents() { label_->resize(label_->sizeHint()); }

}  // namespace vcl
