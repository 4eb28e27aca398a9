#include "vcl/sound_output.h"

#include <pulse/error.h>
#include <pulse/simple.h>

namespace vcl {
namespace {

constexpr uint32_t Rate = 48000;
// Written 10 ms at a time: each write costs the server and this program a
// wake-up, and 10 ms keeps well inside the buffer.
constexpr int64_t BlockSamples = Rate / 100;
constexpr uint32_t BytesPerPair = 2 * sizeof(float);

}  // namespace

struct TSoundOutput::Stream {
  pa_simple* simple = nullptr;
  ~Stream() {
    if (simple != nullptr) pa_simple_free(simple);
  }
};

TSoundOutput::TSoundOutput(std::string_view name) : stream_(std::make_unique<Stream>()) {
  const pa_sample_spec format{PA_SAMPLE_FLOAT32LE, Rate, 2};
  // About 30 ms buffered, three writes: the sound is heard under 50 ms
  // after its tick is drawn, and a busy machine has two writes' time to
  // spare (with 20 ms, a loaded machine now and then let it run dry).
  // Smaller writes would cost more wake-ups than the sound itself.
  pa_buffer_attr buffer{};
  buffer.maxlength = uint32_t(-1);
  buffer.tlength = 30 * (Rate / 1000) * BytesPerPair;
  buffer.prebuf = uint32_t(-1);
  buffer.minreq = uint32_t(BlockSamples) * BytesPerPair;
  buffer.fragsize = uint32_t(-1);
  int error = 0;
  const std::string program(name);
  stream_->simple = pa_simple_new(nullptr, program.c_str(), PA_STREAM_PLAYBACK, nullptr,
                                  program.c_str(), &format, nullptr, &buffer, &error);
  if (stream_->simple == nullptr) throw ESoundUnavailable(pa_strerror(error));
}

TSoundOutput::~TSoundOutput() { Stop(); }

void TSoundOutput::Play(TRender render) {
  Stop();
  stopping_ = false;
  playing_ = true;
  thread_ = std::thread([this, render = std::move(render)] { Run(render); });
}

void TSoundOutput::Stop() {
  if (!thread_.joinable()) return;
  stopping_ = true;
  thread_.join();
  int error = 0;
  pa_simple_flush(stream_->simple, &error);
  playing_ = false;
}

void TSoundOutput::Run(TRender render) {
  std::vector<float> block;
  int error = 0;
  while (!stopping_) {
    block.clear();
    if (!render(BlockSamples, block)) {
      pa_simple_drain(stream_->simple, &error);
      break;
    }
    if (block.empty()) continue;
    if (pa_simple_write(stream_->simple, block.data(), block.size() * sizeof(float), &error) < 0)
      break;
  }
  playing_ = false;
}

}  // namespace vcl
