#pragma once

#include <string>
#include <string_view>

#include "vcl/win_control.h"

class QGroupBox;

namespace vcl {

// A framed, captioned container. It is no tab stop itself: Tab walks
// through its controls.
class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* owner);

  std::string Text() const override;
  void SetText(std::string_view caption) override;

 private:
  TGroupBox(TComponent* owner, QGroupBox* groupBox);

  QGroupBox* groupBox_;
};

}  // namespace vcl
