#pragma once

#include <cstdint>

namespace canvas {

// A colour as red, green and blue, 8 bits each.
struct TColor {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;

  // The pixel value the canvas stores: 0xFFRRGGBB.
  constexpr uint32_t Pixel() const {
    return 0xFF000000u | uint32_t{Red} << 16 | uint32_t{Green} << 8 | Blue;
  }
  static constexpr TColor FromPixel(uint32_t pixel) {
    return {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)};
  }

  friend constexpr bool operator==(const TColor&, const TColor&) = default;
};

inline constexpr TColor clBlack{0, 0, 0};
inline constexpr TColor clWhite{255, 255, 255};
inline constexpr TColor clRed{255, 0, 0};
inline constexpr TColor clYellow{255, 255, 0};
// The system colours, as a standard desktop shows them.
inline constexpr TColor clBtnFace{240, 240, 240};
inline constexpr TColor clWindowText{0, 0, 0};

}  // namespace canvas
