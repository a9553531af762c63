#pragma once
// Mono float samples (-1..1) to the interleaved bytes an SDL audio device takes: any sample
// format SDL names (8, 16 or 32 bits, signed or unsigned, integer or float, either byte
// order) and any channel count (the mono signal goes to every channel).
#include <cstdint>
#include <vector>

namespace engine {

std::vector<std::uint8_t> ToDevicePcm(const std::vector<float>& mono, std::uint16_t sdlFormat,
                                      int channels);

// Mono float samples to signed 16-bit ones and back, rounded as a 16-bit device takes them
// (ToDevicePcm of FromPcm16 of ToPcm16 of a signal gives a 16-bit device the same bytes as
// ToDevicePcm of the signal itself).
std::vector<std::int16_t> ToPcm16(const std::vector<float>& mono);
std::vector<float> FromPcm16(const std::vector<std::int16_t>& mono);

}  // namespace engine
