#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/events.h"
#include "vcl/object.h"

namespace vcl {

// A named object owned by another component. The owner destroys what it owns
// in reverse order of creation, so a control always goes before the control
// that contains it.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* Owner);
  ~TComponent() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }

  // Binds the event a form description names for this class: OnClick for a
  // button, OnTimer for a timer. A class without one throws
  // std::logic_error, because the description and the class disagree then.
  virtual void SetDefaultEvent(TNotifyEvent handler);

  // The owned component of that name and class; throws std::logic_error when
  // there is none, because a form description and its form disagree then.
  template <class Component>
  Component* FindComponent(std::string_view name) const {
    auto* component = dynamic_cast<Component*>(FindOwned(name));
    if (component == nullptr) {
      throw std::logic_error("no component " + std::string(name) + " of the expected class");
    }
    return component;
  }

 protected:
  void DestroyComponents();

 private:
  TComponent* FindOwned(std::string_view name) const;

  std::string name_;
  std::vector<std::unique_ptr<TComponent>> owned_;
};

}  // namespace vcl
