#include <iostream>
#include <new>

#include "app/command_line.h"
#include "app/out_of_memory.h"
#include "ui/trace_export.h"

int main(int argc, char** argv) {
  try {
    if (argc > 1) return RunWithArguments(argc, argv);
    return RunWindow(argc, argv);
  } catch (const std::bad_alloc&) {
    // Outside any handler: while Qt starts, or around its loop.
    std::cerr << OutOfMemoryLine() << '\n';
    return ExportOutOfMemory;
  }
}
