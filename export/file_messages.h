#pragma once

#include <string>
#include <string_view>

#include "export/whole_file.h"

namespace files {

// What the user is told when a file could not be written or printed: one
// line with the file (or printer) and the system's reason, saying what was
// being written: a picture, a sound or a printed page.
std::string WriteFailureMessage(const EWriteError& error);
std::string SoundWriteFailureMessage(const EWriteError& error);
std::string PrintFailureMessage(const EWriteError& error);

// What the user is told of a file name whose extension names none of the
// types: the types it may have. The command line's export also writes
// animations and sounds.
std::string UnknownExtensionMessage(const std::string& path);
std::string UnknownExportExtensionMessage(const std::string& path);
std::string UnknownAnimationExtensionMessage(const std::string& path);

// The title a PDF and a printed page carry: the program and the two texts.
std::string PictureTitle(std::string_view angleText, std::string_view coefficientText);

}  // namespace files
