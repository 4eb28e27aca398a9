#include "vcl/dialogs.h"

#include <QAbstractButton>
#include <QPushButton>

#include "vcl/application.h"
#include "vcl/qt/centred_message_box.h"
#include "vcl/qt/qt_string.h"

namespace vcl {
namespace {

// The platform's dialogs speak English whatever the desktop's language, so
// every caption and button text is set here rather than left to Qt.
struct DialogTypeLook {
  const char* caption;  // nullptr: the application title
  QMessageBox::Icon icon;
};

DialogTypeLook LookOf(TMsgDlgType type) {
  switch (type) {
    case mtWarning:
      return {"Warning", QMessageBox::Warning};
    case mtError:
      return {"Error", QMessageBox::Critical};
    case mtInformation:
      return {"Information", QMessageBox::Information};
    case mtConfirmation:
      return {"Confirm", QMessageBox::Question};
    case mtCustom:
      break;
  }
  return {nullptr, QMessageBox::NoIcon};
}

struct ButtonLook {
  TMsgDlgBtn button;
  const char* text;
  QMessageBox::ButtonRole role;
  int result;
};

// In the order the buttons stand in the dialog.
constexpr ButtonLook ButtonLooks[] = {
    {mbYes, "&Yes", QMessageBox::YesRole, mrYes},
    {mbNo, "&No", QMessageBox::NoRole, mrNo},
    {mbOK, "OK", QMessageBox::AcceptRole, mrOk},
    {mbCancel, "Cancel", QMessageBox::RejectRole, mrCancel},
};

// No parent, so the application's own modality keeps every window of the
// program from taking input meanwhile.
void PrepareBox(QMessageBox& box, const QString& caption, QMessageBox::Icon icon, std::string_view text) {
  box.setWindowTitle(caption);
  box.setIcon(icon);
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQString(text));
}

QString ApplicationTitle() { return ToQString(Application->Title()); }

void ShowOkBox(QMessageBox::Icon icon, std::string_view text) {
  CentredMessageBox box;
  PrepareBox(box, ApplicationTitle(), icon, text);
  QPushButton* ok = box.addButton("OK", QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace

TMsgDlgButtons::TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
  for (TMsgDlgBtn button : buttons) bits_ |= Bit(button);
}

void ShowMessage(std::string_view Msg) { ShowOkBox(QMessageBox::NoIcon, Msg); }

void ShowErrorBox(std::string_view message) { ShowOkBox(QMessageBox::Critical, ErrorBoxText(message)); }

int MessageDlg(std::string_view Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int /*HelpCtx: no help here*/) {
  const DialogTypeLook look = LookOf(DlgType);
  CentredMessageBox box;
  PrepareBox(box, look.caption != nullptr ? QString(look.caption) : ApplicationTitle(), look.icon, Msg);

  QAbstractButton* escape = nullptr;
  bool hasDefault = false;
  for (const ButtonLook& buttonLook : ButtonLooks) {
    if (!Buttons.Contains(buttonLook.button)) continue;
    QPushButton* added = box.addButton(buttonLook.text, buttonLook.role);
    added->setProperty("modalResult", buttonLook.result);
    if (!hasDefault && (buttonLook.button == mbYes || buttonLook.button == mbOK)) {
      box.setDefaultButton(added);
      hasDefault = true;
    }
    if (buttonLook.button == mbCancel || (buttonLook.button == mbNo && escape == nullptr)) escape = added;
  }
  // The dialog's close box counts as Esc.
  if (escape != nullptr) box.setEscapeButton(escape);
  box.exec();
  QAbstractButton* chosen = box.clickedButton();
  return chosen != nullptr ? chosen->property("modalResult").toInt() : mrNone;
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Compared as bytes, so a message ending in any non-ASCII letter gets one.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace vcl
