/*
 * Words the one-line messages for a failed save or print, closing the error's reason with a full
 * stop.
 */
#include "ui/picture_files.h"

std::string WriteFailureMessage(const vcl::EWriteError& error) {
  return "Obrázek se nepodařilo uložit do souboru „" + error.Path() + "“: " + error.Reason() + ".";
}

std::string PrintFailureMessage(const vcl::EWriteError& error) {
  return "Obrázek se nepodařilo vytisknout na „" + error.Path() + "“: " + error.Reason() + ".";
}
