// Closing the window while a command works beside it: the close question
// comes as at any other moment.
#include <qpa/qwindowsysteminterface.h>

#include <QAbstractButton>
#include <QProgressDialog>
#include <QTimer>
#include <ostream>
#include <string>

#include "plot_commands_fixture.h"
#include "support/modal_dialog.h"

namespace {

// What the window manager does on the close box or Alt+F4: the request
// joins the window system's queue, which the window holds back with the
// keyboard and the mouse while a command begins.
void CloseThroughTheWindowSystem() {
  QWindowSystemInterface::handleCloseEvent(Form1->Widget()->windowHandle());
}

struct CloseCase {
  Answer answer;
  bool closes;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << NameOf(c.answer); }

class CloseWhileTheReplayIsPrepared : public PlotCommandsTest,
                                      public testing::WithParamInterface<CloseCase> {
 protected:
  void SetUp() override {
    savedServer_ = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/spirala-no-sound-server");
    PlotCommandsTest::SetUp();
  }
  void TearDown() override {
    PlotCommandsTest::TearDown();
    qputenv("PULSE_SERVER", savedServer_);
    if (savedServer_.isNull()) qunsetenv("PULSE_SERVER");
  }

 private:
  QByteArray savedServer_;
};

// A trace that would take years to hear: "Přehrát zvukem" prepares it until
// cancelled. The window is closed in the first moment of the preparation,
// before its progress dialog shows. The question comes; Yes closes the
// window and ends the preparation, No leaves both going.
TEST_P(CloseWhileTheReplayIsPrepared, AsksTheCloseQuestion) {
  TypeAndPressOk("1e17", "1e300");
  ModalDialogAnswerer answerer;
  answerer.AnswerEach(GetParam().answer);
  bool progressShown = false;
  QTimer cancelProgress;
  QObject::connect(&cancelProgress, &QTimer::timeout, [&] {
    auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    if (progress == nullptr || !progress->isVisible()) return;
    progressShown = true;
    QTest::mouseClick(progress->findChild<QAbstractButton*>(), Qt::LeftButton);
  });
  cancelProgress.start(5);

  QTimer::singleShot(0, [] { CloseThroughTheWindowSystem(); });
  Press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);

  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen().front().text, "Opravdu chcete skončit?");
  EXPECT_EQ(Form1->Widget()->isVisible(), !GetParam().closes);
  // Only a window left open shows the preparation going on.
  EXPECT_EQ(progressShown, !GetParam().closes);
  if (!GetParam().closes) {
    EXPECT_TRUE(Form1->Timer2->Enabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseWhileTheReplayIsPrepared,
                         testing::Values(CloseCase{Answer::Yes, true},
                                         CloseCase{Answer::No, false}),
                         [](const testing::TestParamInfo<CloseCase>& info) {
                           return std::string(NameOf(info.param.answer));
                         });

}  // namespace
