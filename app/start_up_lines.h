#pragma once

#include <string>

// The lines the window's start-up ends with, status 1, where it cannot go
// on: the system lets the program start no more threads, or the start-up
// stands still for a minute for a reason the program cannot tell.
std::string NoThreadLine();
std::string StalledStartUpLine();
