#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <memory>

#include "support/modal_dialog.h"
#include "vcl/dialogs.h"
#include "vcl/edit.h"
#include "vcl/form.h"

namespace {

// The texts of an entry field's own context menu, without the shortcuts.
QStringList ContextMenuTexts(QLineEdit& lineEdit) {
  std::unique_ptr<QMenu> menu(lineEdit.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text().section('\t', 0, 0);
  }
  return texts;
}

// Run with LANG=cs_CZ.UTF-8 and with LANG=C: Qt's own texts speak the
// desktop's language, while the close question keeps its English buttons.
TEST(QtTranslations, ContextMenuFollowsTheDesktopLanguageAndTheQuestionDoesNot) {
  vcl::TForm form;
  auto* edit = new vcl::TEdit(&form);
  edit->SetParent(&form);
  auto* lineEdit = qobject_cast<QLineEdit*>(edit->Widget());
  ASSERT_NE(lineEdit, nullptr);

  const bool czech = QLocale().language() == QLocale::Czech;
  const QStringList expected =
      czech ? QStringList{"&Zpět",   "&Znovu", "&Vyjmout",  "&Kopírovat",
                          "&Vložit", "Smazat", "Vybrat vše"}
            : QStringList{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};
  EXPECT_EQ(ContextMenuTexts(*lineEdit), expected);

  ModalDialogAnswerer answerer;
  answerer.AnswerEach(Answer::No);
  vcl::MessageDlg("Opravdu chcete skončit?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0);
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen().front().title, "Confirm");
  EXPECT_EQ(answerer.Seen().front().buttons, QStringList({"&Yes", "&No"}));
}

}  // namespace
