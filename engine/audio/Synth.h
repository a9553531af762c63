#pragma once
// Turns a clip description into sound: mono samples in -1..1 at a given rate, exactly
// round(Length() x rate) long (at least one sample), peak-normalised to the clip's gain.
// The same description and rate always give the same samples (noise is seeded by the name).
#include <vector>

#include "engine/audio/SoundDescription.h"

namespace engine {

// `bank` supplies the clips that drum patterns trigger.
std::vector<float> Synthesize(const ClipDesc& clip, const SoundDescriptions& bank, int rate);

std::size_t SampleCount(const ClipDesc& clip, int rate);

}  // namespace engine
