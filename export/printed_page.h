#pragma once

#include <string>

class QPrinter;

namespace canvas {
class TDrawingRecord;
}  // namespace canvas

namespace files {

// Prints the drawing on one page of `printer` as vectors, as large as
// fits, centred, as a document named `title`. Printed to a file, the page
// is written as a saved picture is: whole or not at all, the old file kept
// on a failure, and only a regular file replaced. Throws EWriteError when
// the printer or the file fails, or std::bad_alloc when memory runs out.
void PrintPicture(QPrinter& printer, const canvas::TDrawingRecord& record,
                  const std::string& title);

}  // namespace files
