#pragma once

#include <memory>
#include <string_view>

class QPrinter;

namespace vcl {

class TImage;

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

  // Prints the image's drawing on one page as vectors, as large as fits,
  // centred. Throws EWriteError when the printer (or the file it prints
  // to) cannot be opened.
  void Print(TImage& image);

  // Made when first needed: asking the system for its printers takes time.
  QPrinter& Printer();

 private:
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace vcl
