#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace vcl {

// Thrown from a background task's progress report once the user has
// cancelled the task; RunBesideTheWindow catches it.
class ECancelled : public std::runtime_error {
 public:
  ECancelled() : std::runtime_error("cancelled") {}
};

// Thrown by RunBesideTheWindow when the system gives the task no thread of
// its own (too many threads, no memory for its stack): none of its work was
// done. The text is the system's reason.
class ENoThread : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Told how far the task has come, from 0 to 1; throws ECancelled once the
// user has cancelled it. Called on the task's own thread.
using TTaskProgress = std::function<void(double done)>;

// What the progress dialog of a long task says.
struct TTaskTexts {
  std::string Caption;
  std::string Text;
  std::string CancelButton;
};

// Runs `work` on a thread of its own while the window goes on: its timers
// tick and its picture is painted. The keyboard and the mouse wait for the
// first half second; a task that takes longer shows a dialog with a bar of
// its progress and a button that cancels it. A request to close the window
// made while they waited asks the window's close question before that
// dialog shows; closing the window cancels the task. `work` must not touch
// the window. Returns false when the user cancelled or closed the window;
// rethrows what `work` threw.
bool RunBesideTheWindow(const TTaskTexts& texts,
                        const std::function<void(const TTaskProgress&)>& work);

}  // namespace vcl
