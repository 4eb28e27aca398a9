#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace trace {

// A long piece of work (an export, the sound of a whole trace) judged by
// its pace: once it has run EstimatedAfterSeconds, the time it still needs
// is the time so far times the share left over the share done, which is
// honest as long as its progress tells shares of the work's time.

// When the pace is first taken: late enough for it to be steady, soon
// enough that nobody waits long to hear how long the rest will be.
inline constexpr double EstimatedAfterSeconds = 1.0;
// Work that will take longer than this says so before it goes on.
inline constexpr double AnnouncedSeconds = 60.0;
// Work that would take longer than this is not begun unless asked for.
inline constexpr double RefusedSeconds = 3600.0;

// The seconds a work still needs after `elapsedSeconds`, `done` (0 to 1) of
// the way; none while nothing is done yet.
std::optional<double> SecondsLeft(double elapsedSeconds, double done);

// The first estimate of a work, taken once: none before
// EstimatedAfterSeconds and none after it has been given once.
class FirstEstimate {
 public:
  std::optional<double> SecondsLeft(double elapsedSeconds, double done);

 private:
  bool given_ = false;
};

// Thrown from a progress report to end a work that would take longer than
// RefusedSeconds; whoever started it says so.
class ETooLong : public std::runtime_error {
 public:
  ETooLong(double secondsLeft, const std::string& message)
      : std::runtime_error(message), secondsLeft_(secondsLeft) {}
  double SecondsLeft() const { return secondsLeft_; }

 private:
  double secondsLeft_;
};

// Where a trace with this target and coefficient ends, as far as can be
// told without taking its ticks: at its target, where the point comes
// within a pixel of the origin and rests there, or at 2^47, where a step
// is lost in rounding. What a trace's share done is best measured against.
double ExpectedEndAngle(double targetAngle, double coefficientA);

// The ticks from `currentAngle` to there, steps of 0.01; one at the least.
double ExpectedTicks(double currentAngle, double targetAngle, double coefficientA);

// A duration as people say it, rounded to its two largest units: "2 d 3 h",
// "1 h 5 min", "3 min 12 s", "45 s".
std::string DurationText(double seconds);

}  // namespace trace
