#pragma once

#include <string>
#include <string_view>

#include "vcl/win_control.h"

namespace vcl {

class AutoSelectLineEdit;

// A one-line entry field with a single border on the window colour. Enter
// in it does nothing.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);

  std::string Text() const override;
  void SetText(std::string_view text) override;

 private:
  TEdit(TComponent* owner, AutoSelectLineEdit* lineEdit);

  AutoSelectLineEdit* lineEdit_;
};

}  // namespace vcl
