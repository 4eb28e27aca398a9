#include "vcl/edit.h"

#include "vcl/qt/auto_select_line_edit.h"
#include "vcl/qt/qt_string.h"

namespace vcl {

TEdit::TEdit(TComponent* owner)
    : TWinControl(owner, new AutoSelectLineEdit, true), lineEdit_(static_cast<AutoSelectLineEdit*>(Widget())) {}

std::string TEdit::Text() const { return lineEdit_->text().toStdString(); }

void TEdit::SetText(std::string_view text) {
  lineEdit_->setText(ToQString(text));
}

}  // namespace vcl
