/*
 * Answers modal message boxes while the code that opened them is still waiting in the box's own
 * event loop. A repeating timer looks for a visible modal box, records what it shows, then sends
 * it the click, key or close event the caller chose. The record is taken first because the answer
 * can close the box.
 */
#include "support/modal_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

QAbstractButton* ButtonWithText(QMessageBox& box, const QString& text) {
  for (QAbstractButton* button : box.buttons()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

int OpenMessageBoxes() {
  int count = 0;
  // The list holds hidden windows too, so only visible boxes count.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMessageBox*>(window) != nullptr && window->isVisible()) ++count;
  }
  return count;
}

SeenDialog Describe(QMessageBox& box) {
  SeenDialog seen;
  seen.title = box.windowTitle();
  seen.text = box.text();
  seen.icon = box.icon();
  for (QAbstractButton* button : box.buttons()) seen.buttons << button->text();
  if (box.defaultButton() != nullptr) seen.defaultButton = box.defaultButton()->text();
  seen.openMessageBoxes = OpenMessageBoxes();
  seen.centre = box.geometry().center();
  return seen;
}

}  // namespace

ModalDialogAnswerer::ModalDialogAnswerer() {
  poll_.setInterval(5);
  QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
}

void ModalDialogAnswerer::AnswerEach(Answer answer, std::function<bool()> ready) {
  answer_ = answer;
  ready_ = std::move(ready);
  poll_.start();
}

void ModalDialogAnswerer::Poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) return;
  // A box that isn't ready is left alone until the next timeout, so `ready` may run many times for
  // one box.
  if (ready_ && !ready_()) return;
  // A box still open after its answer is recorded and answered again at a later timeout: the list
  // counts answers given, not distinct boxes.
  seen_.push_back(Describe(*box));
  switch (answer_) {
    case Answer::Yes:
      // The text must match exactly, mnemonic ampersand included.
      QTest::mouseClick(ButtonWithText(*box, "&Yes"), Qt::LeftButton);
      break;
    case Answer::No:
      QTest::mouseClick(ButtonWithText(*box, "&No"), Qt::LeftButton);
      break;
    case Answer::Ok:
      QTest::mouseClick(ButtonWithText(*box, "OK"), Qt::LeftButton);
      break;
    case Answer::Escape:
      QTest::keyClick(box, Qt::Key_Escape);
      break;
    case Answer::Enter:
      QTest::keyClick(box, Qt::Key_Return);
      break;
    case Answer::CloseBox:
      CloseFromWindowManager(box);
      break;
  }
}

const char* NameOf(Answer answer) {
  switch (answer) {
    case Answer::Yes:
      return "Yes";
    case Answer::No:
      return "No";
    case Answer::Ok:
      return "OK";
    case Answer::Escape:
      return "Esc";
    case Answer::Enter:
      return "Enter";
    case Answer::CloseBox:
      return "close box";
  }
  return "?";
}

void CloseFromWindowManager(QWidget* window) {
  QCloseEvent event;
  // Delivered before this returns; the window needs its native handle, which it has once shown.
  QApplication::sendEvent(window->windowHandle(), &event);
}
