#include "ui/trace_export.h"

#include <exception>
#include <optional>

#include "ui/picture_files.h"
#include "vcl/dialogs.h"

namespace {

// The spiral tick, as often as the 1 ms timer would call it.
void TraceToTheEnd(TForm1& form) {
  while (form.Timer2->Enabled()) form.Timer2Timer(form.Timer2);
}

}  // namespace

ExportResult ExportTrace(TForm1& form, std::string_view angleText, std::string_view coefficientText,
                         const std::string& path) {
  const std::optional<vcl::TPictureFormat> format = vcl::PictureFormatOf(path);
  if (!format) {
    return {ExportRejected,
            "Soubor „" + path + "“ nemá příponu .png, .svg ani .pdf, podle níž se obrázek zapíše."};
  }
  try {
    // As the window does when it first comes up.
    form.FormActivate(&form);
    form.Edit1->SetText(angleText);
    form.Edit2->SetText(coefficientText);
    if (const std::optional<std::string_view> rejection = form.ApplyEntries()) {
      return {ExportRejected, std::string(*rejection)};
    }
    TraceToTheEnd(form);
    form.Image1->SaveToFile(path, *format);
  } catch (const vcl::EWriteError& error) {
    return {ExportWriteFailed, WriteFailureMessage(error)};
  } catch (const std::exception& error) {
    // What the error box would say.
    return {ExportRejected, vcl::ErrorBoxText(error.what())};
  }
  return {};
}
