#pragma once

#include <string>

// The one line the program ends with when memory runs out outside any
// handler that could say so in a box: "spirala: …".
std::string OutOfMemoryLine();

// Besides: a std::bad_alloc that escapes where nothing can catch it (a
// library's static constructor, a destructor, a noexcept function, a
// thread) ends the program with OutOfMemoryLine() and the out-of-memory
// status, not with an abort and the C++ runtime's English. The program's
// terminate handler is in place before any library starts; any other
// unexpected end goes on as before.
