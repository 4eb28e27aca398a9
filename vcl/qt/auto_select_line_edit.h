#pragma once

#include <QLineEdit>

namespace vcl {

// A line edit that selects its whole text whenever the focus comes to it
// other than by a click, so typing replaces what was there. A click places
// the caret, and a return from another window keeps the old selection.
class AutoSelectLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace vcl
