#include <gtest/gtest.h>

#include <stdexcept>

#include "support/modal_dialog.h"
#include "support/run_until.h"
#include "vcl/dialogs.h"
#include "vcl/form.h"
#include "vcl/timer.h"

namespace {

// Two fast timers; the first one's handler opens a box, by a message or by
// an exception, and the test looks at both timers while that box is open.
class TimerBehindDialog : public testing::TestWithParam<bool> {
 protected:
  TimerBehindDialog() {
    opening->SetInterval(1);
    opening->SetOnTimer([this](vcl::TObject*) {
      ++openingCalls;
      if (GetParam()) throw std::runtime_error("Invalid floating point operation");
      vcl::ShowMessage("tick");
    });
    other->SetInterval(1);
    other->SetOnTimer([this](vcl::TObject*) { ++otherTicks; });
  }

  vcl::TForm form;
  vcl::TTimer* opening = new vcl::TTimer(&form);
  vcl::TTimer* other = new vcl::TTimer(&form);
  int openingCalls = 0;
  int otherTicks = 0;
};

TEST_P(TimerBehindDialog, IsNotCalledAgainUntilItsDialogClosesWhileOtherTimersTick) {
  ModalDialogAnswerer answerer;
  int otherTicksWhenOpened = -1;
  int openingCallsWhileOpen = -1;
  // Answer only once the other timer has ticked plenty behind the box.
  answerer.AnswerEach(Answer::Ok, [&] {
    if (otherTicksWhenOpened < 0) otherTicksWhenOpened = otherTicks;
    if (otherTicks < otherTicksWhenOpened + 20) return false;
    if (answerer.Seen().empty()) openingCallsWhileOpen = openingCalls;
    return true;
  });

  ASSERT_TRUE(RunUntil([&] { return answerer.Seen().size() >= 2; }, 5));

  EXPECT_EQ(openingCallsWhileOpen, 1);
  EXPECT_EQ(answerer.Seen().front().openMessageBoxes, 1);
  EXPECT_GE(openingCalls, 2);  // the next tick after the box closed came through
}

INSTANTIATE_TEST_SUITE_P(MessageOrException, TimerBehindDialog, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "ErrorBox" : "ShowMessage";
                         });

}  // namespace
