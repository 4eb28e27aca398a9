#pragma once

#include <string>

#include "sound/synthesizer.h"

namespace sound {

// The samples as a WAV file's bytes: 16-bit PCM, two channels, SampleRate.
// Samples beyond ±1 are held there. Throws std::length_error for more
// samples than a WAV file can hold (4 GiB).
std::string WavFile(const Synthesizer::Samples& samples);

}  // namespace sound
