#include <QImage>
#include <QString>
#include <optional>
#include <string>

#include "plot_commands_fixture.h"
#include "support/modal_dialog.h"
#include "vcl/application.h"

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// Compares the picture with a stored one, pixel for pixel. On a mismatch
// the actual picture and a diff (changed pixels in magenta) are written
// beside the test for the developer to look at.
::testing::AssertionResult MatchesGolden(const QImage& actual, const QString& name) {
  const QImage golden =
      QImage(QStringLiteral(SPIRALA_UI_FIXTURES "/") + name).convertToFormat(QImage::Format_RGB32);
  QImage diff = actual.convertToFormat(QImage::Format_RGB32);
  int different = 0;
  if (golden.size() == actual.size()) {
    for (int y = 0; y < actual.height(); ++y)
      for (int x = 0; x < actual.width(); ++x)
        if (golden.pixel(x, y) != actual.pixel(x, y)) {
          diff.setPixel(x, y, 0xFFFF00FF);
          ++different;
        }
    if (different == 0) return ::testing::AssertionSuccess();
  }
  const QString stem = QStringLiteral(SPIRALA_TEST_OUTPUT "/") + name.chopped(4);
  actual.save(stem + "-actual.png");
  diff.save(stem + "-diff.png");
  return ::testing::AssertionFailure()
         << (golden.isNull() ? "no fixture " : "pixels differ from ") << name.toStdString() << " ("
         << different << "); see " << stem.toStdString() << "-actual.png and -diff.png";
}

using TypicalRoad = PlotCommandsTest;

TEST_F(TypicalRoad, DrawsTheAxesAndAsymptoteThenTracesTheWholeSpiral) {
  TypeAndPressOk("3000", "5");
  EXPECT_EQ(Form1->Trace().TargetAngle, 30);
  EXPECT_EQ(Form1->Trace().CoefficientA, 5);
  EXPECT_EQ(Form1->Trace().CurrentAngle, 0.1);
  ASSERT_TRUE(Form1->Image1->Visible());

  // Yellow axes, each from its first point, the last pixel left out.
  for (int x = 11; x <= 551; ++x) ASSERT_EQ(Pixel(x, 338), canvas::clYellow) << x;
  for (int y = 11; y <= 567; ++y) {
    if (y == 52) continue;  // where the asymptote crosses it
    ASSERT_EQ(Pixel(120, y), canvas::clYellow) << y;
  }
  EXPECT_EQ(Pixel(10, 338), canvas::clWhite);
  EXPECT_EQ(Pixel(120, 10), canvas::clWhite);
  // The red asymptote at y = 52: 18 pixels on, 6 off from its right end.
  for (int x = 551; x >= 11; --x) {
    const bool on = (551 - x) % 24 < 18;
    ASSERT_EQ(Pixel(x, 52), on ? canvas::clRed : canvas::clWhite) << x;
  }

  ASSERT_TRUE(RunUntil(TraceAtRest, TraceTimeoutSeconds));
  // With the trace finished, the pen reset sleeps as well.
  EXPECT_TRUE(RunUntil([] { return !Form1->Timer1->Enabled(); }, TraceTimeoutSeconds));
  EXPECT_EQ(Form1->Trace().CurrentAngle, 30.00000000000189);
  // The last point, (121, 347), under the two-pixel pen.
  for (const auto& [x, y] : {std::pair{120, 346}, {121, 346}, {120, 347}, {121, 347}})
    EXPECT_EQ(Pixel(x, y), canvas::clBlack) << x << "," << y;
  EXPECT_TRUE(MatchesGolden(Picture(), "typical_road.png"));
}

TEST_F(TypicalRoad, TheFortySixthSegmentIsTheFirstInsideThePicture) {
  TypeAndPressOk("3000", "5");
  // Tick by tick from here, through the tick handler itself.
  Form1->Timer2->SetEnabled(false);
  for (int tick = 1; tick <= 45; ++tick) Form1->Timer2Timer(Form1->Timer2);
  EXPECT_EQ(CountPixels(Picture(), Black), 0);

  Form1->Timer2Timer(Form1->Timer2);
  const QImage picture = Picture();
  EXPECT_GT(CountPixels(picture, Black), 0);
  // From (564, 66) to (553, 67): just below the asymptote, at the right edge.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) == Black) {
        EXPECT_GE(x, 551);
        EXPECT_TRUE(y >= 65 && y <= 67) << y;
      }
}

// What the user sees after pressing OK with the given entries.
enum class Outcome { Accepted, AngleMessage, CoefficientMessage, OverflowBox };

struct EntryCase {
  const char* name;
  std::string angle;
  std::string coefficient;
  Outcome outcome;
};

void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class RejectedEntry : public PlotCommandsTest, public testing::WithParamInterface<EntryCase> {};

// A rejected entry shows its message and changes nothing: no state, no
// drawing, and the focus returns to OK.
TEST_P(RejectedEntry, ShowsItsMessageAndChangesNothing) {
  const EntryCase& c = GetParam();
  ModalDialogAnswerer answerer;
  answerer.AnswerEach(Answer::Ok);
  Form1->Button1->SetFocus();
  ClickOkWith(c.angle, c.coefficient);
  ASSERT_TRUE(ActivateAgain());

  ASSERT_EQ(answerer.Seen().size(), 1u);
  const SeenDialog& seen = answerer.Seen()[0];
  EXPECT_EQ(seen.title.toStdString(), vcl::Application->Title());
  EXPECT_EQ(seen.buttons, QStringList{"OK"});
  switch (c.outcome) {
    case Outcome::AngleMessage:
      EXPECT_EQ(seen.text, "fi musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.");
      EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
      break;
    case Outcome::CoefficientMessage:
      EXPECT_EQ(seen.text, "a musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.");
      EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
      break;
    case Outcome::OverflowBox:
      EXPECT_EQ(seen.text, "Floating point overflow.");
      EXPECT_EQ(seen.icon, QMessageBox::Critical);
      break;
    case Outcome::Accepted:
      FAIL();
  }
  EXPECT_TRUE(Form1->Button1->Focused());
  EXPECT_EQ(Form1->Trace().TargetAngle, 0);
  EXPECT_EQ(Form1->Trace().CoefficientA, 0);
  EXPECT_EQ(Form1->Trace().CurrentAngle, 0.1);
  EXPECT_EQ(CountPixels(Picture(), White), 561 * 577);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RejectedEntry,
    testing::Values(EntryCase{"decimal comma in fi", "3,5", "5", Outcome::AngleMessage},
                    EntryCase{"letters in fi", "abc", "5", Outcome::AngleMessage},
                    EntryCase{"empty fi", "", "5", Outcome::AngleMessage},
                    EntryCase{"tab before fi", "\t3000", "5", Outcome::AngleMessage},
                    EntryCase{"non-Latin fi", "3000π", "5", Outcome::AngleMessage},
                    EntryCase{"decimal comma in a", "3000", "3,5", Outcome::CoefficientMessage},
                    EntryCase{"letters in a", "3000", "abc", Outcome::CoefficientMessage},
                    EntryCase{"empty a", "3000", "", Outcome::CoefficientMessage},
                    EntryCase{"tab before a", "3000", "\t5", Outcome::CoefficientMessage},
                    EntryCase{"fi beyond double", "1e400", "5", Outcome::OverflowBox},
                    EntryCase{"a beyond double", "3000", "1e400", Outcome::OverflowBox}),
    [](const testing::TestParamInfo<EntryCase>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

using AcceptedEntry = PlotCommandsTest;

TEST_F(AcceptedEntry, AnAngleAtOrBelowTheStartOnlyMarksADotOffThePicture) {
  TypeAndPressOk("10", "5");
  EXPECT_EQ(Form1->Trace().TargetAngle, 0.1);
  ASSERT_TRUE(RunUntil(TraceAtRest, TraceTimeoutSeconds));
  EXPECT_EQ(Form1->Trace().CurrentAngle, 0.1);
  // The dot sits at (2970, 52), outside: only axes and asymptote show.
  EXPECT_EQ(CountPixels(Picture(), Black), 0);
  EXPECT_EQ(Pixel(551, 52), canvas::clRed);
}

TEST_F(AcceptedEntry, AZeroOrNegativeAngleDrawsAxesButTracesNothing) {
  for (const char* angle : {"0", "-300"}) {
    Form1->Button3->SetFocus();
    Press(Qt::Key_Space);
    TypeAndPressOk(angle, "5");
    EXPECT_LE(Form1->Trace().TargetAngle, 0) << angle;
    ASSERT_TRUE(RunUntil(TraceAtRest, TraceTimeoutSeconds)) << angle;
    EXPECT_EQ(Pixel(300, 338), canvas::clYellow) << angle;
    EXPECT_EQ(CountPixels(Picture(), Black), 0) << angle;
    EXPECT_EQ(Form1->Trace().CurrentAngle, 0.1) << angle;
  }
}

TEST_F(AcceptedEntry, AZeroCoefficientPutsTheAsymptoteOnTheAxisAndTheSpiralAtTheOrigin) {
  TypeAndPressOk("3000", "0");
  EXPECT_EQ(Pixel(551, 338), canvas::clRed);
  EXPECT_EQ(Pixel(551 - 20, 338), canvas::clWhite);  // a gap of the dash over the axis
  ASSERT_TRUE(RunUntil(TraceAtRest, TraceTimeoutSeconds));
  EXPECT_EQ(CountPixels(Picture(), Black), 4);
  EXPECT_EQ(Pixel(120, 338), canvas::clBlack);
  EXPECT_EQ(Pixel(119, 337), canvas::clBlack);
}

TEST_F(AcceptedEntry, ANegativeCoefficientMirrorsTheSpiralThroughTheOrigin) {
  TypeAndPressOk("3000", "-5");
  // The asymptote lies 286 pixels below the axis, beyond the picture.
  EXPECT_EQ(CountPixels(Picture(), 0xFFFF0000), 0);
  ASSERT_TRUE(RunUntil(TraceAtRest, TraceTimeoutSeconds));
  // (121, 347) mirrored through (120, 338).
  EXPECT_EQ(Pixel(119, 329), canvas::clBlack);
  EXPECT_EQ(Pixel(118, 328), canvas::clBlack);
  const QImage picture = Picture();
  for (int x = 0; x < 561; ++x) EXPECT_NE(picture.pixel(x, 66), Black) << x;
}

TEST_F(AcceptedEntry, AHugeCoefficientTracesFarAwayAndNeverRaises) {
  ModalDialogAnswerer answerer;
  answerer.AnswerEach(Answer::Ok);
  TypeAndPressOk("3000", "1e300");
  ASSERT_TRUE(RunUntil(TraceAtRest, TraceTimeoutSeconds));
  EXPECT_TRUE(answerer.Seen().empty());
  EXPECT_EQ(Form1->Trace().CurrentAngle, 30.00000000000189);
  // The curve and its asymptote lie far outside: only the axes show.
  EXPECT_EQ(CountPixels(Picture(), Black), 0);
  EXPECT_EQ(CountPixels(Picture(), 0xFFFF0000), 0);
  EXPECT_EQ(Pixel(300, 338), canvas::clYellow);
}

// Far out a step of 0.01 is lost in rounding: from 2^47 on the angle can no
// longer move towards a target beyond it. The trace ends there as it ends at
// its target: the last point drawn, the timers asleep, the picture traced.
TEST_F(AcceptedEntry, AnAngleTheStepCanNoLongerMoveEndsTheTrace) {
  TypeAndPressOk("1e17", "5");
  ASSERT_TRUE(Form1->Timer2->Enabled());
  const double stuck = 0x1p47;
  ASSERT_EQ(plot::AdvanceAngle(stuck, Form1->Trace().TargetAngle), stuck);
  Form1->Trace().CurrentAngle = stuck;
  ASSERT_TRUE(RunUntil(TraceAtRest, TraceTimeoutSeconds));
  EXPECT_EQ(Form1->Trace().CurrentAngle, stuck);
  EXPECT_TRUE(RunUntil([] { return !Form1->Timer1->Enabled(); }, TraceTimeoutSeconds));
  EXPECT_EQ(Pixel(120, 338), canvas::clBlack);
  EXPECT_TRUE(Form1->Image1->Widget()->accessibleDescription().endsWith("Spirála je nakreslena."));
}

using Tracing = PlotCommandsTest;

TEST_F(Tracing, ASecondOkGoesOnFromTheCurrentAngleWithTheNewCoefficient) {
  TypeAndPressOk("3000", "5");
  ASSERT_TRUE(RunUntil([] { return Form1->Trace().CurrentAngle > 10; }, TraceTimeoutSeconds));
  Form1->Edit2->SetText("3");
  const double before = Form1->Trace().CurrentAngle;
  QTest::mouseClick(Form1->Button1->Widget(), Qt::LeftButton);
  EXPECT_EQ(Form1->Trace().CurrentAngle, before);
  EXPECT_EQ(Form1->Trace().CoefficientA, 3);
  ASSERT_TRUE(RunUntil(TraceAtRest, TraceTimeoutSeconds));
  EXPECT_EQ(Form1->Trace().CurrentAngle, 30.00000000000189);
  const plot::PixelPoint last =
      plot::SpiralPoint(plot::PlotFrame(561, 577), 3, Form1->Trace().CurrentAngle);
  EXPECT_EQ(Pixel(last.x, last.y), canvas::clBlack);

  // Finished, then a farther angle: the trace wakes up and goes on.
  Form1->Edit1->SetText("3500");
  QTest::mouseClick(Form1->Button1->Widget(), Qt::LeftButton);
  EXPECT_TRUE(Form1->Timer2->Enabled());
  EXPECT_TRUE(Form1->Timer1->Enabled());
  ASSERT_TRUE(RunUntil(TraceAtRest, TraceTimeoutSeconds));
  EXPECT_GE(Form1->Trace().CurrentAngle, 35);
  EXPECT_LT(Form1->Trace().CurrentAngle, 35.01);
}

TEST_F(Tracing, GoesOnBehindTheCloseQuestionAndBehindAMessage) {
  TypeAndPressOk("3000", "5");
  double start = Form1->Trace().CurrentAngle;
  {
    ModalDialogAnswerer answerer;
    answerer.AnswerEach(Answer::No, [&] { return Form1->Trace().CurrentAngle > start + 1; });
    QTest::mouseClick(Form1->Button2->Widget(), Qt::LeftButton);
    ASSERT_EQ(answerer.Seen().size(), 1u);
  }
  EXPECT_GT(Form1->Trace().CurrentAngle, start + 1);
  ASSERT_TRUE(ActivateAgain());

  start = Form1->Trace().CurrentAngle;
  {
    ModalDialogAnswerer answerer;
    answerer.AnswerEach(Answer::Ok, [&] { return Form1->Trace().CurrentAngle > start + 1; });
    ClickOkWith("3000", "abc");
    ASSERT_EQ(answerer.Seen().size(), 1u);
  }
  EXPECT_GT(Form1->Trace().CurrentAngle, start + 1);
  // The rejected coefficient changed nothing: the trace runs on as it was.
  EXPECT_EQ(Form1->Trace().CoefficientA, 5);
  EXPECT_EQ(Form1->Trace().TargetAngle, 30);
}

TEST_F(Tracing, NewInputEmptiesTheFieldsResetsThePlotAndHidesAWhitePicture) {
  TypeAndPressOk("3000", "5");
  ASSERT_TRUE(RunUntil([] { return Form1->Trace().CurrentAngle > 5; }, TraceTimeoutSeconds));
  Form1->Button3->SetFocus();
  Press(Qt::Key_Return);

  EXPECT_EQ(Form1->Edit1->Text(), "");
  EXPECT_EQ(Form1->Edit2->Text(), "");
  EXPECT_TRUE(Form1->Edit1->Focused());
  EXPECT_EQ(Form1->Trace().TargetAngle, 0);
  EXPECT_EQ(Form1->Trace().CurrentAngle, 0.1);
  EXPECT_EQ(Form1->Trace().CoefficientA, 0);
  EXPECT_FALSE(Form1->Image1->Visible());
  EXPECT_EQ(CountPixels(Picture(), White), 561 * 577);
  QTest::qWait(50);
  EXPECT_EQ(CountPixels(Picture(), White), 561 * 577);

  // And from the beginning again, as after start.
  TypeAndPressOk("3000", "5");
  EXPECT_TRUE(Form1->Image1->Visible());
  EXPECT_EQ(Form1->Trace().CurrentAngle, 0.1);
}

TEST_F(Tracing, WhatIsDrawnWhileThePictureIsHiddenShowsWhenItIsShownAgain) {
  TypeAndPressOk("3000", "5");
  Form1->Timer2->SetEnabled(false);
  Form1->Image1->SetVisible(false);
  for (int tick = 0; tick < 300; ++tick) Form1->Timer2Timer(Form1->Timer2);
  Form1->Image1->SetVisible(true);
  const QImage shown =
      Form1->Image1->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage picture = Picture();
  ASSERT_GT(CountPixels(picture, Black), 0);
  ASSERT_EQ(shown.size(), picture.size());
  for (int y = 0; y < picture.height(); y += 3)
    for (int x = 0; x < picture.width(); x += 3)
      ASSERT_EQ(shown.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
}

}  // namespace
