#pragma once

#include <string>
#include <string_view>

#include "vcl/events.h"
#include "vcl/win_control.h"

class QPushButton;

namespace vcl {

// A push button. Enter and Space press it while it has the focus; it is
// never the default or the cancel button of its window.
class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);

  TNotifyEvent OnClick;

  // Presses the button from code, as a click would.
  void Click();

 private:
  QPushButton* pushButton_;
  std::string caption_;
};

}  // namespace vcl
