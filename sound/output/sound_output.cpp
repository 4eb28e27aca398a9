#include "sound/output/sound_output.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace sound {
namespace {

constexpr uint32_t Rate = 48000;
constexpr uint32_t BytesPerPair = 2 * sizeof(float);
constexpr uint32_t BytesPerMillisecond = Rate / 1000 * BytesPerPair;

// About 30 ms buffered: the sound is heard under 50 ms after its tick is
// drawn, and a busy machine has 20 ms to spare (with 20 ms buffered, a
// loaded machine now and then let it run dry). The server asks for 10 ms
// at a time: each request wakes the connection's thread once, and smaller
// requests would cost more wake-ups than the sound itself.
pa_buffer_attr Buffer() {
  pa_buffer_attr buffer{};
  buffer.maxlength = uint32_t(-1);
  buffer.tlength = 30 * BytesPerMillisecond;
  buffer.prebuf = uint32_t(-1);
  buffer.minreq = 10 * BytesPerMillisecond;
  buffer.fragsize = uint32_t(-1);
  return buffer;
}

// The connection's lock, held by its thread while it calls back.
class LoopLock {
 public:
  explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
  ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
  LoopLock(const LoopLock&) = delete;
  LoopLock& operator=(const LoopLock&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

void Forget(pa_operation* operation) {
  if (operation != nullptr) pa_operation_unref(operation);
}

}  // namespace

// The connection and its one playback stream, kept open while the program
// runs: between sounds it has run dry and the server waits for a buffer's
// worth before playing again, so it costs no wake-ups. A connection the
// server has dropped is made anew by the next Connect or Play. Everything
// but the atomic is touched only under the connection's lock.
class SoundOutput::Connection {
 public:
  Connection(std::string_view name, TRender render, TUnavailable unavailable, TPostToWindow post)
      : name_(name),
        render_(std::move(render)),
        unavailable_(std::move(unavailable)),
        post_(std::move(post)) {
    loop_ = pa_threaded_mainloop_new();
    if (loop_ != nullptr && pa_threaded_mainloop_start(loop_) < 0) {
      pa_threaded_mainloop_free(std::exchange(loop_, nullptr));
    }
  }

  ~Connection() {
    if (loop_ == nullptr) return;
    {
      const LoopLock lock(loop_);
      Disconnect();
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
  }

  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Connect() {
    Tell(Locked([this] { return ConnectLocked(); }));
  }

  void Play() {
    Tell(Locked([this]() -> std::optional<std::string> {
      wanted_ = true;
      playing_ = true;
      // A sound ending meanwhile ends no more: what render makes follows it.
      if (draining_ != nullptr) {
        pa_operation_cancel(draining_);
        Forget(std::exchange(draining_, nullptr));
      }
      std::optional<std::string> failure = ConnectLocked();
      if (failure || stream_ == nullptr) return failure;
      // The server asked for a buffer's worth while the stream stood dry;
      // what it asks for from here on comes through OnWritable.
      if (pa_stream_get_state(stream_) == PA_STREAM_READY) FillWritable();
      return std::nullopt;
    }));
  }

  bool Playing() const { return playing_; }

 private:
  // Runs `work` under the connection's lock; without a connection's thread
  // the sound is unavailable.
  template <class Work>
  std::optional<std::string> Locked(Work work) {
    if (loop_ == nullptr) return Failed(pa_strerror(PA_ERR_INTERNAL));
    const LoopLock lock(loop_);
    return work();
  }

  // On the window's thread, the lock released: a modal message may wait
  // there while the connection's thread goes on.
  void Tell(const std::optional<std::string>& failure) {
    if (failure) unavailable_(*failure);
  }

  // The reason to tell, once in each spell without a server.
  std::optional<std::string> Failed(std::string reason) {
    wanted_ = false;
    playing_ = false;
    if (told_) return std::nullopt;
    told_ = true;
    return reason;
  }

  // From the connection's thread: told through the window's thread. A
  // message still on its way when the output is gone is dropped: the
  // window's thread destroys the output, so `alive_` cannot go between
  // the check and the call.
  void FailedHere(std::string reason) {
    if (std::optional<std::string> failure = Failed(std::move(reason))) {
      post_([this, alive = std::weak_ptr<bool>(alive_), told = *failure] {
        if (alive.lock()) unavailable_(told);
      });
    }
  }

  std::string ContextError() const { return pa_strerror(pa_context_errno(context_)); }

  std::optional<std::string> ConnectLocked() {
    if (context_ != nullptr && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) {
      // The server may have ended the stream alone (its device removed).
      if (pa_context_get_state(context_) == PA_CONTEXT_READY &&
          (stream_ == nullptr || !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))))
        OpenStream();
      return std::nullopt;
    }
    Disconnect();
    reached_ = false;
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), name_.c_str());
    if (context_ == nullptr) return Failed(pa_strerror(PA_ERR_INTERNAL));
    pa_context_set_state_callback(context_, OnContextState, this);
    // Fails here when there is no server to call, told at once rather than
    // through the window's thread; otherwise the connection's thread goes
    // on and tells OnContextState how it went.
    callingNow_ = true;
    const int called = pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr);
    callingNow_ = false;
    if (called < 0) return Failed(ContextError());
    return std::nullopt;
  }

  void OpenStream() {
    if (stream_ != nullptr) CloseStream();
    const pa_sample_spec format{PA_SAMPLE_FLOAT32LE, Rate, 2};
    stream_ = pa_stream_new(context_, name_.c_str(), &format, nullptr);
    if (stream_ == nullptr) return FailedHere(ContextError());
    pa_stream_set_state_callback(stream_, OnStreamState, this);
    pa_stream_set_write_callback(stream_, OnWritable, this);
    // The latency asked for is the whole way to the speaker, the server's
    // own buffer included.
    const pa_buffer_attr buffer = Buffer();
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                   nullptr) < 0)
      FailedHere(ContextError());
  }

  void CloseStream() {
    if (draining_ != nullptr) pa_operation_cancel(draining_);
    Forget(std::exchange(draining_, nullptr));
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(std::exchange(stream_, nullptr));
  }

  void Disconnect() {
    if (stream_ != nullptr) CloseStream();
    if (context_ != nullptr) {
      pa_context_set_state_callback(context_, nullptr, nullptr);
      pa_context_disconnect(context_);
      pa_context_unref(std::exchange(context_, nullptr));
    }
  }

  void FillWritable() {
    const size_t writable = pa_stream_writable_size(stream_);
    if (writable != size_t(-1)) Fill(writable);
  }

  // The connection's thread, asked for `bytes` more.
  void Fill(size_t bytes) {
    const int64_t pairs = int64_t(bytes / BytesPerPair);
    if (!wanted_ || pairs == 0) return;
    block_.clear();
    if (!render_(pairs, block_)) {
      wanted_ = false;
      draining_ = pa_stream_drain(stream_, OnDrained, this);
      if (draining_ == nullptr) playing_ = false;
      return;
    }
    if (pa_stream_write(stream_, block_.data(), block_.size() * sizeof(float), nullptr, 0,
                        PA_SEEK_RELATIVE) < 0) {
      wanted_ = false;
      playing_ = false;
    }
  }

  static void OnWritable(pa_stream*, size_t bytes, void* self) {
    static_cast<Connection*>(self)->Fill(bytes);
  }

  static void OnDrained(pa_stream*, int, void* self) {
    auto* me = static_cast<Connection*>(self);
    Forget(std::exchange(me->draining_, nullptr));
    me->playing_ = false;
  }

  static void OnContextState(pa_context* context, void* self) {
    auto* me = static_cast<Connection*>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY) me->OpenStream();
    if (!PA_CONTEXT_IS_GOOD(state)) me->Lost(me->ContextError());
  }

  static void OnStreamState(pa_stream* stream, void* self) {
    auto* me = static_cast<Connection*>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY) {
      // Reached: a later failure starts a new spell without a server.
      me->reached_ = true;
      me->told_ = false;
      me->FillWritable();
    }
    if (!PA_STREAM_IS_GOOD(state)) me->Lost(me->ContextError());
  }

  // Not reached, or gone: silence until the next Connect or Play calls
  // again. Only a server not reached is told; one that went away is
  // called again first.
  void Lost(std::string reason) {
    if (reached_ || callingNow_) {
      wanted_ = false;
      playing_ = false;
    } else {
      FailedHere(std::move(reason));
    }
  }

  const std::string name_;
  const TRender render_;
  const TUnavailable unavailable_;
  const TPostToWindow post_;
  // Held while the output lives: what the connection's thread tells
  // through post_ is dropped once it has gone.
  const std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  pa_operation* draining_ = nullptr;
  std::vector<float> block_;
  bool wanted_ = false;      // render is to be called
  bool reached_ = false;     // this connection's stream came up
  bool callingNow_ = false;  // in pa_context_connect, which tells its own failure
  bool told_ = false;        // the server's absence told since last reached
  std::atomic<bool> playing_{false};
};

SoundOutput::SoundOutput(std::string_view name, TRender render, TUnavailable unavailable,
                         TPostToWindow post)
    : connection_(std::make_unique<Connection>(name, std::move(render), std::move(unavailable),
                                               std::move(post))) {}

SoundOutput::~SoundOutput() = default;

void SoundOutput::Connect() { connection_->Connect(); }

void SoundOutput::Play() { connection_->Play(); }

bool SoundOutput::Playing() const { return connection_->Playing(); }

void SoundOutput::AwaitSilence(std::chrono::milliseconds most) const {
  const auto deadline = std::chrono::steady_clock::now() + most;
  while (Playing() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}  // namespace sound
