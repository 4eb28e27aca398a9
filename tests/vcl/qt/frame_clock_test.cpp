#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/modal_dialog.h"
#include "vcl/dialogs.h"
#include "vcl/form.h"
#include "vcl/qt/frame_clock.h"
#include "vcl/timer.h"

namespace {

constexpr int64_t Millisecond = 1000;

// Fast timers on a clock the test moves by hand; each frame is run by the
// test, as the frame timer would run it.
class FrameDelivery : public testing::Test {
 protected:
  void SetUp() override {
    Clock().SetClock([this] { return now_; });
  }
  void TearDown() override { Clock().SetClock(nullptr); }

  static vcl::FrameClock& Clock() { return vcl::FrameClock::Instance(); }

  // A 1 ms timer (or another interval) that notes its name on every tick.
  vcl::TTimer* FastTimer(const std::string& name, int interval = 1) {
    auto* timer = new vcl::TTimer(&form_);
    timer->SetEnabled(false);
    timer->SetInterval(interval);
    timer->SetOnTimer([this, name](vcl::TObject*) { log_ += name; });
    return timer;
  }

  void FrameAt(int64_t microseconds) {
    now_ = microseconds;
    Clock().RunFrame();
  }

  int64_t now_ = 0;
  vcl::TForm form_;
  std::string log_;
};

TEST_F(FrameDelivery, TicksFallOnTheirDeadlinesWhenEverTheFramesCome) {
  FastTimer("a")->SetEnabled(true);
  FrameAt(16667);
  EXPECT_EQ(log_.size(), 16u);
  FrameAt(33333);
  EXPECT_EQ(log_.size(), 33u);
  // A late frame brings the ticks it owes, no more.
  FrameAt(60000);
  EXPECT_EQ(log_.size(), 60u);
  FrameAt(60500);
  EXPECT_EQ(log_.size(), 60u);
}

TEST_F(FrameDelivery, AFrameRunsEveryDueTickInTheOrderOfTheDeadlines) {
  FastTimer("a")->SetEnabled(true);
  FastTimer("b", 3)->SetEnabled(true);
  FrameAt(6 * Millisecond);
  EXPECT_EQ(log_, "aaabaaab");
}

TEST_F(FrameDelivery, AfterAStallOnlyTheTicksOfTheLastTwoFramesRun) {
  FastTimer("a")->SetEnabled(true);
  FrameAt(10000 * Millisecond);
  const auto window = static_cast<size_t>(Clock().CatchUpWindow() / Millisecond);
  EXPECT_GE(log_.size(), window);
  EXPECT_LE(log_.size(), window + 1);
  // Then on as before, from the new time.
  log_.clear();
  FrameAt(10000 * Millisecond + 16667);
  EXPECT_EQ(log_.size(), 16u);
}

TEST_F(FrameDelivery, ADisabledTimerRunsNoMoreTicksOfItsBatch) {
  vcl::TTimer* timer = FastTimer("a");
  timer->SetOnTimer([&](vcl::TObject*) {
    log_ += "a";
    if (log_.size() == 5) timer->SetEnabled(false);
  });
  timer->SetEnabled(true);
  FrameAt(20 * Millisecond);
  EXPECT_EQ(log_, "aaaaa");
}

// A handler that opens a dialog ends the batch: the dialog stays open
// for five seconds, and what is due then is caught up as after a stall.
TEST_F(FrameDelivery, ABatchStopsAtAHandlerThatOpensADialogAndGoesOnAfterIt) {
  vcl::TTimer* timer = FastTimer("a");
  timer->SetOnTimer([&](vcl::TObject*) {
    log_ += "a";
    if (log_.size() == 3) vcl::ShowMessage("tick");
  });
  ModalDialogAnswerer answerer;
  answerer.AnswerEach(Answer::Ok, [&] {
    now_ += 5000 * Millisecond;
    return true;
  });
  timer->SetEnabled(true);

  FrameAt(10 * Millisecond);
  EXPECT_EQ(log_.size(), 3u);
  ASSERT_EQ(answerer.Seen().size(), 1u);

  Clock().RunFrame();
  const auto window = static_cast<size_t>(Clock().CatchUpWindow() / Millisecond);
  EXPECT_GE(log_.size(), 3 + window);
  EXPECT_LE(log_.size(), 3 + window + 1);
}

TEST_F(FrameDelivery, ABatchStopsAtAHandlerThatRaises) {
  vcl::TTimer* timer = FastTimer("a");
  timer->SetOnTimer([&](vcl::TObject*) {
    log_ += "a";
    if (log_.size() == 2) throw std::runtime_error("Invalid floating point operation");
  });
  ModalDialogAnswerer answerer;
  answerer.AnswerEach(Answer::Ok);
  timer->SetEnabled(true);

  FrameAt(10 * Millisecond);
  EXPECT_EQ(log_.size(), 2u);
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen().front().text, "Invalid floating point operation.");
  Clock().RunFrame();
  EXPECT_EQ(log_.size(), 10u);
}

}  // namespace
