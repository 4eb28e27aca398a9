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

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);

 private:
  QGroupBox* groupBox_;
  std::string caption_;
};

}  // namespace vcl
