#pragma once

#include <functional>

namespace vcl {

// Runs one event handler. An exception must never unwind through Qt's event
// loop, so whatever escapes the handler ends here: the error box shows its
// message and the program runs on with whatever state the handler left.
void CallHandler(const std::function<void()>& handler);

}  // namespace vcl
