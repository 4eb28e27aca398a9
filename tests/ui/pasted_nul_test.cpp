#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <string>

#include "plot_commands_fixture.h"
#include "support/modal_dialog.h"

namespace {

constexpr QRgb White = 0xFFFFFFFF;

const QString AngleMessage =
    QStringLiteral("fi musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.");
const QString CoefficientMessage =
    QStringLiteral("a musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.");

// A text with a NUL between `before` and `after`: no key types one, a
// paste brings it.
QString WithNul(const char* before, const char* after) {
  return QString(before) + QChar(0) + after;
}

// A text with a NUL in it pasted into one field, a good number typed into
// the other.
struct PastedNulCase {
  const char* name;
  vcl::TEdit* TForm1::*pastedInto;
  QString pasted;
  vcl::TEdit* TForm1::*typedInto;
  QString typed;
  QString message;
};

void PrintTo(const PastedNulCase& c, std::ostream* out) { *out << c.name; }

class PastedNul : public PlotCommandsTest, public testing::WithParamInterface<PastedNulCase> {};

// A NUL is a character like any other in a field: it stays in the text,
// and OK refuses the whole text as it refuses other junk, never the digits
// before the NUL as a number. The web page must read the same.
TEST_P(PastedNul, StaysInTheFieldAndOkRefusesTheWholeText) {
  const PastedNulCase& c = GetParam();
  ModalDialogAnswerer answerer;
  answerer.AnswerEach(Answer::Ok);
  (Form1->*c.typedInto)->SetFocus();
  Type(c.typed);
  QGuiApplication::clipboard()->setText(c.pasted);
  (Form1->*c.pastedInto)->SetFocus();
  Press(Qt::Key_V, Qt::ControlModifier);
  const std::string pasted = c.pasted.toStdString();
  ASSERT_EQ((Form1->*c.pastedInto)->Text(), pasted) << "the NUL and what follows it stay";

  QTest::mouseClick(Form1->Button1->Widget(), Qt::LeftButton);
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen()[0].text, c.message);
  EXPECT_EQ(Form1->Trace().TargetAngle, 0);
  EXPECT_EQ(Form1->Trace().CoefficientA, 0);
  EXPECT_EQ(CountPixels(Picture(), White), 561 * 577) << "nothing drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PastedNul,
    testing::Values(PastedNulCase{"fi", &TForm1::Edit1, WithNul("3000", "abc"), &TForm1::Edit2, "5",
                                  AngleMessage},
                    PastedNulCase{"fi_ending_in_NUL", &TForm1::Edit1, WithNul("3000", ""),
                                  &TForm1::Edit2, "5", AngleMessage},
                    PastedNulCase{"a", &TForm1::Edit2, WithNul("5", "abc"), &TForm1::Edit1, "3000",
                                  CoefficientMessage}),
    [](const testing::TestParamInfo<PastedNulCase>& info) { return std::string(info.param.name); });

}  // namespace
