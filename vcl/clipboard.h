#pragma once

#include <memory>

class QMimeData;

namespace vcl {

// The system's clipboard.
class TClipboard {
 public:
  // Puts `data` on the clipboard in place of what it held.
  void SetData(std::unique_ptr<QMimeData> data);
};

// The one clipboard.
TClipboard* Clipboard();

}  // namespace vcl
