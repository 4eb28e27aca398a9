#pragma once

#include <span>
#include <string_view>

#include "canvas/colors.h"
#include "vcl/close_query_method.h"
#include "vcl/form.h"
#include "vcl/notify_method.h"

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

}  // namespace vcl
