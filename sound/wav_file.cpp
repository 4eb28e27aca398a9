/*
 * Turns stereo float samples into a WAV file's bytes in memory. The 44-byte header is appended
 * field by field, low byte first; then the string grows once to its full size and the 16-bit
 * values are written straight into it.
 */
#include "sound/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace sound {
namespace {

constexpr uint32_t Channels = 2;
constexpr uint32_t BytesPerSample = 2;

void Put(std::string& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += char((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string WavFile(const Synthesizer::Samples& samples) {
  const uint64_t dataBytes = uint64_t(samples.size()) * BytesPerSample;
  // The RIFF size field has 32 bits and counts the 36 header bytes after it as well as the data.
  if (dataBytes > UINT32_MAX - 36) throw std::length_error("the sound is too long for a WAV file");
  std::string bytes;
  bytes.reserve(44 + size_t(dataBytes));
  bytes += "RIFF";
  Put(bytes, uint32_t(36 + dataBytes), 4);
  bytes += "WAVEfmt ";
  Put(bytes, 16, 4);  // the format chunk's size
  Put(bytes, 1, 2);   // PCM
  Put(bytes, Channels, 2);
  Put(bytes, SampleRate, 4);
  Put(bytes, SampleRate * Channels * BytesPerSample, 4);
  Put(bytes, Channels * BytesPerSample, 2);
  Put(bytes, 8 * BytesPerSample, 2);
  bytes += "data";
  Put(bytes, uint32_t(dataBytes), 4);
  bytes.resize(44 + size_t(dataBytes));
  char* at = bytes.data() + 44;
  for (const float sample : samples) {
    // Full scale is symmetric: 1 becomes 32767 and −1 becomes −32767, so −32768 does not occur.
    const auto value = uint16_t(int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
    *at++ = char(value & 0xFF);
    *at++ = char(value >> 8);
  }
  return bytes;
}

}  // namespace sound
