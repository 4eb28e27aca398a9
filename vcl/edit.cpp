#include "vcl/edit.h"

#include <limits>

#include "vcl/qt/auto_select_line_edit.h"
#include "vcl/qt/qt_string.h"

namespace vcl {

TEdit::TEdit(TComponent* owner) : TEdit(owner, new AutoSelectLineEdit) {}

TEdit::TEdit(TComponent* owner, AutoSelectLineEdit* lineEdit)
    : TWinControl(owner, lineEdit, true), lineEdit_(lineEdit) {
  // A field takes text of any length; Qt's stops at 32,767 characters.
  lineEdit_->setMaxLength(std::numeric_limits<int>::max());
}

std::string TEdit::Text() const { return lineEdit_->text().toStdString(); }

void TEdit::SetText(std::string_view text) { lineEdit_->setText(ToQString(text)); }

}  // namespace vcl
