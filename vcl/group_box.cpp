#include "vcl/group_box.h"

#include <QGroupBox>

#include "vcl/qt/qt_string.h"

namespace vcl {

TGroupBox::TGroupBox(TComponent* owner)
    : TWinControl(owner, new QGroupBox, false), groupBox_(static_cast<QGroupBox*>(Widget())) {}

void TGroupBox::SetCaption(std::string_view caption) {
  caption_ = caption;
  groupBox_->setTitle(ToQString(caption));
}

}  // namespace vcl
