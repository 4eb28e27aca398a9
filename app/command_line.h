#pragma once

#include <string>

// The program started with arguments: --help and --version print and end;
// --fi, --a and --export write the traced picture to a file without a
// window; Qt's own options (-platform and the like) go to Qt, and with
// nothing else the window opens as usual. Returns the exit status.
int RunWithArguments(int argc, char** argv);

// The window and its message loop; without a display to open it on, one
// line (NoDisplayMessage) and status 1. Returns the exit status.
int RunWindow(int argc, char** argv);

// What the program says when it finds no display for its window.
std::string NoDisplayMessage(const std::string& program);
