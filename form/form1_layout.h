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

// What each component's event does in this program, whichever shell shows
// the window: the desktop binds a method of its form to each, the web page
// a function of its own. The timers' two are the desktop's alone.
enum class Command { Ok, NewEntry, Close, PenReset, SpiralTick };

struct ComponentCommand {
  std::string_view Component;
  Command Does;
};

inline constexpr ComponentCommand Form1Commands[] = {
    {"Button1", Command::Ok},      {"Button3", Command::NewEntry},  {"Button2", Command::Close},
    {"Timer1", Command::PenReset}, {"Timer2", Command::SpiralTick},
};

// A command's name as the web page knows it: "ok", "newEntry", ...
std::string_view CommandName(Command command);

// The picture's name, as a screen reader says it.
inline constexpr std::string_view PictureName = "Graf spirály";

inline constexpr std::string_view AngleIsNotANumber =
    "fi musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.";
inline constexpr std::string_view CoefficientIsNotANumber =
    "a musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.";
inline constexpr std::string_view CloseQuestion = "Opravdu chcete skončit?";

}  // namespace form
