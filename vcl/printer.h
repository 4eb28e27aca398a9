#pragma once

#include <memory>
#include <string>
#include <string_view>

class QPrinter;

namespace vcl {

// The printer the program prints on, chosen and set up in the platform's
// print dialog; the choice is kept for the next print.
class TPrinter {
 public:
  TPrinter();
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // The print dialog; false when the user cancels it. The timers go on
  // ticking while it is open.
  bool Execute(std::string_view title);

  // The printer the dialog set up, to print on. Made when first needed:
  // asking the system for its printers takes time.
  QPrinter& Printer();

 private:
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace vcl
