#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

// Acts on the dialogs the picture's commands open, from inside their own
// loops, as a user would: each step waits until a dialog of its kind is the
// active modal window, then works its controls with keys and clicks. A step
// may open the next dialog (a question) before it returns; the next step
// answers that one from within.
class ModalSteps {
 public:
  ModalSteps() {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start();
  }

  template <class Dialog>
  ModalSteps& Then(std::function<void(Dialog&)> act) {
    steps_.push_back(
        {[](QWidget* open) { return qobject_cast<Dialog*>(open) != nullptr; },
         [act = std::move(act)](QWidget* open) { act(*qobject_cast<Dialog*>(open)); }});
    return *this;
  }

  bool AllTaken() const { return steps_.empty(); }

  // Types into a field as keys, replacing what it held.
  static void TypeInto(QLineEdit& field, const QString& text) {
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&field, text);
    // The file dialog's completer may offer names; the user waves it away.
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
  }

  // Moves a list of choices down to the given entry with the arrow keys.
  static void ChooseWithKeys(QComboBox& choices, int index) {
    choices.setFocus();
    while (choices.currentIndex() < index) QTest::keyClick(&choices, Qt::Key_Down);
    while (choices.currentIndex() > index) QTest::keyClick(&choices, Qt::Key_Up);
  }

  static void ClickAccept(QDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    for (QAbstractButton* button : buttons->buttons()) {
      if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    }
  }

 private:
  struct Step {
    std::function<bool(QWidget*)> accepts;
    std::function<void(QWidget*)> act;
  };

  // The step acts from a timer of its own: Qt holds a timer back while its
  // handler runs, and the poll must go on to answer a question the step
  // opens.
  void Poll() {
    if (steps_.empty() || acting_) return;
    QWidget* open = QApplication::activeModalWidget();
    if (open == nullptr || !open->isVisible() || !steps_.front().accepts(open)) return;
    Step step = std::move(steps_.front());
    steps_.pop_front();
    acting_ = true;
    QTimer::singleShot(0, [this, act = std::move(step.act), dialog = QPointer<QWidget>(open)] {
      acting_ = false;
      if (dialog) act(dialog);
    });
  }

  QTimer poll_;
  std::deque<Step> steps_;
  bool acting_ = false;
};
