/*
 * Uses the same conversion as the export's entry texts, so both read alike.
 */
#include "vcl/ansi_string.h"

#include "form/entries.h"

namespace vcl {

std::string AnsiString(std::string_view utf8) { return form::Latin1Text(utf8); }

}  // namespace vcl
