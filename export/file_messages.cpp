/*
 * Builds the Czech texts shown to the user by joining fixed wording with a path and, for failures,
 * the reason an EWriteError carries. The functions share no state, and names go in unchanged
 * between the quotation marks.
 */
#include "export/file_messages.h"

namespace files {

std::string WriteFailureMessage(const EWriteError& error) {
  // The full stop is added here, so a reason should come without one.
  return "Obrázek se nepodařilo uložit do souboru „" + error.Path() + "“: " + error.Reason() + ".";
}

std::string SoundWriteFailureMessage(const EWriteError& error) {
  return "Zvuk se nepodařilo uložit do souboru „" + error.Path() + "“: " + error.Reason() + ".";
}

std::string PrintFailureMessage(const EWriteError& error) {
  return "Obrázek se nepodařilo vytisknout na „" + error.Path() + "“: " + error.Reason() + ".";
}

std::string UnknownExtensionMessage(const std::string& path) {
  return "Soubor „" + path + "“ nemá příponu .png, .svg ani .pdf, podle níž se obrázek zapíše.";
}

std::string UnknownExportExtensionMessage(const std::string& path) {
  return "Soubor „" + path +
         "“ nemá příponu .png, .svg, .pdf, .gif ani .wav, podle níž se obrázek nebo zvuk zapíše.";
}

std::string UnknownAnimationExtensionMessage(const std::string& path) {
  return "Soubor „" + path + "“ nemá příponu .gif, podle níž se animace zapíše.";
}

std::string PictureTitle(std::string_view angleText, std::string_view coefficientText) {
  // Both views are copied into strings because operator+ does not join a std::string with a
  // string_view.
  return "Hyperbolická spirála r = a/fi, fi = " + std::string(angleText) +
         ", a = " + std::string(coefficientText);
}

}  // namespace files
