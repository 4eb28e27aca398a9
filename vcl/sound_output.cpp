#include "vcl/sound_output.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <atomic>
#include <string>
#include <utility>

namespace vcl {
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

// One playback stream, kept open while the program runs: between sounds
// it has run dry and the server waits for a buffer's worth before playing
// again, so it costs no wake-ups. Everything but the atomic is touched
// only under the connection's lock.
class TSoundOutput::Stream {
 public:
  Stream() = default;

  // Throws ESoundUnavailable; the destructor then undoes what was done.
  void Connect(const std::string& name) {
    loop_ = pa_threaded_mainloop_new();
    if (loop_ == nullptr) throw ESoundUnavailable(pa_strerror(PA_ERR_INTERNAL));
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), name.c_str());
    if (context_ == nullptr) throw ESoundUnavailable(pa_strerror(PA_ERR_INTERNAL));
    pa_context_set_state_callback(context_, OnStateChange, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
      throw ESoundUnavailable(pa_strerror(pa_context_errno(context_)));
    if (pa_threaded_mainloop_start(loop_) < 0)
      throw ESoundUnavailable(pa_strerror(PA_ERR_INTERNAL));
    const LoopLock lock(loop_);
    AwaitContext();
    OpenStream(name);
  }

  ~Stream() {
    if (loop_ == nullptr) return;
    {
      const LoopLock lock(loop_);
      if (stream_ != nullptr) {
        render_ = nullptr;
        if (draining_ != nullptr) pa_operation_cancel(draining_);
        Forget(draining_);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
      }
      if (context_ != nullptr) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
      }
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
  }

  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  void Play(TRender render) {
    const LoopLock lock(loop_);
    StopLocked();
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) return;
    render_ = std::move(render);
    playing_ = true;
    // The server asked for a buffer's worth while the stream stood dry;
    // what it asks for from here on comes through OnWritable.
    const size_t writable = pa_stream_writable_size(stream_);
    if (writable != size_t(-1)) Fill(writable);
  }

  void Stop() {
    const LoopLock lock(loop_);
    StopLocked();
  }

  bool Playing() const { return playing_; }

 private:
  void AwaitContext() {
    for (;;) {
      const pa_context_state_t state = pa_context_get_state(context_);
      if (state == PA_CONTEXT_READY) return;
      if (!PA_CONTEXT_IS_GOOD(state))
        throw ESoundUnavailable(pa_strerror(pa_context_errno(context_)));
      pa_threaded_mainloop_wait(loop_);
    }
  }

  void OpenStream(const std::string& name) {
    const pa_sample_spec format{PA_SAMPLE_FLOAT32LE, Rate, 2};
    stream_ = pa_stream_new(context_, name.c_str(), &format, nullptr);
    if (stream_ == nullptr) throw ESoundUnavailable(pa_strerror(pa_context_errno(context_)));
    pa_stream_set_state_callback(stream_, OnStateChange, this);
    pa_stream_set_write_callback(stream_, OnWritable, this);
    // The latency asked for is the whole way to the speaker, the server's
    // own buffer included.
    const pa_buffer_attr buffer = Buffer();
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                   nullptr) < 0)
      throw ESoundUnavailable(pa_strerror(pa_context_errno(context_)));
    for (;;) {
      const pa_stream_state_t state = pa_stream_get_state(stream_);
      if (state == PA_STREAM_READY) return;
      if (!PA_STREAM_IS_GOOD(state))
        throw ESoundUnavailable(pa_strerror(pa_context_errno(context_)));
      pa_threaded_mainloop_wait(loop_);
    }
  }

  void StopLocked() {
    render_ = nullptr;
    if (draining_ != nullptr) {
      pa_operation_cancel(draining_);
      Forget(std::exchange(draining_, nullptr));
    }
    if (playing_ && PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)))
      Forget(pa_stream_flush(stream_, nullptr, nullptr));
    playing_ = false;
  }

  // The connection's thread, asked for `bytes` more.
  void Fill(size_t bytes) {
    const int64_t pairs = int64_t(bytes / BytesPerPair);
    if (!render_ || pairs == 0) return;
    block_.clear();
    if (!render_(pairs, block_)) {
      render_ = nullptr;
      draining_ = pa_stream_drain(stream_, OnDrained, this);
      if (draining_ == nullptr) playing_ = false;
      return;
    }
    if (pa_stream_write(stream_, block_.data(), block_.size() * sizeof(float), nullptr, 0,
                        PA_SEEK_RELATIVE) < 0)
      StopLocked();
  }

  static void OnWritable(pa_stream*, size_t bytes, void* self) {
    static_cast<Stream*>(self)->Fill(bytes);
  }

  static void OnDrained(pa_stream*, int, void* self) {
    auto* stream = static_cast<Stream*>(self);
    Forget(std::exchange(stream->draining_, nullptr));
    stream->playing_ = false;
  }

  // The server went away mid-sound: the program goes on silently.
  static void OnStateChange(pa_stream* stream, void* self) {
    auto* me = static_cast<Stream*>(self);
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) {
      me->render_ = nullptr;
      me->playing_ = false;
    }
    pa_threaded_mainloop_signal(me->loop_, 0);
  }

  static void OnStateChange(pa_context*, void* self) {
    pa_threaded_mainloop_signal(static_cast<Stream*>(self)->loop_, 0);
  }

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  TRender render_;
  pa_operation* draining_ = nullptr;
  std::vector<float> block_;
  std::atomic<bool> playing_{false};
};

TSoundOutput::TSoundOutput(std::string_view name) : stream_(std::make_unique<Stream>()) {
  stream_->Connect(std::string(name));
}

TSoundOutput::~TSoundOutput() = default;

void TSoundOutput::Play(TRender render) { stream_->Play(std::move(render)); }

void TSoundOutput::Stop() { stream_->Stop(); }

bool TSoundOutput::Playing() const { return stream_->Playing(); }

}  // namespace vcl
