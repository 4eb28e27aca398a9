#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include "plot_commands_fixture.h"

namespace {

using LongEntry = PlotCommandsTest;

// A number pasted into a field reaches the reader whole, however long it
// is: 40,000 characters of leading zeros before 3000 still mean 3000.
TEST_F(LongEntry, PastedFortyThousandCharactersReachTheReaderWhole) {
  const QString angle = QString(40000 - 4, '0') + "3000";
  QGuiApplication::clipboard()->setText(angle);
  Form1->Edit1->SetFocus();
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit1->Text().size(), 40000u);

  Form1->Edit2->SetText("5");
  QTest::mouseClick(Form1->Button1->Widget(), Qt::LeftButton);
  EXPECT_EQ(Form1->Trace().TargetAngle, 30);
}

}  // namespace
