#include "vcl/component.h"

namespace vcl {

TComponent::TComponent(TComponent* Owner) : owner_(Owner) {
  if (owner_ != nullptr) owner_->owned_.emplace_back(this);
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

TComponent* TComponent::FindOwned(std::string_view name) const {
  for (const auto& component : owned_) {
    if (component->Name() == name) return component.get();
  }
  return nullptr;
}

}  // namespace vcl
