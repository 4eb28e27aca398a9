#pragma once

#include <string>

namespace web {

// The main window for the web page to lay out, as JSON: its layout, in CSS
// pixels and with the fonts the desktop draws, which field each label
// names, and the texts of its message boxes and of its end.
std::string FormJson();

}  // namespace web
