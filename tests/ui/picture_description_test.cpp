#include <QString>
#include <string>

#include "plot_commands_fixture.h"

namespace {

using PictureDescription = PlotCommandsTest;

QString Described() { return Form1->Image1->Widget()->accessibleDescription(); }

// A screen reader hears what the picture holds as it changes: nothing
// before OK, the spiral for fi and a while it is traced and once it is
// done, and nothing again after "Nové zadání".
TEST_F(PictureDescription, FollowsOkTheEndOfTheTraceAndNewInput) {
  const QString empty = "Prázdný obrázek. Zadejte fi a a, pak stiskněte OK.";
  EXPECT_EQ(Form1->Image1->Widget()->accessibleName(), "Graf spirály");
  EXPECT_EQ(Described(), empty);

  ClickOkWith("3000", "0.5");
  EXPECT_EQ(Described(),
            "Osy, asymptota a hyperbolická spirála r = a/fi pro fi = 3000 a a = 0,5. "
            "Spirála se kreslí.");

  ASSERT_TRUE(RunUntil(TraceAtRest, TraceTimeoutSeconds));
  EXPECT_EQ(Described(),
            "Osy, asymptota a hyperbolická spirála r = a/fi pro fi = 3000 a a = 0,5. "
            "Spirála je nakreslena.");

  QTest::mouseClick(Form1->Button3->Widget(), Qt::LeftButton);
  EXPECT_EQ(Described(), empty);
}

TEST_F(PictureDescription, SaysWhenTheAngleDrawsNoSpiral) {
  ClickOkWith("-20", "5");
  EXPECT_EQ(Described(), "Osy a asymptota pro a = 5. Pro fi = -20 se spirála nekreslí.");
}

}  // namespace
