#include "web/page_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "form/form1_layout.h"
#include "plot/constants.h"
#include "plot/step_rule.h"
#include "sound/trace_sound.h"
#include "web/form_json.h"

namespace {

constexpr int Width = 561;
constexpr int Height = 577;

// The page's program, fresh, as the window is when it first comes up.
class PageProgramTest : public testing::Test {
 protected:
  PageProgramTest() { program_ = std::make_unique<web::PageProgram>(); }

  // The RGBA pixels the page holds once it has taken every change.
  std::vector<uint8_t> PageSees() {
    const canvas::TRect changed = program_->TakeChanges();
    for (int y = changed.Top; y < changed.Bottom; ++y) {
      for (int x = changed.Left; x < changed.Right; ++x) {
        const size_t at = (static_cast<size_t>(y) * program_->Width() + x) * 4;
        std::copy_n(program_->Rgba() + at, 4, &seen_[at]);
      }
    }
    return seen_;
  }

  // The canvas's own pixels as RGBA.
  std::vector<uint8_t> CanvasPixels() const {
    std::vector<uint8_t> rgba;
    const uint32_t* bits = program_->Canvas()->Bits();
    for (size_t i = 0; i < size_t(program_->Width()) * program_->Height(); ++i) {
      rgba.insert(rgba.end(),
                  {uint8_t(bits[i] >> 16), uint8_t(bits[i] >> 8), uint8_t(bits[i]), 255});
    }
    return rgba;
  }

  void StartSeeing() { seen_.assign(size_t(program_->Width()) * program_->Height() * 4, 0); }

  std::unique_ptr<web::PageProgram> program_;
  std::vector<uint8_t> seen_;
};

TEST_F(PageProgramTest, TracesTheTypicalRoadAsTheWindowDoes) {
  EXPECT_EQ(program_->Description(), "Prázdný obrázek. Zadejte fi a a, pak stiskněte OK.");
  const web::OkOutcome outcome = program_->Ok("3000", "5", Width, Height);
  EXPECT_EQ(outcome.kind, web::OkOutcome::Drawn);
  EXPECT_EQ(
      program_->Description(),
      "Osy, asymptota a hyperbolická spirála r = a/fi pro fi = 3000 a a = 5. Spirála se kreslí.");
  int ticks = 0;
  while (program_->Tick()) ++ticks;
  EXPECT_EQ(ticks + 1, 2991);
  EXPECT_EQ(program_->Trace().CurrentAngle, 30.00000000000189);
  EXPECT_FALSE(program_->Tracing());
  EXPECT_EQ(program_->Description(),
            "Osy, asymptota a hyperbolická spirála r = a/fi pro fi = 3000 a a = 5. Spirála je "
            "nakreslena.");
}

// The page takes changes once per frame, between any number of ticks; what
// it has after the last one is the canvas, pixel for pixel.
TEST_F(PageProgramTest, ChangedAreasBringThePageTheWholePicture) {
  program_->Ok("3000", "5", Width, Height);
  StartSeeing();
  EXPECT_EQ(program_->TakeChanges(), canvas::Rect(0, 0, Width, Height))
      << "a new picture is all new";
  seen_ = CanvasPixels();
  for (int frame = 0; program_->Tracing(); ++frame) {
    for (int tick = 0; tick < 1 + frame % 17; ++tick) program_->Tick();
    PageSees();
  }
  EXPECT_TRUE(PageSees() == CanvasPixels());
  EXPECT_TRUE(program_->TakeChanges().IsEmpty()) << "nothing changed since";

  program_->Clear();
  EXPECT_TRUE(PageSees() == CanvasPixels());
  EXPECT_EQ(program_->Description(), "Prázdný obrázek. Zadejte fi a a, pak stiskněte OK.");
}

TEST_F(PageProgramTest, RejectedEntriesChangeNothing) {
  program_->Ok("3000", "5", Width, Height);
  program_->Tick();
  const std::vector<uint8_t> before = CanvasPixels();
  const double current = program_->Trace().CurrentAngle;
  program_->TakeChanges();

  for (const auto& [angle, coefficient] : {std::pair{"x", "5"}, std::pair{"100", "a"}}) {
    const web::OkOutcome outcome = program_->Ok(angle, coefficient, Width, Height);
    EXPECT_EQ(outcome.kind, web::OkOutcome::Message);
    EXPECT_EQ(outcome.text,
              *angle == 'x' ? form::AngleIsNotANumber : form::CoefficientIsNotANumber);
  }
  EXPECT_TRUE(CanvasPixels() == before);
  EXPECT_TRUE(program_->TakeChanges().IsEmpty());
  EXPECT_EQ(program_->Trace().CurrentAngle, current);
  EXPECT_EQ(program_->Trace().TargetAngle, 30.0);
  EXPECT_TRUE(program_->Tracing());
}

// A number too large for a double is an error the window shows in its
// error box, with a full stop; the page gets the same text.
TEST_F(PageProgramTest, AnEntryTooLargeGivesTheErrorBoxText) {
  for (const auto& [angle, coefficient] : {std::pair{"3000", "1e5000"}, std::pair{"1e400", "5"}}) {
    const web::OkOutcome outcome = program_->Ok(angle, coefficient, Width, Height);
    EXPECT_EQ(outcome.kind, web::OkOutcome::ErrorBox) << angle << " " << coefficient;
    EXPECT_EQ(outcome.text, "Floating point overflow.");
  }
  EXPECT_EQ(program_->Width(), 0) << "no picture was made";
  EXPECT_FALSE(program_->Tracing());
}

TEST_F(PageProgramTest, TheDescriptionUsesTheTextsAsTyped) {
  program_->Ok("  0", "2.5", Width, Height);
  EXPECT_FALSE(program_->Tracing());
  EXPECT_EQ(program_->Description(),
            "Osy a asymptota pro a = 2,5. Pro fi = 0 se spirála nekreslí.");
}

// A zoomed page asks for a bitmap of another size: a new, white picture of
// that size, drawn for it, not a scaled copy.
TEST_F(PageProgramTest, AnotherSizeStartsAPictureOfThatSize) {
  program_->Ok("3000", "5", Width, Height);
  while (program_->Tick()) {
  }
  program_->TakeChanges();
  program_->Clear();
  program_->Ok("3000", "5", 2 * Width, 2 * Height);
  EXPECT_EQ(program_->Width(), 2 * Width);
  EXPECT_EQ(program_->Height(), 2 * Height);
  EXPECT_EQ(program_->TakeChanges(), canvas::Rect(0, 0, 2 * Width, 2 * Height));
  EXPECT_TRUE(program_->Tracing());
}

// The page makes its picture ahead of the first OK: that OK draws on it
// what it would have drawn on a picture of its own, and a picture once
// made is never swapped for a prepared one.
TEST_F(PageProgramTest, APreparedPictureIsTheOneTheFirstOkDrawsOn) {
  program_->PreparePicture(Width, Height);
  StartSeeing();
  EXPECT_TRUE(PageSees() == CanvasPixels());
  EXPECT_TRUE(std::all_of(seen_.begin(), seen_.end(), [](uint8_t byte) { return byte == 255; }))
      << "white";
  const uint8_t* prepared = program_->Rgba();

  program_->Ok("3000", "5", Width, Height);
  EXPECT_EQ(program_->Rgba(), prepared);
  while (program_->Tick()) {
  }
  EXPECT_TRUE(PageSees() == CanvasPixels());
  web::PageProgram unprepared;
  unprepared.Ok("3000", "5", Width, Height);
  while (unprepared.Tick()) {
  }
  EXPECT_TRUE(std::equal(program_->Canvas()->Bits(),
                         program_->Canvas()->Bits() + size_t(Width) * Height,
                         unprepared.Canvas()->Bits()));

  program_->PreparePicture(2 * Width, 2 * Height);
  EXPECT_EQ(program_->Width(), Width);
  EXPECT_EQ(program_->Rgba(), prepared);
}

// The page's frames: tick n falls due n ms after OK; a frame runs the
// ticks due, drops those due longer ago than two frames, and stops its
// batch once it has taken longer than a frame.
TEST_F(PageProgramTest, AFrameRunsTheTicksDueAndCatchesUpNoFurtherThanTwoFrames) {
  constexpr int64_t Frame = 16'667;  // microseconds, at 60 frames a second
  int64_t now = 0;
  const auto clock = [&now] { return now; };
  const auto angleAfter = [](int ticks) {
    double angle = plot::StartAngle;
    for (int tick = 0; tick < ticks; ++tick) angle = plot::AdvanceAngle(angle, 30);
    return angle;
  };
  program_->Ok("3000", "5", Width, Height);

  EXPECT_TRUE(program_->RunFrame(999, Frame, clock));
  EXPECT_EQ(program_->Trace().CurrentAngle, plot::StartAngle) << "no tick is due before 1 ms";
  EXPECT_TRUE(program_->RunFrame(10'000, Frame, clock));
  EXPECT_EQ(program_->Trace().CurrentAngle, angleAfter(10));
  // A stall of a second: the ticks due before 1000 ms - 2 frames are
  // dropped; the 34 after it run.
  EXPECT_TRUE(program_->RunFrame(1'000'000, Frame, clock));
  EXPECT_EQ(program_->Trace().CurrentAngle, angleAfter(10 + 34));

  // Ticks that take long, a whole frame's time between two readings of the
  // clock (every TicksPerClockReading ticks): the batch stops at the first
  // reading that finds more than a frame gone, short of the 34 ticks due.
  constexpr int Reading = web::PageProgram::TicksPerClockReading;
  static_assert(2 * Reading < 34);
  const auto slowClock = [&now] { return now += Frame; };
  EXPECT_TRUE(program_->RunFrame(1'100'000, Frame, slowClock));
  EXPECT_EQ(program_->Trace().CurrentAngle, angleAfter(10 + 34 + 2 * Reading));

  // The last tick ends the frames.
  while (program_->RunFrame(now += 1'000'000, Frame, clock)) {
  }
  EXPECT_EQ(program_->Trace().CurrentAngle, 30.00000000000189);
  EXPECT_FALSE(program_->RunFrame(now += 1'000'000, Frame, clock));
}

// With the sound on, the page's trace sounds sample for sample as the
// file's sound of the same road, after the page's lead (silent here: the
// road starts off the picture), then fades out and ends; off, it is silent.
TEST_F(PageProgramTest, TheTraceSoundsAsItsFileWhileTheSoundIsOn) {
  std::vector<float> page;
  const auto hear = [this, &page](int pairs) {
    const bool goesOn = program_->RenderSound(pairs);
    page.insert(page.end(), program_->SoundSamples().begin(), program_->SoundSamples().end());
    return goesOn;
  };
  const auto heard = [&page, &hear] {
    page.clear();
    while (hear(480)) {
    }
    return page;
  };
  program_->SetSoundOn(true);
  ASSERT_EQ(program_->Ok("3000", "5", Width, Height).kind, web::OkOutcome::Drawn);
  const trace::SpiralTrace started = program_->Trace();
  // The page's audio takes a millisecond's samples for each tick, as its
  // clock and the picture's frames go on side by side.
  while (program_->Tick()) hear(48);
  while (hear(480)) {
  }
  const std::vector<float> file =
      sound::TraceSamples(started, plot::PlotFrame(Width, Height), std::nullopt);
  const size_t lead = 2 * web::PageProgram::SoundLeadMilliseconds * 48;
  ASSERT_EQ(page.size(), lead + file.size() + 2 * 240);
  EXPECT_TRUE(std::all_of(page.begin(), page.begin() + lead, [](float s) { return s == 0; }));
  // The file fades out over its last 240 pairs; the page's sound holds
  // them and fades out after them, when the trace is told to have ended.
  const size_t fade = 2 * 240;
  EXPECT_TRUE(std::equal(file.begin(), file.end() - fade, page.begin() + lead));
  EXPECT_EQ(page[page.size() - 2], 0.0f);
  EXPECT_EQ(page[page.size() - 1], 0.0f);

  // "Přehrát zvukem": the same again, whole.
  program_->PlayWholeTrace();
  const std::vector<float> again = heard();
  EXPECT_EQ(again, file);

  program_->SetSoundOn(false);
  program_->Clear();
  ASSERT_EQ(program_->Ok("3000", "5", Width, Height).kind, web::OkOutcome::Drawn);
  while (program_->Tick()) {
  }
  EXPECT_TRUE(heard().empty());
}

TEST(FormJson, CarriesTheWindowsLayoutAndTexts) {
  const std::string json = web::FormJson();
  for (
      const char* expected : {
          R"("caption":"Hyperbolická spirála","clientWidth":979,"clientHeight":631,"color":"#f0f0f0")",
          R"({"name":"Image1","className":"TImage","parent":"","left":416,"top":40,"width":561,"height":577,"text":"","font":null,"tabOrder":-1,"interval":0})",
          R"("name":"Label1","className":"TLabel","parent":"GroupBox1")",
          R"("font":{"family":"Liberation Sans","pixelSize":13,"stretchPercent":93,"color":"#ff0000"})",
          R"("commands":{"Button1":"ok","Button3":"newEntry","Button2":"close","Timer1":"penReset","Timer2":"spiralTick"})",
          R"("labelFor":{"Label1":"Edit1","Label4":"Edit2"})",
          R"("confirmBox":{"title":"Confirm","yes":"&Yes","no":"&No"})",
          R"("closeQuestion":"Opravdu chcete skončit?")",
      }) {
    EXPECT_NE(json.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.back(), '}');
}

}  // namespace
