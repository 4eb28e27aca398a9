#pragma once

#include <span>
#include <string_view>

#include "layout/form_layout.h"

// The main window as plain data: its components with their places, texts,
// fonts and tab order, and the texts it shows in its message boxes.
namespace form {

extern const layout::FormLayout Form1Layout;

// Which field each label names, for screen readers.
struct LabelledControl {
  std::string_view Label;
  std::string_view Control;
};
extern const std::span<const LabelledControl> Form1LabelledControls;

// The picture's name, as a screen reader says it.
inline constexpr std::string_view PictureName = "Graf spirály";

inline constexpr std::string_view AngleIsNotANumber =
    "fi musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.";
inline constexpr std::string_view CoefficientIsNotANumber =
    "a musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.";
inline constexpr std::string_view CloseQuestion = "Opravdu chcete skončit?";

}  // namespace form
