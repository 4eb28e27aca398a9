#include "app/out_of_memory.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <new>
#include <string_view>

#include "export/exit_statuses.h"
#include "layout/message_boxes.h"
#include "vcl/last_line.h"

namespace {

constexpr std::string_view LineStart = "spirala: ";
constexpr std::string_view LineEnd = ".\n";

std::terminate_handler previousHandler = nullptr;

bool EndsWithBadAlloc() {
  const std::exception_ptr escaped = std::current_exception();
  if (!escaped) return false;
  try {
    std::rethrow_exception(escaped);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
    return false;
  }
}

void WriteToStandardError(std::string_view text) {
  const ssize_t ignored = write(STDERR_FILENO, text.data(), text.size());
  static_cast<void>(ignored);
}

[[noreturn]] void Terminate() {
  if (EndsWithBadAlloc()) {
    // Written piece by piece with write(2): nothing here may need memory.
    if (vcl::ClaimTheLastLine()) {
      WriteToStandardError(LineStart);
      WriteToStandardError(layout::OutOfMemoryMessage);
      WriteToStandardError(LineEnd);
    }
    _exit(files::ExportOutOfMemory);
  }
  if (previousHandler != nullptr) previousHandler();
  std::abort();
}

void Install(int, char**, char**) { previousHandler = std::set_terminate(Terminate); }

// Qt's libraries allocate in their own static constructors, which run
// before main and before any constructor of the program's: the handler is
// put in place before all of them, from the program's pre-initialisation
// array. std::set_terminate only stores a pointer, which is safe that early.
[[gnu::section(".preinit_array"), gnu::used]] void (*const installEarly)(int, char**,
                                                                         char**) = &Install;

}  // namespace

std::string OutOfMemoryLine() {
  return std::string(LineStart) + std::string(layout::OutOfMemoryMessage) + ".";
}
