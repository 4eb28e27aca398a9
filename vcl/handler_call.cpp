#include "vcl/handler_call.h"

#include <exception>

#include "vcl/application.h"

namespace vcl {

void CallHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    Application->ShowException(error.what());
  } catch (...) {
    Application->ShowException("Unknown exception");
  }
}

}  // namespace vcl
