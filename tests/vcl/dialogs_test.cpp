/*
 * Runs the two message functions and the error text helper, and checks what a user would see and
 * what the caller gets back. The dialogs are modal, so each test first tells a ModalDialogAnswerer
 * how to answer, then makes the blocking call, and afterwards reads the recorded title, text,
 * icon, buttons and position from Seen().
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "support/modal_dialog.h"
#include "vcl/application.h"
#include "vcl/dialogs.h"

namespace {

// Within a pixel: odd sizes cannot be centred exactly.
void ExpectCentredOnTheScreen(const QPoint& centre) {
  const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
  // A Manhattan length of 2 allows one pixel off in x and one in y together.
  EXPECT_LE((centre - screenCentre).manhattanLength(), 2) << centre.x() << ", " << centre.y();
}

struct ErrorTextCase {
  const char* message;
  const char* shown;
};

void PrintTo(const ErrorTextCase& c, std::ostream* out) { *out << '"' << c.message << '"'; }

class ErrorBoxText : public testing::TestWithParam<ErrorTextCase> {};

TEST_P(ErrorBoxText, AddsAFullStopWhenTheLastCharacterSortsAboveIt) {
  EXPECT_EQ(vcl::ErrorBoxText(GetParam().message), GetParam().shown);
}

// The last character is compared with the full stop (0x2E). A question mark (0x3F) sorts above it
// and gains one, giving "Really?.", while a dash (0x2D) sorts below and the full stop itself is
// equal, so both stay as they are. An empty message has no last character and stays empty.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxText,
    testing::Values(ErrorTextCase{"Floating point overflow", "Floating point overflow."},
                    ErrorTextCase{"Done.", "Done."}, ErrorTextCase{"Really?", "Really?."},
                    ErrorTextCase{"Ends with a dash -", "Ends with a dash -"},
                    ErrorTextCase{"Chyba výpočtu", "Chyba výpočtu."}, ErrorTextCase{"", ""}));

struct ConfirmationCase {
  Answer answer;
  int result;
};

void PrintTo(const ConfirmationCase& c, std::ostream* out) {
  *out << NameOf(c.answer) << " gives " << c.result;
}

class MessageDlgConfirmation : public testing::TestWithParam<ConfirmationCase> {};

TEST_P(MessageDlgConfirmation, LooksLikeThePlatformsAndReturnsTheAnswer) {
  ModalDialogAnswerer answerer;
  // This has to come before MessageDlg, which does not return until the dialog has been answered.
  answerer.AnswerEach(GetParam().answer);

  const int result =
      vcl::MessageDlg("Opravdu chcete skončit?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0);

  EXPECT_EQ(result, GetParam().result);
  ASSERT_EQ(answerer.Seen().size(), 1u);
  const SeenDialog& seen = answerer.Seen().front();
  EXPECT_EQ(seen.title, "Confirm");
  EXPECT_EQ(seen.text, "Opravdu chcete skončit?");
  EXPECT_EQ(seen.icon, QMessageBox::Question);
  EXPECT_EQ(seen.buttons, QStringList({"&Yes", "&No"}));
  EXPECT_EQ(seen.defaultButton, "&Yes");
  ExpectCentredOnTheScreen(seen.centre);
}

// Enter takes the default button, Yes. Escape and the close box press neither button, yet both
// must come back as mrNo, so that dismissing the question never counts as agreeing.
INSTANTIATE_TEST_SUITE_P(Answers, MessageDlgConfirmation,
                         testing::Values(ConfirmationCase{Answer::Yes, vcl::mrYes},
                                         ConfirmationCase{Answer::No, vcl::mrNo},
                                         ConfirmationCase{Answer::Enter, vcl::mrYes},
                                         ConfirmationCase{Answer::Escape, vcl::mrNo},
                                         ConfirmationCase{Answer::CloseBox, vcl::mrNo}));

TEST(ShowMessage, HasTheApplicationTitleNoIconAndOneOkButton) {
  ModalDialogAnswerer answerer;
  answerer.AnswerEach(Answer::Escape);

  vcl::ShowMessage("fi musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.");

  ASSERT_EQ(answerer.Seen().size(), 1u);
  const SeenDialog& seen = answerer.Seen().front();
  EXPECT_EQ(seen.title, QString::fromStdString(vcl::Application->Title()));
  EXPECT_EQ(seen.text, "fi musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.");
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.buttons, QStringList({"OK"}));
  ExpectCentredOnTheScreen(seen.centre);
}

}  // namespace
