#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vcl {

enum TMsgDlgType { mtConfirmation };
enum TMsgDlgBtn { mbYes, mbNo };

// The buttons a message dialog offers, written {mbYes, mbNo}.
class TMsgDlgButtons {
 public:
  TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons);
  bool Contains(TMsgDlgBtn button) const { return (bits_ & Bit(button)) != 0; }

 private:
  static unsigned Bit(TMsgDlgBtn button) { return 1u << static_cast<unsigned>(button); }
  unsigned bits_ = 0;
};

// The answers of a modal dialog.
inline constexpr int mrNone = 0;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// The caption of the boxes that carry no type of their own: the message and
// the error box. The application hands its title here when it starts.
void SetDialogTitle(std::string_view title);

// A modal message with one "OK" button and no icon, captioned with the
// application title and centred on the screen.
void ShowMessage(std::string_view Msg);

// A modal question. Its caption names its type ("Confirm") and its icon
// shows it. "&Yes" is the default button; Esc and the dialog's close box
// choose "&No". Returns the mr value of the button chosen.
int MessageDlg(std::string_view Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);

// The error box of the exception handler: captioned with the application
// title, with the stop icon and one "OK" button.
void ShowErrorBox(std::string_view message);

// An exception's message as the error box shows it: with a full stop added
// when its last character sorts above ".".
std::string ErrorBoxText(std::string_view message);

}  // namespace vcl
