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

  std::string Text() const override;
  void SetText(std::string_view caption) override;

  // The control this label names: a screen reader announces that control
  // by the label's text.
  void SetFocusControl(TWinControl* control);

 protected:
  void AdjustToContents() override;

 private:
  TLabel(TComponent* owner, QLabel* label);

  QLabel* label_;
};

}  // namespace vcl
