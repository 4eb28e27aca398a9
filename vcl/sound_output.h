#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace vcl {

// The desktop's sound server could not be reached; what() says why, in
// the server's words.
class ESoundUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sound played through the desktop's sound server (PulseAudio, or
// PipeWire's PulseAudio service): 48 kHz stereo, the samples asked for a
// few milliseconds at a time from a render function, on the connection's
// own thread, whenever the server asks for more, so that what is heard
// follows what is drawn closely.
class TSoundOutput {
 public:
  // Appends `count` sample pairs (left, right, from −1 to 1) to `out`, on
  // the sound thread; false when the sound has ended.
  using TRender = std::function<bool(int64_t count, std::vector<float>& out)>;

  // Connects to the sound server as `name`. Throws ESoundUnavailable.
  explicit TSoundOutput(std::string_view name);
  // Stops at once, dropping what is not yet heard.
  ~TSoundOutput();
  TSoundOutput(const TSoundOutput&) = delete;
  TSoundOutput& operator=(const TSoundOutput&) = delete;

  // Plays what `render` makes until it says the sound has ended (and that
  // has been heard), or until Stop. Another sound playing is stopped first.
  void Play(TRender render);
  // Stops at once, dropping what is not yet heard. `render` is not called
  // again once this returns.
  void Stop();
  // Whether a sound plays (or is still being heard).
  bool Playing() const;

 private:
  class Stream;
  std::unique_ptr<Stream> stream_;
};

}  // namespace vcl
