#pragma once

#include <string>
#include <vector>

namespace vcl {

// One type a file can be saved as: "Obrázek PNG" and "png".
struct TFileType {
  std::string Description;
  std::string Extension;
};

// The dialog that asks where to save a file: Qt's own, the same on every
// desktop. It asks before replacing a file, and a name typed without an
// extension gets the one of the chosen type. The timers go on ticking while
// it is open.
class TSaveDialog {
 public:
  std::string Title;
  std::vector<TFileType> FileTypes;
  // In: the name offered, with its folder. Out: the name chosen. Both as
  // the system spells file names (QFile::encodeName).
  std::string FileName;
  // In: the type offered. Out: the type chosen, an index into FileTypes.
  int FileTypeIndex = 0;
  // A line under the file types about what the file will hold; none when
  // empty.
  std::string Note;

  // False when the user cancels.
  bool Execute();
};

// The user's pictures folder, or the home folder when there is none.
std::string PicturesFolder();

}  // namespace vcl
