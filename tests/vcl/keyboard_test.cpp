/*
 * Sends real key presses and clicks to a shown form holding an entry field and a button. Each test
 * gets a fresh fixture whose button handler counts its presses; the table of key cases compares
 * that count, and the last test reads the field's selection as focus arrives. Both wait for the
 * window to be active before they rely on focus.
 */
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QLineEdit>
#include <QTest>

#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form.h"

namespace {

class KeyboardForm : public testing::Test {
 protected:
  KeyboardForm() {
    form.SetClientSize(300, 100);
    edit->SetParent(&form);
    edit->SetBounds(10, 10, 100, 25);
    edit->SetTabOrder(0);
    button->SetParent(&form);
    button->SetBounds(120, 10, 80, 25);
    button->SetTabOrder(1);
    button->OnClick = [this](vcl::TObject*) { ++clicks; };
    form.ControlsLoaded();
    form.Show();
  }

  // Declared before the controls, because their initialisers take its address.
  vcl::TForm form;
  vcl::TEdit* edit = new vcl::TEdit(&form);
  vcl::TButton* button = new vcl::TButton(&form);
  int clicks = 0;
};

struct KeyCase {
  bool onButton;  // else on the edit
  Qt::Key key;
  int clicks;
};

// Found by GoogleTest through the argument's type, so a failing case reads like "Return on the
// button".
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << QKeySequence(c.key).toString().toStdString() << " on the "
       << (c.onButton ? "button" : "edit");
}

class KeyPress : public KeyboardForm, public testing::WithParamInterface<KeyCase> {};

// No button is a default or cancel button: a key presses only the button
// that has the focus.
TEST_P(KeyPress, PressesOnlyTheFocusedButton) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
  // The cast gives both branches one pointer type.
  vcl::TWinControl* target = GetParam().onButton ? static_cast<vcl::TWinControl*>(button) : edit;
  target->SetFocus();
  QTest::keyClick(target->Widget(), GetParam().key);
  EXPECT_EQ(clicks, GetParam().clicks);
  EXPECT_TRUE(target->Focused());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPress,
    testing::Values(KeyCase{true, Qt::Key_Return, 1}, KeyCase{true, Qt::Key_Enter, 1},
                    KeyCase{true, Qt::Key_Space, 1}, KeyCase{true, Qt::Key_Escape, 0},
                    KeyCase{false, Qt::Key_Return, 0}, KeyCase{false, Qt::Key_Enter, 0},
                    KeyCase{false, Qt::Key_Escape, 0}));

TEST_F(KeyboardForm, EditSelectsItsTextWhenTabbedToButNotWhenClicked) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
  auto* lineEdit = static_cast<QLineEdit*>(edit->Widget());
  edit->SetText("3000");
  button->SetFocus();

  // The button is last in the tab order, so Tab wraps round to the field.
  QTest::keyClick(button->Widget(), Qt::Key_Tab);
  ASSERT_TRUE(edit->Focused());
  EXPECT_EQ(lineEdit->selectedText(), "3000");

  // Takes the focus away again, so that the click is what brings it back.
  button->SetFocus();
  QTest::mouseClick(lineEdit, Qt::LeftButton, {}, QPoint(5, 12));
  ASSERT_TRUE(edit->Focused());
  EXPECT_EQ(lineEdit->selectedText(), "");
}

}  // namespace
