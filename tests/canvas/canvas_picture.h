#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "canvas/canvas.h"

namespace canvas::test {

// One character per pixel, one line per row, so an expected picture can be
// written as ASCII art and a failure shows both pictures side by side.
inline char PixelCharacter(TColor color) {
  if (color == clWhite) return '.';
  if (color == clBlack) return '#';
  if (color == clRed) return 'r';
  if (color == clYellow) return 'y';
  return '?';
}

inline std::string Picture(const TCanvas& canvas) {
  std::string picture;
  for (int32_t y = 0; y < canvas.Height(); ++y) {
    for (int32_t x = 0; x < canvas.Width(); ++x) picture += PixelCharacter(canvas.Pixels(x, y));
    picture += '\n';
  }
  return picture;
}

// The smallest rectangle holding every pixel that is not white; empty for a
// blank picture.
inline TRect NonWhiteBounds(const TCanvas& canvas) {
  TRect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  bool any = false;
  for (int32_t y = 0; y < canvas.Height(); ++y) {
    for (int32_t x = 0; x < canvas.Width(); ++x) {
      if (canvas.Pixels(x, y) == clWhite) continue;
      any = true;
      bounds.Left = std::min(bounds.Left, x);
      bounds.Top = std::min(bounds.Top, y);
      bounds.Right = std::max(bounds.Right, x + 1);
      bounds.Bottom = std::max(bounds.Bottom, y + 1);
    }
  }
  return any ? bounds : TRect{};
}

}  // namespace canvas::test
