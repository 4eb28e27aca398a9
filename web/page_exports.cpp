/*
 * Lets a web page drive one shared PageProgram through C functions that turn pointers, ints and
 * doubles into its types and back. An accepted spirala_ok starts a trace, spirala_frame or
 * spirala_tick advances it, and spirala_changes then reports the altered pixels. Results that
 * don't fit a return value stay in statics or in the program, so their pointers outlive the call.
 */
#include "web/page_exports.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "web/form_json.h"
#include "web/page_program.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <chrono>
#endif

namespace {

web::PageProgram& Program() {
  static web::PageProgram program;
  return program;
}

std::string& OkText() {
  static std::string text;
  return text;
}

// Describes the latest spirala_ok; 0 before the first.
int okWasError = 0;

// The page's own clock, read a few times a frame: the C library's clock
// reaches it by a longer way, at a cost that showed against the ticks'.
int64_t Microseconds() {
#ifdef __EMSCRIPTEN__
  return int64_t(emscripten_get_now() * 1000);
#else
  return int64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
                     .count());
#endif
}

std::string_view Text(const char* bytes, int length) {
  return {bytes, static_cast<size_t>(length)};
}

}  // namespace

extern "C" {

const char* spirala_form() {
  static const std::string json = web::FormJson();
  return json.c_str();
}

const char* spirala_ok(const char* angle, int angleLength, const char* coefficient,
                       int coefficientLength, int width, int height) {
  const web::OkOutcome outcome =
      Program().Ok(Text(angle, angleLength), Text(coefficient, coefficientLength), width, height);
  okWasError = outcome.kind == web::OkOutcome::ErrorBox;
  // The outcome dies on return, so its text moves to a string that lives on.
  OkText() = outcome.text;
  return OkText().c_str();
}

int spirala_ok_error() { return okWasError; }

int spirala_tick() { return Program().Tick() ? 1 : 0; }

int spirala_tracing() { return Program().Tracing() ? 1 : 0; }

int spirala_frame(double sinceOk, double frameInterval) {
  // Scaling before the cast keeps fractions: 16.667 ms gives 16667, not 16000.
  const auto microseconds = [](double milliseconds) { return int64_t(milliseconds * 1000); };
  // The two clocks may have different origins: RunFrame uses Microseconds just for elapsed time
  // within the batch.
  return Program().RunFrame(microseconds(sinceOk), microseconds(frameInterval), Microseconds) ? 1
                                                                                              : 0;
}

void spirala_clear() { Program().Clear(); }

void spirala_prepare(int width, int height) { Program().PreparePicture(width, height); }

const int32_t* spirala_changes() {
  static int32_t changes[7];
  // Taking the changes also empties their record and refreshes the RGBA copy, so this precedes
  // reading the pixels.
  const canvas::TRect changed = Program().TakeChanges();
  changes[0] = changed.Left;
  changes[1] = changed.Top;
  changes[2] = changed.Right;
  changes[3] = changed.Bottom;
  changes[4] = Program().Width();
  changes[5] = Program().Height();
  // Sent each time because a new picture size allocates a new copy.
  changes[6] = int32_t(reinterpret_cast<uintptr_t>(Program().Rgba()));
  return changes;
}

const char* spirala_description() { return Program().Description().c_str(); }

void spirala_sound(int on) { Program().SetSoundOn(on != 0); }

void spirala_sound_replay() { Program().PlayWholeTrace(); }

int spirala_sound_render(int count) { return Program().RenderSound(count) ? 1 : 0; }

// Fetch this again after each render, since refilling the vector may move its storage.
const float* spirala_sound_samples() { return Program().SoundSamples().data(); }

int spirala_sound_sample_count() { return int(Program().SoundSamples().size()); }

}  // extern "C"
