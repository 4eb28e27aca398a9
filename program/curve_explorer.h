#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plot/plot_frame.h"
#include "program/explored_point.h"
#include "sound/synthesizer.h"

namespace program {

// The keys that move the cursor along the curve while it is explored.
enum class ExploreMove {
  TickBack,         // Left: the point one tick earlier
  TickForward,      // Right: one tick later
  TenTicksBack,     // Shift+Left
  TenTicksForward,  // Shift+Right
  TurnBack,         // Page Up: the parameter 2π less, to the nearest tick
  TurnForward,      // Page Down: 2π more
  FirstOnPicture,   // Home: the first point of the trace on the picture
  LastDrawn,        // End: the last point drawn, and the newest while the trace goes on
};

// A trace's road as OK set it out.
struct ExploredRoad {
  double startAngle = 0;  // t of its first point, where the point stood at OK
  double targetAngle = 0;
  double coefficientA = 0;
};

// A cursor on the part of a trace drawn so far, on the trace's own points:
// tick 0 is the point the trace began at, tick n the point n ticks later,
// each step taken as the trace takes it. The cursor stays within the
// part drawn; at End it follows the newest point as the trace goes on.
class CurveExplorer {
 public:
  // The cursor at the road's first point until the trace is followed.
  CurveExplorer(const plot::PlotFrame& frame, const ExploredRoad& road);

  // The trace's point has come to `currentAngle` (its CurrentAngle): the
  // ticks up to it are drawn. Cheap when called every frame: only the new
  // ticks are walked.
  void Follow(double currentAngle);

  void Move(ExploreMove move);

  int64_t CursorTick() const { return cursor_; }
  int64_t LastDrawnTick() const { return lastDrawn_; }
  double CursorAngle() const { return AngleAt(cursor_); }

  // The cursor's point, its sentence and its sound.
  ExploredPoint Point() const;
  std::string Sentence() const { return PointSentence(Point()); }
  sound::Synthesizer::Samples Sound() const;

 private:
  // Every this many ticks the angle is kept, so that any tick's angle is at
  // most that many steps from a kept one, whatever the road's length.
  static constexpr int64_t TicksPerKeptAngle = 256;

  double AngleAt(int64_t tick) const;
  double Step(double angle) const;
  int64_t NearestTick(double angle) const;
  int64_t FirstTickOnPicture();
  bool WhollyOffPicture(double nearestAngle) const;
  bool OnPicture(double angle) const;

  plot::PlotFrame frame_;
  ExploredRoad road_;
  std::vector<double> keptAngles_;  // the angle of every TicksPerKeptAngle-th tick
  int64_t lastDrawn_ = 0;
  double lastDrawnAngle_;
  int64_t cursor_ = 0;
  bool followsNewest_ = true;
  // How far Home has looked for the first point on the picture.
  std::optional<int64_t> firstOnPicture_;
  int64_t searched_ = 0;
  double searchedAngle_;
};

}  // namespace program
