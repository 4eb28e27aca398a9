#pragma once

#include <vector>

#include "vcl/control.h"

namespace vcl {

// A control that can take the keyboard focus and hold other controls.
class TWinControl : public TControl {
 public:
  // Where the widgets of child controls go.
  virtual QWidget* ClientWidget() const { return Widget(); }

  // Position among the siblings when Tab walks the form; -1 is none.
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int tabOrder) { tabOrder_ = tabOrder; }
  // Whether Tab stops here; a container that is no stop passes Tab on to
  // its own controls.
  bool TabStop() const { return tabStop_; }

  void SetFocus();
  bool Focused() const;

  const std::vector<TControl*>& Controls() const { return controls_; }
  void InsertControl(TControl* control) { controls_.push_back(control); }
  void RemoveControl(TControl* control);

 protected:
  TWinControl(TComponent* owner, QWidget* widget, bool tabStop);

 private:
  std::vector<TControl*> controls_;
  int tabOrder_ = -1;
  bool tabStop_;
};

}  // namespace vcl
