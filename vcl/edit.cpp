#include "vcl/edit.h"

#include "vcl/auto_select_line_edit.h"

namespace vcl {

TEdit::TEdit(TComponent* owner)
    : TWinControl(owner, new AutoSelectLineEdit, true), lineEdit_(static_cast<AutoSelectLineEdit*>(Widget())) {}

std::string TEdit::Text() const { return lineEdit_->text().toStdString(); }

void TEdit::SetText(std::string_view text) {
  lineEdit_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace vcl
