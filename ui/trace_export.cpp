#include "ui/trace_export.h"

#include <cstdint>
#include <exception>
#include <new>
#include <optional>

#include "plot/plot.h"
#include "ui/animation_file.h"
#include "ui/picture_files.h"
#include "vcl/dialogs.h"

namespace {

// How many ticks pass between two reports of progress: often enough for a
// display redrawn a few times a second, rarely enough to cost nothing.
constexpr uint64_t TicksPerReport = 4096;

// The spiral tick, as often as the 1 ms timer would call it, up to the last
// one that changes the picture: once the point rests on the origin for good,
// every later tick draws its dot there again, however many of them the
// target still asks for.
void TraceToTheEnd(TForm1& form, const TraceProgress& progress) {
  const double start = plot::CurrentAngle;
  const double span = plot::TargetAngle - start;
  for (uint64_t tick = 0; form.Timer2->Enabled(); ++tick) {
    if (progress && tick % TicksPerReport == 0 && span > 0) {
      progress((plot::CurrentAngle - start) / span);
    }
    const bool lastChange = form.Trace().NextTickIsLastChange();
    form.Timer2Timer(form.Timer2);
    if (lastChange) break;
  }
}

}  // namespace

ExportResult ExportTrace(TForm1& form, std::string_view angleText, std::string_view coefficientText,
                         const std::string& path, const TraceProgress& progress,
                         std::optional<int64_t> animationMilliseconds) {
  const std::optional<vcl::TPictureFormat> format = vcl::PictureFormatOf(path);
  const bool animated = vcl::IsGifFileName(path);
  if (!format && !animated) return {ExportRejected, UnknownExportExtensionMessage(path)};
  try {
    // As the window does when it first comes up.
    form.FormActivate(&form);
    form.Edit1->SetText(angleText);
    form.Edit2->SetText(coefficientText);
    if (const std::optional<std::string_view> rejection = form.ApplyEntries()) {
      return {ExportRejected, std::string(*rejection)};
    }
    if (animated) {
      WriteAnimationFile(path, form.AnimationRoad(), animationMilliseconds, progress);
    } else {
      TraceToTheEnd(form, progress);
      form.Image1->SaveToFile(path, *format, PictureTitle(angleText, coefficientText));
    }
  } catch (const vcl::EWriteError& error) {
    return {ExportWriteFailed, WriteFailureMessage(error)};
  } catch (const std::bad_alloc&) {
    return {ExportOutOfMemory, WriteFailureMessage(vcl::EWriteError(path, "programu došla paměť"))};
  } catch (const std::exception& error) {
    // What the error box would say.
    return {ExportRejected, vcl::ErrorBoxText(error.what())};
  }
  return {};
}
