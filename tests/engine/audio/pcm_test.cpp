// Float samples to the bytes of each device format SDL may hand us.
#include "engine/audio/Pcm.h"

#include <SDL_audio.h>
#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Pcm, converts_to_every_sample_format_and_fills_every_channel) {
    const std::vector<float> mono = {-1.0f, 0.5f, 2.0f};  // 2.0 clips to full scale
    struct Case {
        const char* name;
        SDL_AudioFormat format;
        int channels;
        // Raw bytes in memory order, not sample values, so each row also fixes the byte order: 0.5
        // is 00 40 in S16LSB and 40 00 in S16MSB.
        Bytes expected;
    };
    // An unsigned format is the signed one moved up by half its range: 0.5 is 0x40 in S8 and 0x40
    // + 0x80 = 0xC0 in U8. Float output is clipped too, so 2.0 leaves as 1.0, 0x3F800000.
    const Case cases[] = {
        {"S16LSB stereo",
         AUDIO_S16LSB,
         2,
         {0x00, 0x80, 0x00, 0x80, 0x00, 0x40, 0x00, 0x40, 0xFF, 0x7F, 0xFF, 0x7F}},
        {"S16MSB mono", AUDIO_S16MSB, 1, {0x80, 0x00, 0x40, 0x00, 0x7F, 0xFF}},
        {"U8 mono", AUDIO_U8, 1, {0x00, 0xC0, 0xFF}},
        {"S8 mono", AUDIO_S8, 1, {0x80, 0x40, 0x7F}},
        {"U16LSB mono", AUDIO_U16LSB, 1, {0x00, 0x00, 0x00, 0xC0, 0xFF, 0xFF}},
        {"S32LSB mono",
         AUDIO_S32LSB,
         1,
         {0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x40, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"F32LSB mono",
         AUDIO_F32LSB,
         1,
         {0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x3F}},
        {"F32MSB mono",
         AUDIO_F32MSB,
         1,
         {0xBF, 0x80, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ToDevicePcm(mono, c.format, c.channels), c.expected) << c.name;
}

TEST(Pcm, six_channels_carry_the_same_signal) {
    const Bytes b = engine::ToDevicePcm({0.25f}, AUDIO_S16LSB, 6);
    // One frame of six 16-bit samples is 12 bytes. The assert ends the test here, before the loop
    // could index past a shorter result.
    ASSERT_EQ(b.size(), 12u);
    for (int c = 0; c < 6; ++c) {
        // 0.25 x 32768 = 8192 = 0x2000, low byte first.
        EXPECT_EQ(b[2 * c], 0x00);
        EXPECT_EQ(b[2 * c + 1], 0x20);
    }
}

}  // namespace
