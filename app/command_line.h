#pragma once

// The program started with arguments: --help and --version print and end;
// --fi, --a and --export write the traced picture to a file without a
// window; Qt's own options (-platform and the like) go to Qt, and with
// nothing else the window opens as usual. Returns the exit status.
int RunWithArguments(int argc, char** argv);
