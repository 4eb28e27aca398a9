#pragma once

#include <memory>
#include <string>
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
  // centred, as a document named `title`. Printed to a file, the page is
  // written as a saved picture is: whole or not at all, the old file kept
  // on a failure, and only a regular file replaced. Throws EWriteError when
  // the printer or the file fails, or std::bad_alloc when memory runs out.
  void Print(TImage& image, const std::string& title);

  // Made when first needed: asking the system for its printers takes time.
  QPrinter& Printer();

 private:
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace vcl
