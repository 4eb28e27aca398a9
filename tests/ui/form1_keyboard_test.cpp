/*
 * Sends keys to the widget that has the focus in a fresh main form, then checks where the focus
 * went and what the key did. Tab and Shift+Tab are walked round the whole ring of fields and
 * buttons. Single keys are then tried on single controls, where the close question appearing, or
 * not, tells whether the key pressed the button.
 */
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <string>
#include <vector>

#include "form1_fixture.h"
#include "support/modal_dialog.h"

namespace {

std::string FocusedControlName() {
  const QWidget* focused = QApplication::focusWidget();
  for (const char* name : {"Edit1", "Button1", "Button3", "Edit2", "Button2"}) {
    if (Form1->FindComponent<vcl::TControl>(name)->Widget() == focused) return name;
  }
  // Names an unexpected widget by its class, so a failed comparison shows where the focus went.
  return focused != nullptr ? focused->metaObject()->className() : "nothing";
}

std::vector<std::string> WalkFocus(Qt::KeyboardModifiers modifiers, int steps) {
  std::vector<std::string> visited;
  for (int step = 0; step < steps; ++step) {
    // The focus widget is asked for anew at each step, since the Tab before has moved it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    visited.push_back(FocusedControlName());
  }
  return visited;
}

using Form1Keyboard = Form1Test;

TEST_F(Form1Keyboard, TabCyclesThroughTheFieldsAndButtonsBothWays) {
  ASSERT_EQ(FocusedControlName(), "Edit1");
  // Five steps for five controls end on Edit1 again, where the backward walk has to start.
  EXPECT_EQ(WalkFocus(Qt::NoModifier, 5),
            (std::vector<std::string>{"Button1", "Button3", "Edit2", "Button2", "Edit1"}));
  EXPECT_EQ(WalkFocus(Qt::ShiftModifier, 5),
            (std::vector<std::string>{"Button2", "Edit2", "Button3", "Button1", "Edit1"}));
}

TEST_F(Form1Keyboard, EditsSelectTheirTextWhenTabbedTo) {
  Form1->Edit2->SetText("5");
  // Button3 comes just before Edit2 in the tab order, so one Tab lands there.
  Form1->Button3->SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(FocusedControlName(), "Edit2");
  EXPECT_EQ(static_cast<QLineEdit*>(Form1->Edit2->Widget())->selectedText(), "5");
}

struct KeyCase {
  const char* focused;
  Qt::Key key;
  bool asksToClose;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << QKeySequence(c.key).toString().toStdString() << " on " << c.focused;
}

class Form1Key : public Form1Test, public testing::WithParamInterface<KeyCase> {};

// Enter and Space press the focused button; nothing is a default or cancel
// button, so Enter in a field and Esc anywhere do nothing.
TEST_P(Form1Key, PressesOnlyTheFocusedButton) {
  ModalDialogAnswerer answerer;
  // No keeps the window open for the checks that follow.
  answerer.AnswerEach(Answer::No);
  Form1->FindComponent<vcl::TWinControl>(GetParam().focused)->SetFocus();

  // When the key opens the question, this returns only after the answerer has closed it.
  QTest::keyClick(QApplication::focusWidget(), GetParam().key);
  // There is no focus widget while no window is active, so the activation must be back before the
  // focus is checked.
  ASSERT_TRUE(ActivateAgain());

  EXPECT_EQ(answerer.Seen().size(), GetParam().asksToClose ? 1u : 0u);
  EXPECT_EQ(FocusedControlName(), GetParam().focused);
  EXPECT_TRUE(Form1->Widget()->isVisible());
}

// Key_Return is the main Enter key and Key_Enter the one on the keypad.
INSTANTIATE_TEST_SUITE_P(Keys, Form1Key,
                         testing::Values(KeyCase{"Button2", Qt::Key_Return, true},
                                         KeyCase{"Button2", Qt::Key_Space, true},
                                         KeyCase{"Button2", Qt::Key_Escape, false},
                                         KeyCase{"Edit1", Qt::Key_Return, false},
                                         KeyCase{"Edit2", Qt::Key_Enter, false},
                                         KeyCase{"Edit1", Qt::Key_Escape, false},
                                         KeyCase{"Button1", Qt::Key_Escape, false}));

}  // namespace
