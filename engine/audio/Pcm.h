#pragma once
// Mono float samples (-1..1) to the interleaved bytes an SDL audio device takes: any sample
// format SDL names (8, 16 or 32 bits, signed or unsigned, integer or float, either byte
// order) and any channel count (the mono signal goes to every channel).
#include <cstdint>
#include <vector>

namespace engine {

std::vector<std::uint8_t> ToDevicePcm(const std::vector<float>& mono, std::uint16_t sdlFormat,
                                      int channels);

}  // namespace engine
