/*
 * Checks how a trace's ticks are spread over animation frames 20 ms apart. Two tables pair a tick
 * count, an optional length and a speed with the expected last frame and the tick totals at chosen
 * frames, which are cumulative and rounded down. A last test repeats the questions with a tick
 * count near the top of the 64-bit range.
 */
#include "animation/frame_schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

struct Case {
  const char* what;
  uint64_t ticks;
  std::optional<int64_t> milliseconds;
  // Frames count from 0, the picture before any tick, so a last frame of 150 means 151 frames.
  int64_t lastFrame;
  // Frame and the ticks it shows.
  std::vector<std::pair<int64_t, uint64_t>> shown;
};

TEST(FrameSchedule, ShowsEachFrameTheTicksDueByItsTime) {
  // The last frame is the length divided by 20 ms, rounded up: 2991 ms gives 149.55, so 150. With
  // 7500 ms asked for, frame 1 stands at 20 ms and shows 2991 · 20 / 7500 = 7.98, so 7 ticks. Past
  // the last frame the total stays put, as frame 151 shows.
  const Case cases[] = {
      {"the typical road, as fast as the window",
       2991,
       std::nullopt,
       150,
       {{0, 0}, {1, 20}, {2, 40}, {149, 2980}, {150, 2991}, {151, 2991}}},
      {"nothing traced", 0, std::nullopt, 0, {{0, 0}, {1, 0}}},
      {"one tick", 1, std::nullopt, 1, {{0, 0}, {1, 1}}},
      {"exactly 20 s", 20000, std::nullopt, 1000, {{1, 20}, {999, 19980}, {1000, 20000}}},
      {"30 s sped up to 20 s",
       30000,
       std::nullopt,
       1000,
       {{1, 30}, {2, 60}, {999, 29970}, {1000, 30000}}},
      {"an hour sped up to 20 s", 3600000, std::nullopt, 1000, {{1, 3600}, {1000, 3600000}}},
      {"7.5 s asked for", 2991, 7500, 375, {{1, 7}, {2, 15}, {374, 2983}, {375, 2991}}},
      {"slowed down to ten minutes",
       10,
       600000,
       30000,
       {{1, 0}, {3000, 1}, {29999, 9}, {30000, 10}}},
      {"one frame asked for", 2991, 20, 1, {{0, 0}, {1, 2991}}},
      {"a length between frames", 100, 30, 2, {{1, 66}, {2, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const animation::FrameSchedule schedule(c.ticks, c.milliseconds);
    EXPECT_EQ(schedule.LastFrame(), c.lastFrame);
    for (const auto& [frame, ticks] : c.shown)
      EXPECT_EQ(schedule.TicksShownBy(frame), ticks) << frame;
  }
}

struct SpeedCase {
  const char* what;
  uint64_t ticks;
  std::optional<int64_t> milliseconds;
  double speed;
  int64_t lastFrame;
  std::vector<std::pair<int64_t, uint64_t>> shown;
};

// At another speed the animation lasts 1/speed of what it lasts at 1×,
// the length asked for and the 20 s a long trace is sped up to included.
TEST(FrameSchedule, AtAnotherSpeedLastsOneOverTheSpeedOfItsLength) {
  // The expected totals follow from a length in whole milliseconds. At 2×, 2991 ticks last 1495.5
  // ms, taken as 1496, so frame 1 shows 2991 · 20 / 1496 = 39.98, which is 39 ticks and not 40.
  const SpeedCase cases[] = {
      {"the typical road at 0.25×", 2991, std::nullopt, 0.25, 599, {{1, 5}, {598, 2990}}},
      {"the typical road at 0.5×", 2991, std::nullopt, 0.5, 300, {{1, 10}, {299, 2990}}},
      {"the typical road at 2×", 2991, std::nullopt, 2, 75, {{1, 39}, {74, 2959}}},
      {"the typical road at 4×", 2991, std::nullopt, 4, 38, {{1, 79}, {37, 2959}}},
      {"30 s at 0.25×, 20 s stretched to 80 s", 30000, std::nullopt, 0.25, 4000, {{1, 7}}},
      {"7.5 s asked for, at 2×", 2991, 7500, 2, 188, {{1, 15}, {187, 2983}}},
      {"one frame asked for, at 4×", 2991, 20, 4, 1, {{0, 0}, {1, 2991}}},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const animation::FrameSchedule schedule(c.ticks, c.milliseconds, c.speed);
    EXPECT_EQ(schedule.LastFrame(), c.lastFrame);
    for (const auto& [frame, ticks] : c.shown)
      EXPECT_EQ(schedule.TicksShownBy(frame), ticks) << frame;
    // Rounding must not lose ticks at the end, so this holds for each case and most rows leave the
    // last frame out.
    EXPECT_EQ(schedule.TicksShownBy(c.lastFrame), c.ticks);
  }
}

TEST(FrameSchedule, NeverOverflowsForTheLongestTraces) {
  // Multiplied by even one frame's 20 ms, this count no longer fits in 64 bits.
  const uint64_t ticks = UINT64_MAX / 2;
  const animation::FrameSchedule schedule(ticks, animation::LongestMilliseconds);
  uint64_t before = 0;
  // The frames must be listed in rising order, as each total is compared with the one before it.
  for (int64_t frame :
       {int64_t{1}, int64_t{15000}, schedule.LastFrame() - 1, schedule.LastFrame()}) {
    const uint64_t shown = schedule.TicksShownBy(frame);
    EXPECT_GE(shown, before);
    EXPECT_LE(shown, ticks);
    before = shown;
  }
  EXPECT_EQ(before, ticks);
}

}  // namespace
