/*
 * Turns the form's table of component commands into events bound to TForm1's methods, and joins
 * them with the layout for the form loader.
 */
#include "ui/Form1Description.h"

#include <vector>

#include "form/form1_layout.h"
#include "ui/Unit1.h"

namespace {

vcl::TNotifyMethod MethodFor(form::Command command) {
  switch (command) {
    case form::Command::Ok:
      return &TForm1::Button1Click;
    case form::Command::NewEntry:
      return &TForm1::Button3Click;
    case form::Command::Close:
      return &TForm1::Button2Click;
    case form::Command::PenReset:
      return &TForm1::Timer1Timer;
    case form::Command::SpiralTick:
      return &TForm1::Timer2Timer;
  }
  // Reached only by a value that no case names.
  return nullptr;
}

// Must stay above Form1Description: objects in one file are initialized in order of definition,
// and that one reads this.
const std::vector<vcl::TComponentEvent> Form1Events = [] {
  std::vector<vcl::TComponentEvent> events;
  for (const form::ComponentCommand& command : form::Form1Commands) {
    events.push_back({command.Component, MethodFor(command.Does)});
  }
  return events;
}();

}  // namespace

const vcl::TFormDescription Form1Description = {
    .Layout = form::Form1Layout,
    .Position = vcl::poDesktopCenter,
    .OnActivate = &TForm1::FormActivate,
    .OnCloseQuery = &TForm1::FormCloseQuery,
    .Events = Form1Events,
};
