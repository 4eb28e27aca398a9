// The program's behaviour without any shell: OK with the fields' texts,
// its rejections and errors, the ticks, the end, a second OK, "Nové
// zadání", the texts kept and the picture's description, as one story of
// steps on a picture of the window's size.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "canvas/canvas.h"
#include "form/form1_layout.h"
#include "plot/constants.h"
#include "plot/float_errors.h"
#include "program/spiral_program.h"

namespace {

constexpr int32_t Width = 561;
constexpr int32_t Height = 577;

// Holds one program with its canvas. ShowFirst runs in the constructor, so a test starts from the
// program's first state and can call Ok or Tick at once.
struct ProgramOnItsOwn {
  program::SpiralProgram program;
  canvas::TCanvas canvas{Width, Height};
  // Raised only when the program calls the function given to Ok. Pictures handed straight to Tick,
  // RunToTheLastChange or Clear don't count, so it shows whether an OK got as far as needing one.
  int picturesAskedFor = 0;
  std::optional<std::string_view> rejection;

  ProgramOnItsOwn() { program.ShowFirst(); }
  program::Picture Picture() { return {canvas, plot::PlotFrame(Width, Height)}; }
  // Keeps what the program returned. If its Ok throws, the assignment never happens and the
  // earlier rejection stays.
  void Ok(std::string_view angle, std::string_view coefficient) {
    rejection = program.Ok(angle, coefficient, [this] {
      ++picturesAskedFor;
      return Picture();
    });
  }
  // Widening Width before the multiplication keeps the whole product in size_t: 561 × 577 = 323697
  // pixels. Each comparison adds 0 or 1.
  size_t Black() const {
    size_t count = 0;
    for (size_t p = 0; p < size_t(Width) * Height; ++p)
      count += canvas.Bits()[p] == canvas::clBlack.Pixel();
    return count;
  }
};

// One action and the whole state expected after it. The rejection is nullopt both for an accepted
// OK and for a step that makes no OK.
struct Step {
  const char* what;
  std::function<void(ProgramOnItsOwn&)> act;
  std::optional<std::string_view> rejection;
  double targetAngle;
  double currentAngle;
  double coefficientA;
  bool tracing;
  std::string description;
  int picturesAskedFor;
};

TEST(SpiralProgram, OkTicksTheEndAndNewInputAsOneStory) {
  // The comparison is exact, so this carries the rounding gathered by adding 0.01 about three
  // thousand times from 0.1; a plain 30 would fail.
  const double end = 30.00000000000189;
  const std::string tracing =
      "Osy, asymptota a hyperbolická spirála r = a/fi pro fi = 3000 a a = 5. Spirála se kreslí.";
  const std::string traced =
      "Osy, asymptota a hyperbolická spirála r = a/fi pro fi = 3000 a a = 5. Spirála je "
      "nakreslena.";
  const std::string empty = "Prázdný obrázek. Zadejte fi a a, pak stiskněte OK.";
  // Order matters: each step starts from the state the one before left, and picture counts add up.
  // The target is the entered angle ÷ 100, so 3000 gives 30. After the first tick reaches 0.11,
  // 2989 ticks of 0.01 cover the remaining 29.89 and one more ends the trace without moving the
  // point, which makes 2990. Entering 10 gives 0.1, the start itself, so only that ending tick is
  // left. Entering 0 still asks for a picture but never starts tracing.
  const Step steps[] = {
      {"before any OK", [](ProgramOnItsOwn&) {}, std::nullopt, 0, 0.1, 0, false, empty, 0},
      {"a rejected angle changes nothing and asks for no picture",
       [](ProgramOnItsOwn& p) { p.Ok("30x0", "5"); }, form::AngleIsNotANumber, 0, 0.1, 0, false,
       empty, 0},
      {"a rejected coefficient too", [](ProgramOnItsOwn& p) { p.Ok("3000", "a"); },
       form::CoefficientIsNotANumber, 0, 0.1, 0, false, empty, 0},
      {"OK 3000 and 5", [](ProgramOnItsOwn& p) { p.Ok("3000", "5"); }, std::nullopt, 30, 0.1, 5,
       true, tracing, 1},
      {"one tick", [](ProgramOnItsOwn& p) { EXPECT_TRUE(p.program.Tick(p.Picture())); },
       std::nullopt, 30, 0.11, 5, true, tracing, 1},
      {"to the last change",
       [](ProgramOnItsOwn& p) { EXPECT_EQ(p.program.RunToTheLastChange(p.Picture()), 2990u); },
       std::nullopt, 30, end, 5, false, traced, 1},
      {"a tick after the end does nothing",
       [](ProgramOnItsOwn& p) { EXPECT_FALSE(p.program.Tick(p.Picture())); }, std::nullopt, 30, end,
       5, false, traced, 1},
      {"a rejected OK after a trace keeps it", [](ProgramOnItsOwn& p) { p.Ok("", "5"); },
       form::AngleIsNotANumber, 30, end, 5, false, traced, 1},
      {"a second OK goes on from where the point is",
       [](ProgramOnItsOwn& p) { p.Ok("6000", "-5"); }, std::nullopt, 60, end, -5, true,
       "Osy, asymptota a hyperbolická spirála r = a/fi pro fi = 6000 a a = -5. Spirála se kreslí.",
       2},
      {"Nové zadání", [](ProgramOnItsOwn& p) { p.program.Clear(p.Picture()); }, std::nullopt, 0,
       0.1, 0, false, empty, 2},
      {"OK with an angle at the start: the axes alone",
       [](ProgramOnItsOwn& p) { p.Ok("10", "5.5"); }, std::nullopt, 0.1, 0.1, 5.5, true,
       "Osy, asymptota a hyperbolická spirála r = a/fi pro fi = 10 a a = 5,5. Spirála se kreslí.",
       3},
      {"its one tick ends it",
       [](ProgramOnItsOwn& p) { EXPECT_FALSE(p.program.Tick(p.Picture())); }, std::nullopt, 0.1,
       0.1, 5.5, false,
       "Osy, asymptota a hyperbolická spirála r = a/fi pro fi = 10 a a = 5,5. Spirála je "
       "nakreslena.",
       3},
      {"OK with no angle traces nothing", [](ProgramOnItsOwn& p) { p.Ok("0", "5"); }, std::nullopt,
       0, 0.1, 5, false, "Osy a asymptota pro a = 5. Pro fi = 0 se spirála nekreslí.", 4},
      {"Nové zadání before a picture", [](ProgramOnItsOwn& p) { p.program.Clear(std::nullopt); },
       std::nullopt, 0, 0.1, 0, false, empty, 4},
  };
  ProgramOnItsOwn p;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Only Ok writes the rejection, so without this a tick or Clear after a rejected OK would be
    // checked against the old one.
    p.rejection.reset();
    step.act(p);
    EXPECT_EQ(p.rejection, step.rejection);
    EXPECT_EQ(p.program.Trace().TargetAngle, step.targetAngle);
    EXPECT_EQ(p.program.Trace().CurrentAngle, step.currentAngle);
    EXPECT_EQ(p.program.Trace().CoefficientA, step.coefficientA);
    EXPECT_EQ(p.program.Tracing(), step.tracing);
    EXPECT_EQ(p.program.Description(), step.description);
    EXPECT_EQ(p.picturesAskedFor, step.picturesAskedFor);
  }
}

// An entry beyond the range is the error box's business, thrown before
// anything changes; the texts of the last good OK stay for the title.
TEST(SpiralProgram, AnOverflowChangesNothingAndTheTextsStayForTheTitle) {
  ProgramOnItsOwn p;
  p.Ok("3000", "5");
  // Counted after the good OK, so an overflow that added or wiped black pixels on its way out
  // would change the number.
  const size_t blackBefore = p.Black();
  // Each pair overflows one field and leaves the other valid; 1e400 is beyond a double's largest
  // value, about 1.8e308.
  for (const auto& [angle, coefficient] : {std::pair{"1e400", "5"}, std::pair{"3000", "1e400"}}) {
    SCOPED_TRACE(std::string(angle) + " " + coefficient);
    EXPECT_THROW(p.Ok(angle, coefficient), plot::EOverflow);
    EXPECT_EQ(p.program.Trace().TargetAngle, 30);
    EXPECT_EQ(p.program.Trace().CoefficientA, 5);
    // The one picture is the good OK's: the throw must come before the program asks for another.
    EXPECT_EQ(p.picturesAskedFor, 1);
    EXPECT_EQ(p.Black(), blackBefore);
  }
  // The text as entered, not the target of 30 derived from it.
  EXPECT_EQ(p.program.AngleText(), "3000");
  EXPECT_EQ(p.program.CoefficientText(), "5");
}

// Told before every 4096th tick how far the point has come towards the
// target, from 0, rising, never reaching 1 before the end.
TEST(SpiralProgram, RunsToTheLastChangeTellingHowFarItHasCome) {
  ProgramOnItsOwn p;
  // The target is 10000, about a million ticks away, enough for some 245 reports. 1e300 still fits
  // a double.
  p.Ok("1000000", "1e300");
  std::vector<double> told;
  const uint64_t ticks =
      p.program.RunToTheLastChange(p.Picture(), [&](double done) { told.push_back(done); });
  // Rounds up, because a report comes before the first tick of each block: 4096 ticks give one
  // report, 4097 give two.
  EXPECT_EQ(told.size(), (ticks + trace::TicksPerReport - 1) / trace::TicksPerReport);
  // Must stop the test here, as front() and back() on an empty vector are undefined.
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.front(), 0);
  for (size_t i = 1; i < told.size(); ++i) EXPECT_GT(told[i], told[i - 1]);
  EXPECT_LT(told.back(), 1);
}

}  // namespace
