/*
 * Clamps, scales and rounds mono float samples into integer or float output; no state is shared,
 * and the 8-bit to 32-bit integer paths follow the same arithmetic as the 16-bit helpers.
 */
#include "engine/audio/Pcm.h"

#include <SDL_audio.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

std::vector<std::uint8_t> ToDevicePcm(const std::vector<float>& mono, std::uint16_t sdlFormat,
                                      int channels) {
    const int bytes = SDL_AUDIO_BITSIZE(sdlFormat) / 8;
    const bool isFloat = SDL_AUDIO_ISFLOAT(sdlFormat);
    const bool isSigned = SDL_AUDIO_ISSIGNED(sdlFormat);
    const bool bigEndian = SDL_AUDIO_ISBIGENDIAN(sdlFormat);
    // A count below one is taken as mono, so the buffer size never comes from a negative product.
    channels = std::max(channels, 1);
    std::vector<std::uint8_t> out(mono.size() * channels * bytes);
    std::uint8_t* at = out.data();
    for (float sample : mono) {
        const float v = std::clamp(sample, -1.0f, 1.0f);
        std::uint32_t word;  // the sample's bits, low byte first after the shift below
        if (isFloat) {
            std::memcpy(&word, &v, sizeof word);
        } else {
            const double full = std::ldexp(1.0, 8 * bytes - 1);  // 128, 32768, 2^31
            // Double is needed because float cannot hold 2^31 - 1. In 16 bits, 1.0 scales to 32768
            // and is capped at 32767, while -1.0 reaches -32768.
            const double scaled = std::clamp(std::round(v * full), -full, full - 1);
            // Unsigned formats centre silence at half range: in 8 bits, 0.0 becomes 128, -1.0
            // becomes 0 and 1.0 becomes 127 + 128 = 255.
            const std::int64_t value = static_cast<std::int64_t>(scaled) +
                                       (isSigned ? 0 : static_cast<std::int64_t>(full));
            word = static_cast<std::uint32_t>(value);
        }
        // Shifts make the byte order independent of the host's: 0x1234 goes out as 34 12, or 12 34
        // when big-endian.
        for (int c = 0; c < channels; ++c)
            for (int b = 0; b < bytes; ++b)
                *at++ = static_cast<std::uint8_t>(word >> (8 * (bigEndian ? bytes - 1 - b : b)));
    }
    return out;
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& mono) {
    std::vector<std::int16_t> out(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(
            std::round(std::clamp(mono[i], -1.0f, 1.0f) * 32768.0f), -32768.0f, 32767.0f));
    return out;
}

std::vector<float> FromPcm16(const std::vector<std::int16_t>& mono) {
    std::vector<float> out(mono.size());
    // Dividing by a power of two is exact, so ToPcm16 recovers the same integer.
    for (std::size_t i = 0; i < mono.size(); ++i) out[i] = static_cast<float>(mono[i]) / 32768.0f;
    return out;
}

}  // namespace engine
