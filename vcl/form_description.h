#pragma once

#include <span>
#include <string_view>

#include "vcl/colors.h"
#include "vcl/events.h"
#include "vcl/form.h"

namespace vcl {

// A font as a form description writes it. An empty name means the
// parent's font.
struct TFontDescription {
  std::string_view Name;
  int Height = 0;
  TColor Color = clWindowText;
};

inline constexpr TFontDescription ParentFont{};
inline constexpr int NoTabOrder = -1;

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

class TCloseQueryMethod {
 public:
  TCloseQueryMethod() = default;
  template <class Form>
  TCloseQueryMethod(void (Form::*method)(TObject*, bool&))
      : bind_([method](TForm& form) -> TCloseQueryEvent {
          auto& derived = static_cast<Form&>(form);
          return [&derived, method](TObject* Sender, bool& CanClose) { (derived.*method)(Sender, CanClose); };
        }) {}

  explicit operator bool() const { return static_cast<bool>(bind_); }
  TCloseQueryEvent BindTo(TForm& form) const { return bind_(form); }

 private:
  std::function<TCloseQueryEvent(TForm&)> bind_;
};

// One component of a form: where it sits, what it shows, and which method
// its event runs (OnClick for a button, OnTimer for a timer). The parent is
// named; an empty name is the form itself.
struct TComponentDescription {
  std::string_view Name;
  std::string_view ClassName;
  std::string_view Parent;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::string_view Text;
  TFontDescription Font;
  int TabOrder = NoTabOrder;
  int Interval = 0;  // timers only, in milliseconds
  TNotifyMethod Event;
};

struct TFormDescription {
  std::string_view Caption;
  int ClientWidth = 0;
  int ClientHeight = 0;
  TPosition Position = poDesigned;
  TColor Color = clBtnFace;
  TFontDescription Font;
  TNotifyMethod OnActivate;
  TCloseQueryMethod OnCloseQuery;
  // In the order the form creates them.
  std::span<const TComponentDescription> Components;
};

// Sets the form's properties and creates its components as described.
// A description that names an unknown class or parent throws
// std::logic_error.
void LoadForm(TForm& form, const TFormDescription& description);

}  // namespace vcl
