#include "vcl/component.h"

namespace vcl {

TComponent::TComponent(TComponent* Owner) {
  if (Owner != nullptr) Owner->owned_.emplace_back(this);
}

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::DestroyComponents() {
  while (!owned_.empty()) {
    // Release before deleting: the destructor of the owned component must
    // not find itself half-removed from the list.
    TComponent* last = owned_.back().release();
    owned_.pop_back();
    delete last;
  }
}

void TComponent::SetDefaultEvent(TNotifyEvent /*handler*/) {
  throw std::logic_error(name_ + " has no event to bind");
}

TComponent* TComponent::FindOwned(std::string_view name) const {
  for (const auto& component : owned_) {
    if (component->Name() == name) return component.get();
  }
  return nullptr;
}

}  // namespace vcl
