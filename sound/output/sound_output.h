#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sound {

// Sound played through the desktop's sound server (PulseAudio, or
// PipeWire's PulseAudio service): 48 kHz stereo, the samples asked for a
// few milliseconds at a time from a render function, on the connection's
// own thread, whenever the server asks for more, so that what is heard
// follows what is drawn closely. Nothing here waits for the server: it is
// reached on the connection's thread, and reached again when it has gone
// away (restarted, crashed) by the next Connect or Play.
class SoundOutput {
 public:
  // Appends up to `count` sample pairs (left, right, from −1 to 1) to
  // `out`, on the sound thread; false when the sound has ended. What it
  // makes follows on from what it made before.
  using TRender = std::function<bool(int64_t count, std::vector<float>& out)>;
  // On the window's thread: the server cannot be reached, and why, in the
  // server's words. Told once until the server has been reached again.
  using TUnavailable = std::function<void(const std::string& reason)>;
  // Hands `call` to the window's thread, to run there later.
  using TPostToWindow = std::function<void(std::function<void()> call)>;

  // Made on the window's thread; connects at the first Connect or Play.
  // What the connection's thread has to tell goes through `post`.
  SoundOutput(std::string_view name, TRender render, TUnavailable unavailable, TPostToWindow post);
  // Stops at once, dropping what is not yet heard; `render` is not called
  // again once this returns.
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // Starts connecting to the server unless connected or connecting.
  void Connect();
  // Plays what `render` makes until it says the sound has ended (and that
  // has been heard), once connected.
  void Play();
  // Whether a sound plays, waits for the server, or is still being heard.
  bool Playing() const;
  // Waits until no sound is heard any more, or `most` has passed.
  void AwaitSilence(std::chrono::milliseconds most) const;

 private:
  class Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace sound
