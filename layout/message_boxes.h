#pragma once

#include <string>
#include <string_view>

namespace layout {

// The message boxes speak the platform's English whatever the desktop's
// language: their captions and buttons. "&" marks a button's access key.
inline constexpr std::string_view ConfirmCaption = "Confirm";
inline constexpr std::string_view YesButton = "&Yes";
inline constexpr std::string_view NoButton = "&No";
inline constexpr std::string_view OkButton = "OK";

// What a command that ran out of memory reports, in the program's
// language: the system's "std::bad_alloc" says nothing to a student.
inline constexpr std::string_view OutOfMemoryMessage =
    "Programu došla paměť, a tak to, co právě dělal, nedokončil";

// The error box's text for an error's message: the message with a full
// stop added where it ends in anything that sorts above one.
inline std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Compared as bytes, so a message ending in any non-ASCII letter gets one.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace layout
