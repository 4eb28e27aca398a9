#pragma once

#include <string>
#include <string_view>

#include "vcl/control.h"
#include "vcl/win_control.h"

class QLabel;

namespace vcl {

// A line of text that sizes itself to the text and is painted opaque in its
// parent's colour. Takes no focus.
class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);

  // The control this label names: a screen reader announces that control
  // by the label's text.
  void SetFocusControl(TWinControl* control);

 protected:
  void AdjustToContents() override;

 private:
  QLabel* label_;
  std::string caption_;
};

}  // namespace vcl
