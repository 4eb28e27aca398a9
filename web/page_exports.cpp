#include "web/page_exports.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "web/form_json.h"
#include "web/page_program.h"

namespace {

web::PageProgram& Program() {
  static web::PageProgram program;
  return program;
}

std::string& OkText() {
  static std::string text;
  return text;
}

int okWasError = 0;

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
  OkText() = outcome.text;
  return OkText().c_str();
}

int spirala_ok_error() { return okWasError; }

int spirala_tick() { return Program().Tick() ? 1 : 0; }

int spirala_tracing() { return Program().Tracing() ? 1 : 0; }

int spirala_frame(double sinceOk, double frameInterval) {
  const auto microseconds = [](double milliseconds) { return int64_t(milliseconds * 1000); };
  const auto clock = [] {
    return int64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count());
  };
  return Program().RunFrame(microseconds(sinceOk), microseconds(frameInterval), clock) ? 1 : 0;
}

void spirala_clear() { Program().Clear(); }

const int32_t* spirala_changes() {
  static int32_t edges[4];
  const canvas::TRect changed = Program().TakeChanges();
  edges[0] = changed.Left;
  edges[1] = changed.Top;
  edges[2] = changed.Right;
  edges[3] = changed.Bottom;
  return edges;
}

const uint8_t* spirala_rgba() { return Program().Rgba(); }

int spirala_width() { return Program().Width(); }

int spirala_height() { return Program().Height(); }

const char* spirala_description() { return Program().Description().c_str(); }

void spirala_sound(int on) { Program().SetSoundOn(on != 0); }

void spirala_sound_replay() { Program().PlayWholeTrace(); }

int spirala_sound_render(int count) { return Program().RenderSound(count) ? 1 : 0; }

const float* spirala_sound_samples() { return Program().SoundSamples().data(); }

int spirala_sound_sample_count() { return int(Program().SoundSamples().size()); }

}  // extern "C"
