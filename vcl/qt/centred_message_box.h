#pragma once

#include <QMessageBox>

namespace vcl {

// A message box placed in the middle of the screen, not over the window
// that happens to be active: the platform's dialogs sit there.
class CentredMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace vcl
