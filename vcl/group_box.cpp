#include "vcl/group_box.h"

#include <QGroupBox>

namespace vcl {

TGroupBox::TGroupBox(TComponent* owner)
    : TWinControl(owner, new QGroupBox, false), groupBox_(static_cast<QGroupBox*>(Widget())) {}

void TGroupBox::SetCaption(std::string_view caption) {
  caption_ = caption;
  groupBox_->setTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

}  // namespace vcl
