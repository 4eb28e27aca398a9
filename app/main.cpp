#include <iostream>
#include <new>

#include "app/command_line.h"
#include "ui/trace_export.h"
#include "vcl/handler_call.h"

int main(int argc, char** argv) {
  try {
    if (argc > 1) return RunWithArguments(argc, argv);
    return RunWindow(argc, argv);
  } catch (const std::bad_alloc&) {
    // Outside any handler: while Qt starts, or around its loop.
    std::cerr << "spirala: " << vcl::OutOfMemoryMessage << ".\n";
    return ExportOutOfMemory;
  }
}
