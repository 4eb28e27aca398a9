#include <iostream>
#include <new>

#include "app/command_line.h"
#include "app/out_of_memory.h"
#include "app/start_up_lines.h"
#include "export/exit_statuses.h"
#include "vcl/application.h"

int main(int argc, char** argv) {
  try {
    // A window that cannot start ends with one line, never with a wait
    // without end; the export starts no window.
    vcl::Application->SetStartUpFailureLines(NoThreadLine(), StalledStartUpLine());
    if (argc > 1) return RunWithArguments(argc, argv);
    return RunWindow(argc, argv);
  } catch (const std::bad_alloc&) {
    // Outside any handler: while Qt starts, or around its loop.
    std::cerr << OutOfMemoryLine() << '\n';
    return files::ExportOutOfMemory;
  }
}
