/*
 * Runs handlers behind a catch-all and passes each failure's message to one shared reporter, or to
 * standard error while none is set.
 */
#include "vcl/handler_call.h"

#include <exception>
#include <iostream>
#include <new>

namespace vcl {
namespace {

// Built on first use, so it is ready even for a call during static initialisation.
TExceptionReporter& Reporter() {
  static TExceptionReporter reporter;
  return reporter;
}

void Report(std::string_view message) {
  if (Reporter()) {
    Reporter()(message);
  } else {
    std::cerr << message << '\n';
  }
}

}  // namespace

void SetExceptionReporter(TExceptionReporter reporter) { Reporter() = std::move(reporter); }

bool CallHandler(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::bad_alloc&) {
    // Caught before std::exception, its base class, which would otherwise take it.
    Report(OutOfMemoryMessage);
  } catch (const std::exception& error) {
    Report(error.what());
  } catch (...) {
    Report("Unknown exception");
  }
  return false;
}

}  // namespace vcl
