#pragma once

#include <functional>
#include <string_view>

#include "layout/message_boxes.h"

namespace vcl {

// Runs one event handler. An exception must never unwind through Qt's event
// loop, so whatever escapes the handler ends here: its message goes to the
// exception reporter and the program runs on with whatever state the
// handler left. Returns false when the handler raised.
bool CallHandler(const std::function<void()>& handler);

// What CallHandler reports for memory running out.
using layout::OutOfMemoryMessage;

// What CallHandler does with an escaped exception's message. The
// application installs its error box; until then the message goes to the
// standard error stream.
using TExceptionReporter = std::function<void(std::string_view message)>;
void SetExceptionReporter(TExceptionReporter reporter);

}  // namespace vcl
