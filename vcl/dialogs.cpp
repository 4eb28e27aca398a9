#include "vcl/dialogs.h"

#include <QPushButton>
#include <utility>
#include <vector>

#include "layout/message_boxes.h"
#include "vcl/qt/centred_message_box.h"
#include "vcl/qt/qt_string.h"

namespace vcl {
namespace {

// The platform's dialogs speak English whatever the desktop's language, so
// every caption and button text is set here rather than left to Qt.
struct DialogTypeLook {
  std::string_view caption;
  QMessageBox::Icon icon;
};

DialogTypeLook LookOf(TMsgDlgType type) {
  switch (type) {
    case mtConfirmation:
      break;
  }
  return {layout::ConfirmCaption, QMessageBox::Question};
}

struct ButtonLook {
  TMsgDlgBtn button;
  std::string_view text;
  QMessageBox::ButtonRole role;
  int result;
};

// In the order the buttons stand in the dialog.
constexpr ButtonLook ButtonLooks[] = {
    {mbYes, layout::YesButton, QMessageBox::YesRole, mrYes},
    {mbNo, layout::NoButton, QMessageBox::NoRole, mrNo},
};

QString& DialogTitle() {
  static QString title;
  return title;
}

// No parent, so the application's own modality keeps every window of the
// program from taking input meanwhile.
void PrepareBox(QMessageBox& box, const QString& caption, QMessageBox::Icon icon,
                std::string_view text) {
  box.setWindowTitle(caption);
  box.setIcon(icon);
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQString(text));
}

void ShowOkBox(QMessageBox::Icon icon, std::string_view text) {
  CentredMessageBox box;
  PrepareBox(box, DialogTitle(), icon, text);
  QPushButton* ok = box.addButton(ToQString(layout::OkButton), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace

TMsgDlgButtons::TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
  for (TMsgDlgBtn button : buttons) bits_ |= Bit(button);
}

void SetDialogTitle(std::string_view title) { DialogTitle() = ToQString(title); }

void ShowMessage(std::string_view Msg) { ShowOkBox(QMessageBox::NoIcon, Msg); }

void ShowErrorBox(std::string_view message) {
  ShowOkBox(QMessageBox::Critical, ErrorBoxText(message));
}

int MessageDlg(std::string_view Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
               int /*HelpCtx: no help here*/) {
  const DialogTypeLook look = LookOf(DlgType);
  CentredMessageBox box;
  PrepareBox(box, ToQString(look.caption), look.icon, Msg);

  // "&Yes" is the default; "&No" answers Esc and the dialog's close box.
  std::vector<std::pair<QAbstractButton*, int>> offered;
  for (const ButtonLook& buttonLook : ButtonLooks) {
    if (!Buttons.Contains(buttonLook.button)) continue;
    QPushButton* added = box.addButton(ToQString(buttonLook.text), buttonLook.role);
    offered.emplace_back(added, buttonLook.result);
    if (buttonLook.button == mbYes) box.setDefaultButton(added);
    if (buttonLook.button == mbNo) box.setEscapeButton(added);
  }
  box.exec();
  for (const auto& [button, result] : offered) {
    if (box.clickedButton() == button) return result;
  }
  return mrNone;
}

std::string ErrorBoxText(std::string_view message) { return layout::ErrorBoxText(message); }

}  // namespace vcl
