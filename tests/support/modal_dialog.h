#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

// What a test saw of a modal message box before it answered it.
struct SeenDialog {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QString defaultButton;
  int openMessageBoxes = 0;  // message boxes on screen at that moment
  QPoint centre;             // of the box, in screen coordinates
};

enum class Answer { Yes, No, Ok, Escape, Enter, CloseBox };
const char* NameOf(Answer answer);

// Answers modal message boxes from inside their own event loop: a test sets
// it up, then does what opens the box. It waits for a box to appear, then
// for `ready` (if given), records the box, and answers it.
class ModalDialogAnswerer {
 public:
  ModalDialogAnswerer();

  void AnswerEach(Answer answer, std::function<bool()> ready = {});
  const std::vector<SeenDialog>& Seen() const { return seen_; }

 private:
  void Poll();

  QTimer poll_;
  Answer answer_ = Answer::Escape;
  std::function<bool()> ready_;
  std::vector<SeenDialog> seen_;
};

// What the window manager sends when the user clicks a window's close box
// or presses Alt+F4: a close event on the native window.
void CloseFromWindowManager(QWidget* window);
