#include "trace/tick_schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int64_t Millisecond = 1000;
// A 60 Hz display's frame, in microseconds.
constexpr int64_t Frame = 16667;
// The typical road's ticks: 3000 and 5, from the start angle to 30.
constexpr int64_t TypicalRoadTicks = 2991;

// The schedule as the window's frame clock and the page's frame loop run
// it, on a clock of the test's own: at each frame the ticks due before the
// catch-up window are dropped, then every tick due runs.
struct FrameLoop {
  trace::TickSchedule schedule;
  int64_t now = 0;
  int64_t lastFrame = 0;
  int64_t ticks = 0;
  std::vector<int64_t> ticksPerFrame;

  explicit FrameLoop(double speed = 1.0) {
    schedule.SetSpeed(now, speed);
    schedule.Start(now, Millisecond);
  }
  void RunFrame() {
    schedule.DropTicksBefore(now - trace::CatchUpWindow(Frame));
    int64_t ran = 0;
    for (; schedule.Due(now); ++ran) schedule.Advance();
    ticks += ran;
    ticksPerFrame.push_back(ran);
  }
  // The frames from the next one up to `time`; the clock then stands at
  // `time`, between two frames when it is not one.
  void RunFramesUntil(int64_t time) {
    for (int64_t frame = (now / Frame + 1) * Frame; frame <= time; frame += Frame) {
      now = lastFrame = frame;
      RunFrame();
    }
    now = time;
  }
};

TEST(TickSchedule, AtTheTimersOwnPaceTickNFallsDueNIntervalsAfterTheStart) {
  FrameLoop loop;
  for (int64_t frame = 1; frame <= 200; ++frame) {
    loop.RunFramesUntil(frame * Frame);
    ASSERT_EQ(loop.ticks, frame * Frame / Millisecond) << "frame " << frame;
  }
}

TEST(TickSchedule, APausedRunGoesOnAsIfThePausedTimeHadNotPassed) {
  struct Case {
    const char* what;
    int64_t pausedAt;
    int64_t resumedAt;
  };
  const Case cases[] = {
      {"a second, between two frames", 400'123, 1'400'456},
      {"less than a tick", 700'100, 700'600},
      {"just before a frame, with a frame's ticks due and not run", 5 * Frame - 1, 9 * Frame + 1},
      {"longer than the catch-up window many times over", 30'000, 30'000 + 100 * Frame},
      {"no time at all", 250'000, 250'000},
  };
  for (const Case& c : cases) {
    FrameLoop loop;
    loop.RunFramesUntil(c.pausedAt);
    loop.schedule.Pause(loop.now);
    const int64_t ticksAtPause = loop.ticks;
    loop.RunFramesUntil(c.resumedAt);
    EXPECT_EQ(loop.ticks, ticksAtPause) << c.what << ": no tick while paused";
    EXPECT_TRUE(loop.schedule.Paused()) << c.what;
    loop.schedule.Resume(loop.now);
    const int64_t pausedTime = c.resumedAt - c.pausedAt;
    for (int64_t frame = 0; frame < 120; ++frame) {
      loop.RunFramesUntil(loop.now + Frame);
      const int64_t unpaused = (loop.lastFrame - pausedTime) / Millisecond;
      ASSERT_EQ(loop.ticks, unpaused) << c.what << ", frame " << frame << " after resuming";
    }
    for (int64_t ran : loop.ticksPerFrame) {
      EXPECT_LE(ran, 2 * Frame / Millisecond + 1) << c.what << ": a burst";
    }
  }
}

TEST(TickSchedule, TheTypicalRoadTakesItsTimeDividedByTheSpeed) {
  for (double speed : {0.25, 0.5, 1.0, 2.0, 4.0}) {
    trace::TickSchedule schedule;
    schedule.SetSpeed(0, speed);
    schedule.Start(0, Millisecond);
    for (int64_t tick = 1; tick < TypicalRoadTicks; ++tick) schedule.Advance();
    EXPECT_EQ(schedule.NextDeadline(), static_cast<int64_t>(TypicalRoadTicks * Millisecond / speed))
        << "at " << speed << "x";
    // A new run keeps the speed chosen.
    schedule.Start(5'000'000, Millisecond);
    EXPECT_EQ(schedule.NextDeadline(), 5'000'000 + static_cast<int64_t>(Millisecond / speed));
  }
}

TEST(TickSchedule, ASpeedChangedMidRunGoesOnFromWhereTheRunStandsWithoutABurst) {
  struct Case {
    double from;
    double to;
    int64_t changedAt;
    int64_t framesLate;  // the frames the display skipped just before the change
  };
  const Case cases[] = {
      {1.0, 4.0, 1'000'300, 0}, {4.0, 0.25, 2'000'700, 0}, {0.25, 4.0, 3'000'100, 0},
      {1.0, 0.5, 500'000, 0},   {0.5, 2.0, 1'234'567, 1},  {0.25, 4.0, 2'222'222, 1},
      {4.0, 1.0, 777'777, 1},
  };
  for (const Case& c : cases) {
    FrameLoop loop(c.from);
    loop.RunFramesUntil(c.changedAt - (c.framesLate + 1) * Frame);
    const int64_t frameBeforeTheChange = loop.lastFrame;
    loop.now = c.changedAt;  // the frames in between never came
    const auto dueAtChange = static_cast<int64_t>(c.changedAt * c.from / Millisecond);
    loop.schedule.SetSpeed(loop.now, c.to);
    EXPECT_EQ(loop.schedule.Speed(), c.to);
    loop.ticksPerFrame.clear();
    for (int64_t frame = 0; frame < 60; ++frame) {
      loop.RunFramesUntil(loop.now + Frame);
      const double expected =
          dueAtChange + static_cast<double>(loop.lastFrame - c.changedAt) * c.to / Millisecond;
      ASSERT_LE(std::abs(static_cast<double>(loop.ticks) - expected), 1.0)
          << c.from << "x to " << c.to << "x, frame " << frame << " after the change";
    }
    // The first frame runs what was due before the change and what came
    // after it at the new pace; every later one a frame's worth.
    const auto lateTicks = static_cast<int64_t>(
        (static_cast<double>(c.changedAt - frameBeforeTheChange) * c.from + Frame * c.to) /
            Millisecond +
        2);
    EXPECT_LE(loop.ticksPerFrame.front(), lateTicks) << c.from << "x to " << c.to << "x";
    for (size_t frame = 1; frame < loop.ticksPerFrame.size(); ++frame) {
      EXPECT_LE(loop.ticksPerFrame[frame], static_cast<int64_t>(Frame * c.to / Millisecond + 2))
          << c.from << "x to " << c.to << "x, frame " << frame;
    }
  }
}

TEST(TickSchedule, ASpeedChangedWhilePausedTakesHoldOnResuming) {
  FrameLoop loop;
  loop.RunFramesUntil(100'500);
  loop.schedule.Pause(loop.now);
  loop.schedule.SetSpeed(loop.now, 0.5);
  loop.RunFramesUntil(600'500);
  EXPECT_EQ(loop.ticks, 100);
  loop.schedule.Resume(loop.now);
  // Half a tick was left at the pause: it takes a whole one at half speed,
  // and every later tick two.
  EXPECT_EQ(loop.schedule.NextDeadline(), 600'500 + Millisecond);
  loop.RunFramesUntil(600'500 + 200 * Millisecond);
  EXPECT_EQ(loop.ticks, 100 + 1 + (loop.lastFrame - (600'500 + Millisecond)) / (2 * Millisecond));
}

}  // namespace
