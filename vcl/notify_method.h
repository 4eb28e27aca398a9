#pragma once

#include <cstddef>
#include <functional>

#include "vcl/events.h"

namespace vcl {

class TForm;

// A method of a form, named in a form description and bound to an event of
// the form or of one of its components when the form is loaded.
class TNotifyMethod {
 public:
  TNotifyMethod() = default;
  TNotifyMethod(std::nullptr_t) {}
  template <class Form>
  TNotifyMethod(void (Form::*method)(TObject*))
      : bind_([method](TForm& form) -> TNotifyEvent {
          auto& derived = static_cast<Form&>(form);
          return [&derived, method](TObject* Sender) { (derived.*method)(Sender); };
        }) {}

  explicit operator bool() const { return static_cast<bool>(bind_); }
  TNotifyEvent BindTo(TForm& form) const { return bind_(form); }

 private:
  std::function<TNotifyEvent(TForm&)> bind_;
};

}  // namespace vcl
