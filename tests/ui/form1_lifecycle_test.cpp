/*
 * Checks when the form may set itself up and when it may go away. The activation test changes what
 * the first activation set, then sends the focus away and back twice to see that nothing is reset.
 * The closing tests share one helper that asks the form to close by a given route, while an
 * answerer prepared beforehand replies to the question and records what it saw. The last group
 * puts the same question through the application's end-of-session query instead of the window.
 */
#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <string>

#include "form1_fixture.h"
#include "support/modal_dialog.h"
#include "vcl/application.h"
#include "vcl/dialogs.h"

namespace {

using Form1Activation = Form1Test;

TEST_F(Form1Activation, SetsTheStartAngleAndPutsTheCaretInTheAngleFieldOnlyTheFirstTime) {
  EXPECT_EQ(Form1->Trace().CurrentAngle, 0.1);
  EXPECT_TRUE(Form1->Edit1->Focused());

  // Both values differ from what the first activation left (0.1 and Edit1), so a setup that ran
  // again would show in the final two checks.
  Form1->Trace().CurrentAngle = 7.5;
  Form1->Button3->SetFocus();

  // Another window of ours comes and goes: a message box.
  ModalDialogAnswerer answerer;
  answerer.AnswerEach(Answer::Ok);
  vcl::ShowMessage("fi musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.");
  ASSERT_TRUE(ActivateAgain());

  // Another program's window takes the focus, then the user comes back.
  QWidget otherProgram;
  otherProgram.show();
  otherProgram.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&otherProgram));
  otherProgram.hide();
  ASSERT_TRUE(ActivateAgain());

  EXPECT_EQ(Form1->Trace().CurrentAngle, 7.5);
  EXPECT_TRUE(Form1->Button3->Focused());
}

// The enumerators' order matters: PrintTo and RouteName index their text arrays with it, so
// CloseCall, value 3, picks the fourth entry. A new route needs an entry in both arrays and a case
// in AskToClose.
enum class Route { KonecClick, KonecEnter, CloseBox, CloseCall };

struct CloseCase {
  Route route;
  Answer answer;
  bool closes;
};

void PrintTo(const CloseCase& c, std::ostream* out) {
  const char* routes[] = {"Konec clicked", "Enter on Konec", "close box", "Close()"};
  *out << routes[static_cast<int>(c.route)] << ", " << NameOf(c.answer);
}

void AskToClose(Route route) {
  switch (route) {
    case Route::KonecClick:
      QTest::mouseClick(Form1->Button2->Widget(), Qt::LeftButton);
      break;
    case Route::KonecEnter:
      Form1->Button2->SetFocus();
      QTest::keyClick(Form1->Button2->Widget(), Qt::Key_Return);
      break;
    case Route::CloseBox:
      CloseFromWindowManager(Form1->Widget());
      break;
    case Route::CloseCall:
      Form1->Close();
      break;
  }
}

class Form1Close : public Form1Test, public testing::WithParamInterface<CloseCase> {
 protected:
  // The leading :: is needed because this member hides the free function of the same name inside
  // the class.
  void AskToClose() { ::AskToClose(GetParam().route); }
};

TEST_P(Form1Close, AsksFirstAndClosesOnlyOnYes) {
  // Two of the routes never touch the focus themselves, so it is put on Button2 here; the check
  // after a refusal then means the same for all four.
  Form1->Button2->SetFocus();
  ModalDialogAnswerer answerer;
  answerer.AnswerEach(GetParam().answer);

  AskToClose();

  // An assertion rather than an expectation, since front() on an empty list is undefined.
  ASSERT_EQ(answerer.Seen().size(), 1u);
  const SeenDialog& question = answerer.Seen().front();
  EXPECT_EQ(question.title, "Confirm");
  EXPECT_EQ(question.text, "Opravdu chcete skončit?");
  EXPECT_EQ(question.icon, QMessageBox::Question);
  EXPECT_EQ(question.buttons, QStringList({"&Yes", "&No"}));
  EXPECT_EQ(question.defaultButton, "&Yes");
  EXPECT_EQ(Form1->Widget()->isVisible(), !GetParam().closes);
  if (!GetParam().closes) {
    ASSERT_TRUE(ActivateAgain());
    EXPECT_TRUE(Form1->Button2->Focused());
  }
}

// Enter presses the default button, &Yes, and so closes; Escape and the dialog's own close box
// count as No.
INSTANTIATE_TEST_SUITE_P(RoutesAndAnswers, Form1Close,
                         testing::Values(CloseCase{Route::KonecClick, Answer::Yes, true},
                                         CloseCase{Route::KonecClick, Answer::No, false},
                                         CloseCase{Route::KonecClick, Answer::Escape, false},
                                         CloseCase{Route::KonecClick, Answer::CloseBox, false},
                                         CloseCase{Route::KonecEnter, Answer::Enter, true},
                                         CloseCase{Route::KonecEnter, Answer::No, false},
                                         CloseCase{Route::CloseBox, Answer::Yes, true},
                                         CloseCase{Route::CloseBox, Answer::No, false},
                                         CloseCase{Route::CloseBox, Answer::Escape, false},
                                         CloseCase{Route::CloseBox, Answer::CloseBox, false},
                                         CloseCase{Route::CloseCall, Answer::Yes, true},
                                         CloseCase{Route::CloseCall, Answer::Escape, false}));

// GoogleTest allows only letters, digits and underscores in these names, so the readable texts of
// PrintTo, such as "Close()", can't serve here.
std::string RouteName(const testing::TestParamInfo<Route>& info) {
  const char* names[] = {"KonecClicked", "EnterOnKonec", "CloseBox", "CloseCall"};
  return names[static_cast<int>(info.param)];
}

// The index 0 is a filler: RouteName reads only the parameter.
void PrintTo(Route route, std::ostream* out) { *out << RouteName({route, 0}); }

class Form1SecondClose : public Form1Test, public testing::WithParamInterface<Route> {};

// While the question is open the window manager may ask again: a taskbar's
// or a pager's Close, Alt+F4 once more. The open question decides; the
// second request neither takes the window away nor asks twice.
TEST_P(Form1SecondClose, IsRefusedWhileTheQuestionIsOpen) {
  Form1->Button2->SetFocus();
  ModalDialogAnswerer answerer;
  bool askedAgain = false;
  answerer.AnswerEach(Answer::No, [&] {
    // Runs while the first question is still open; the flag keeps a later run of the callback from
    // sending another request.
    if (!askedAgain) CloseFromWindowManager(Form1->Widget());
    askedAgain = true;
    return true;
  });

  AskToClose(GetParam());

  EXPECT_TRUE(askedAgain);
  EXPECT_EQ(answerer.Seen().size(), 1u);
  EXPECT_TRUE(Form1->Widget()->isVisible());
  // A close that was queued rather than carried out at once would take effect here, hence the
  // second look at the window.
  QApplication::processEvents();
  EXPECT_TRUE(Form1->Widget()->isVisible());

  // The window still closes by the usual road.
  answerer.AnswerEach(Answer::Yes);
  AskToClose(GetParam());
  EXPECT_FALSE(Form1->Widget()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(FirstRequests, Form1SecondClose,
                         testing::Values(Route::KonecClick, Route::KonecEnter, Route::CloseBox,
                                         Route::CloseCall),
                         RouteName);

struct SessionCase {
  Answer answer;
  bool sessionMayEnd;
};

void PrintTo(const SessionCase& c, std::ostream* out) { *out << NameOf(c.answer); }

// Not built on Form1Test, because the query goes to the application's main form, which the test
// creates itself.
class Form1SessionEnd : public testing::TestWithParam<SessionCase> {};

// Logging out asks the same question; anything but Yes cancels the logout
// and leaves the window as it was.
TEST_P(Form1SessionEnd, AsksTheCloseQuestion) {
  TForm1* mainForm = nullptr;
  // The application object outlasts a single case, so a main form left by an earlier answer is
  // used again instead of adding a second one.
  if (vcl::Application->MainForm() == nullptr) vcl::Application->CreateForm(mainForm);
  ModalDialogAnswerer answerer;
  answerer.AnswerEach(GetParam().answer);

  EXPECT_EQ(vcl::Application->QueryEndSession(), GetParam().sessionMayEnd);

  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen().front().text, "Opravdu chcete skončit?");
}

INSTANTIATE_TEST_SUITE_P(Answers, Form1SessionEnd,
                         testing::Values(SessionCase{Answer::Yes, true},
                                         SessionCase{Answer::No, false},
                                         SessionCase{Answer::Escape, false},
                                         SessionCase{Answer::CloseBox, false}));

}  // namespace
