/*
 * Checks that an exception leaving an event handler ends in one error box while the program keeps
 * running. ThrowingForm wires the same throwing function to a click, a timer tick, the activation
 * and the close query, and only the trigger chosen for the test makes it throw. Each test sets up
 * the answerer, shows the form, fires the trigger, waits for the box and then inspects what was
 * recorded.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <new>
#include <stdexcept>

#include "support/modal_dialog.h"
#include "support/run_until.h"
#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/timer.h"

namespace {

enum class Trigger { Click, TimerTick, Activation, CloseQuery };

// A form whose handlers throw, once, for the trigger under test, and a
// second button that proves the program still runs afterwards.
class ThrowingForm {
 public:
  explicit ThrowingForm(Trigger trigger) : trigger_(trigger) {
    form.SetClientSize(300, 200);
    throwing->SetParent(&form);
    throwing->SetBounds(10, 10, 80, 25);
    working->SetParent(&form);
    working->SetBounds(100, 10, 80, 25);
    working->OnClick = [this](vcl::TObject*) { ++workingClicks; };
    throwing->OnClick = [this](vcl::TObject*) { ThrowFor(Trigger::Click); };
    timer->SetInterval(1);
    timer->SetEnabled(false);  // until the window is up
    timer->SetOnTimer([this](vcl::TObject*) { ThrowFor(Trigger::TimerTick); });
    form.OnActivate = [this](vcl::TObject*) { ThrowFor(Trigger::Activation); };
    form.OnCloseQuery = [this](vcl::TObject*, bool&) { ThrowFor(Trigger::CloseQuery); };
  }

  void ThrowFor(Trigger trigger) {
    // The flag is set before the throw, so a trigger that comes again, such as the 1 ms timer or a
    // repeated activation, passes quietly instead of opening another box.
    if (trigger != trigger_ || thrown_) return;
    thrown_ = true;
    if (outOfMemory) throw std::bad_alloc();
    throw std::runtime_error("Floating point overflow");
  }

  // Stays ahead of the controls: members are initialised in declaration order, and the
  // initialisers below hand this form to their constructors.
  vcl::TForm form;
  vcl::TButton* throwing = new vcl::TButton(&form);
  vcl::TButton* working = new vcl::TButton(&form);
  vcl::TTimer* timer = new vcl::TTimer(&form);
  int workingClicks = 0;
  // Read at the moment of the throw, so a test must set it before firing the trigger.
  bool outOfMemory = false;

 private:
  Trigger trigger_;
  bool thrown_ = false;
};

void PrintTo(Trigger trigger, std::ostream* out) {
  // Indexed by the enumerator's value, so the names must keep the order of Trigger, and a new
  // trigger needs its name at the same position.
  const char* names[] = {"click", "timer tick", "activation", "close query"};
  *out << names[static_cast<int>(trigger)];
}

class HandlerException : public testing::TestWithParam<Trigger> {};

TEST_P(HandlerException, ShowsOneErrorBoxAndTheProgramRunsOn) {
  ThrowingForm subject(GetParam());
  ModalDialogAnswerer answerer;
  // Set before Show, because the activation handler can already throw while the window comes up.
  answerer.AnswerEach(Answer::Ok);

  subject.form.Show();
  // Activation's own box takes the activation; wait for it below instead.
  if (GetParam() != Trigger::Activation) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(subject.form.Widget()));
  }
  // Started only once the window is active, so the error box cannot take the activation that the
  // wait above depends on.
  if (GetParam() == Trigger::TimerTick) subject.timer->SetEnabled(true);
  if (GetParam() == Trigger::Click) QTest::mouseClick(subject.throwing->Widget(), Qt::LeftButton);
  if (GetParam() == Trigger::CloseQuery) CloseFromWindowManager(subject.form.Widget());
  // The tick and the activation arrive through the event loop, so the box may not have been seen
  // yet when control gets here.
  ASSERT_TRUE(RunUntil([&] { return !answerer.Seen().empty(); }, 5));

  const SeenDialog& seen = answerer.Seen().front();
  EXPECT_EQ(seen.title, QString::fromStdString(vcl::Application->Title()));
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.text, "Floating point overflow.");
  EXPECT_EQ(seen.buttons, QStringList({"OK"}));
  EXPECT_EQ(seen.openMessageBoxes, 1);

  // A close query that failed keeps the window open.
  EXPECT_TRUE(subject.form.Widget()->isVisible());
  // This click reaches its handler only if the error box is gone and events are still delivered;
  // the count of one box afterwards shows that nothing was raised again.
  QTest::mouseClick(subject.working->Widget(), Qt::LeftButton);
  EXPECT_EQ(subject.workingClicks, 1);
  EXPECT_EQ(answerer.Seen().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Handlers, HandlerException,
                         testing::Values(Trigger::Click, Trigger::TimerTick, Trigger::Activation,
                                         Trigger::CloseQuery));

// Memory running out is told in Czech, not as the system's "std::bad_alloc".
TEST(HandlerOutOfMemory, ShowsTheProgramsOwnLine) {
  ThrowingForm subject(Trigger::Click);
  // Switches the click handler from runtime_error to bad_alloc, whose own what() text must not
  // reach the user.
  subject.outOfMemory = true;
  ModalDialogAnswerer answerer;
  answerer.AnswerEach(Answer::Ok);
  subject.form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(subject.form.Widget()));
  QTest::mouseClick(subject.throwing->Widget(), Qt::LeftButton);
  ASSERT_TRUE(RunUntil([&] { return !answerer.Seen().empty(); }, 5));
  EXPECT_EQ(answerer.Seen().front().text,
            "Programu došla paměť, a tak to, co právě dělal, nedokončil.");
  EXPECT_EQ(answerer.Seen().size(), 1u);
}

}  // namespace
