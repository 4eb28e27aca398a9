#include <QAccessible>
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

// The numbers are said as they were typed, not as the double they became;
// only the decimal point is read as a comma.
TEST_F(PictureDescription, SaysTheNumbersAsTheyWereTyped) {
  const struct {
    const char* angle;
    const char* coefficient;
    const char* said;
  } cases[] = {
      {"1e15", "-0", "fi = 1e15 a a = -0"},
      {"  3000", "4.9406564584124654e-324", "fi = 3000 a a = 4,9406564584124654e-324"},
      {"3000.50", "+5E0", "fi = 3000,50 a a = +5E0"},
  };
  for (const auto& c : cases) {
    ClickOkWith(c.angle, c.coefficient);
    EXPECT_TRUE(Described().contains(QString::fromUtf8(c.said))) << Described().toStdString();
  }
}

// A pasted megabyte of leading zeros is not read out whole: the picture's
// description, as a screen reader asks for it, quotes its start and end.
TEST_F(PictureDescription, QuotesAPastedMegabyteByItsStartAndEnd) {
  ClickOkWith(std::string(1 << 20, '0') + "3000", "5");
  const QString said =
      "Osy, asymptota a hyperbolická spirála r = a/fi pro fi = " + QString(20, '0') + "…" +
      QString(16, '0') + "3000 a a = 5. Spirála se kreslí.";
  EXPECT_EQ(Described(), said);
  QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(Form1->Image1->Widget());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->text(QAccessible::Description), said);
}

}  // namespace
