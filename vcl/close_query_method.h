#pragma once

#include <cstddef>
#include <functional>

#include "vcl/events.h"

namespace vcl {

class TForm;

// A form's close-query method, named in a form description and bound to
// the form's OnCloseQuery when the form is loaded.
class TCloseQueryMethod {
 public:
  TCloseQueryMethod() = default;
  template <class Form>
  TCloseQueryMethod(void (Form::*method)(TObject*, bool&))
      : bind_([method](TForm& form) -> TCloseQueryEvent {
          auto& derived = static_cast<Form&>(form);
          return [&derived, method](TObject* Sender, bool& CanClose) {
            (derived.*method)(Sender, CanClose);
          };
        }) {}

  explicit operator bool() const { return static_cast<bool>(bind_); }
  TCloseQueryEvent BindTo(TForm& form) const { return bind_(form); }

 private:
  std::function<TCloseQueryEvent(TForm&)> bind_;
};

}  // namespace vcl
