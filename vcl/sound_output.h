#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vcl {

// The desktop's sound server could not be reached; what() says why, in
// the server's words.
class ESoundUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sound played through the desktop's sound server (PulseAudio, or
// PipeWire's PulseAudio service) on a thread of its own: 48 kHz stereo,
// the samples asked for a few milliseconds at a time from a render
// function, so that what is heard follows what is drawn closely.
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
  // Stops at once, dropping what is not yet heard.
  void Stop();
  // Whether a sound plays (or is still being heard).
  bool Playing() const { return playing_; }

 private:
  struct Stream;
  void Run(TRender render);

  std::unique_ptr<Stream> stream_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> playing_{false};
};

}  // namespace vcl
