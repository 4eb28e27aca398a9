// Thousands of random user events on the main form while its timers run.
//
// SPIRALA_MONKEY_SEED (default 5) picks the events and SPIRALA_MONKEY_EVENTS
// (default 3000) how many; the test prints both, so a failing run can be
// repeated, e.g.
//   SPIRALA_MONKEY_SEED=77 SPIRALA_MONKEY_EVENTS=20000 build/sanitize/tests/monkey_tests
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "monkey.h"
#include "support/modal_dialog.h"
#include "support/run_until.h"
#include "ui/Unit1.h"

namespace {

constexpr std::uint32_t DefaultSeed = 5;
constexpr int DefaultEvents = 3000;

long SettingFromEnvironment(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::stol(text);
}

// The offscreen platform warns each time a window asks for what only a
// window manager does; thousands of events would bury the test's own output.
QtMessageHandler previousMessageHandler = nullptr;

void DropOffscreenPlatformNotices(QtMsgType type, const QMessageLogContext& context,
                                  const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  if (previousMessageHandler != nullptr) previousMessageHandler(type, context, message);
}

class MonkeyTest : public testing::Test {
 protected:
  // The sound's commands meet no sound server, whatever the machine has:
  // the monkey never plays through a developer's speakers.
  void SetUp() override {
    previousMessageHandler = qInstallMessageHandler(DropOffscreenPlatformNotices);
    savedServer_ = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/spirala-monkey-no-sound-server");
    StartProgram();
  }
  void TearDown() override {
    Form1 = nullptr;
    form_.reset();
    qputenv("PULSE_SERVER", savedServer_);
    if (savedServer_.isNull()) qunsetenv("PULSE_SERVER");
    qInstallMessageHandler(previousMessageHandler);
  }

  // A fresh main form with the plot at rest, as at the program's start.
  void StartProgram() {
    Form1 = nullptr;
    form_.reset();
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    Form1->Show();
  }

 private:
  std::unique_ptr<TForm1> form_;
  QByteArray savedServer_;
};

TEST_F(MonkeyTest, RandomEventsNeverBreakTheFormAndItStillClosesThroughTheQuestion) {
  const auto seed =
      static_cast<std::uint32_t>(SettingFromEnvironment("SPIRALA_MONKEY_SEED", DefaultSeed));
  const auto events =
      static_cast<int>(SettingFromEnvironment("SPIRALA_MONKEY_EVENTS", DefaultEvents));
  std::cout << "monkey: seed " << seed << ", " << events << " events\n";
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1->Widget()));

  Monkey monkey(seed, events, [this] { StartProgram(); });
  monkey.Start();
  ASSERT_TRUE(RunUntil([&] { return monkey.Finished(); }, 600)) << "still running after\n"
                                                                << monkey.RecentEvents();

  MonkeyFigures figures = monkey.Figures();
  std::cout << "monkey: " << figures.events << " events, " << figures.textsEntered
            << " texts entered, " << figures.boxesAnswered << " events on open boxes, "
            << figures.restarts << " closes by Yes and starts again, " << figures.eventsDuringTrace
            << " events while the trace ran, at most " << figures.mostOpenBoxes << " box open\n";
  for (const auto& [text, count] : figures.boxesShown)
    std::cout << "  " << count << " × " << text << '\n';
  for (const auto& [caption, count] : figures.commandsRun)
    std::cout << "  " << count << " × command " << caption << '\n';
  EXPECT_LE(figures.mostOpenBoxes, 1);
  // A run as long as the default one reaches the sound's two commands.
  if (events >= DefaultEvents) {
    EXPECT_GT(figures.commandsRun["Ozvučit kreslení"], 0);
    EXPECT_GT(figures.commandsRun["Přehrát zvukem"], 0);
  }

  // The program still ends the ordinary way: Konec, then Yes.
  Form1->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1->Widget()));
  ModalDialogAnswerer answerer;
  answerer.AnswerEach(Answer::Yes);
  QWidget* konec = Form1->Button2->Widget();
  QTest::mouseClick(Form1->Widget()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    konec->mapTo(Form1->Widget(), konec->rect().center()));
  EXPECT_TRUE(RunUntil([] { return !Form1->Widget()->isVisible(); }, 5));
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen().front().text, "Opravdu chcete skončit?");
}

}  // namespace
