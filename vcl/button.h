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

  std::string Text() const override;
  void SetText(std::string_view caption) override;

  TNotifyEvent OnClick;
  void SetDefaultEvent(TNotifyEvent handler) override { OnClick = std::move(handler); }

  // Presses the button from code, as a click would.
  void Click();

 private:
  TButton(TComponent* owner, QPushButton* pushButton);

  QPushButton* pushButton_;
};

}  // namespace vcl
