#pragma once

#include <span>
#include <string_view>

#include "canvas/colors.h"

namespace layout {

// A font as a form's layout writes it. An empty name means the parent's
// font; a negative height is the character height in pixels.
struct FontLayout {
  std::string_view Name;
  int Height = 0;
  canvas::TColor Color = canvas::clWindowText;
};

inline constexpr FontLayout ParentFont{};
inline constexpr int NoTabOrder = -1;

// One component of a form: what it is, where it sits and what it shows.
// The parent is named; an empty name is the form itself. Positions are
// relative to the parent's client area.
struct ComponentLayout {
  std::string_view Name;
  std::string_view ClassName;
  std::string_view Parent;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::string_view Text;
  FontLayout Font;
  int TabOrder = NoTabOrder;
  int Interval = 0;  // timers only, in milliseconds
};

// What a window consists of, as plain data: the desktop's form loader and
// the web page both build the same window from it.
struct FormLayout {
  std::string_view Caption;
  int ClientWidth = 0;
  int ClientHeight = 0;
  canvas::TColor Color = canvas::clBtnFace;
  FontLayout Font;
  // In the order the form creates them.
  std::span<const ComponentLayout> Components;
};

}  // namespace layout
