// The clip descriptions and their synthesis: every clip of the game's bank comes out as real
// sound of its stated length, and faulty descriptions are refused with a reason.
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SoundBank.h"

namespace {

using engine::SoundBank;

struct Levels {
    float peak = 0;
    float rms = 0;
    bool finite = true;
};

Levels Measure(const std::vector<float>& s) {
    Levels l;
    double sum = 0;
    for (float v : s) {
        l.finite = l.finite && std::isfinite(v);
        l.peak = std::max(l.peak, std::abs(v));
        sum += double(v) * v;
    }
    l.rms = s.empty() ? 0 : static_cast<float>(std::sqrt(sum / s.size()));
    return l;
}

// Every clip of the game at the usual rate: its length, its level, and for a loop the seam.
// (Music takes most of the time; effects are also checked at a second rate, for rounding.)
TEST(Synth, every_clip_of_the_bank_is_real_sound_of_its_length) {
    const auto bank = SoundBank::ForContent();
    EXPECT_TRUE(bank->errors().empty()) << bank->errors().front();
    ASSERT_GE(bank->Names().size(), 40u);
    int loops = 0;
    for (const std::string& name : bank->Names()) {
        const engine::ClipDesc& clip = *bank->Find(name);
        EXPECT_FALSE(clip.about.empty()) << name << " says what it is for";
        for (int rate : {44100, 22050}) {
            if (rate != 44100 && clip.music) continue;
            const std::vector<float> s = bank->Synthesize(name, rate);
            EXPECT_EQ(s.size(), static_cast<std::size_t>(std::lround(clip.Length() * rate)))
                << name;
            const Levels l = Measure(s);
            EXPECT_TRUE(l.finite) << name;
            EXPECT_NEAR(l.peak, clip.gain, 1e-3f) << name;  // normalised, never clipped
            EXPECT_GT(l.rms, 0.01f) << name << " is nearly silent";
            if (!clip.loop || rate != 44100) continue;
            // A loop's end joins its start without a click: no bigger step than inside it.
            ++loops;
            float biggestStep = 0;
            for (std::size_t i = 1; i < s.size(); ++i)
                biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), biggestStep) << name;
        }
    }
    EXPECT_GE(loops, 4);  // menu, battle and boss music, and the footsteps
}

// The energy a phone's speaker loses: its high-pass at `hz` (second order, Butterworth).
float LossThroughHighpassDb(const std::vector<float>& s, int rate, float hz) {
    const double w = 2 * 3.141592653589793 * hz / rate, cw = std::cos(w);
    const double alpha = std::sin(w) / (2 * 0.7071067811865476);
    const double b0 = (1 + cw) / 2, b1 = -(1 + cw), a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, all = 0, kept = 0;
    for (float v : s) {
        const double y = (b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1, x1 = v, y2 = y1, y1 = y;
        all += double(v) * v;
        kept += y * y;
    }
    return static_cast<float>(10 * std::log10(all / kept));
}

// No clip carries an offset (it would click wherever it starts or is cut), and a loop starts
// and ends at rest, so restarting the menu music makes no click.
TEST(Synth, clips_carry_no_offset_and_loops_start_and_end_at_rest) {
    const auto bank = SoundBank::ForContent();
    for (const std::string& name : bank->Names()) {
        const engine::ClipDesc& clip = *bank->Find(name);
        const std::vector<float> s = bank->Synthesize(name, 44100);
        double sum = 0;
        for (float v : s) sum += v;
        EXPECT_LT(std::abs(sum / s.size()), 0.004) << name;
        if (!clip.loop) continue;
        EXPECT_LT(std::abs(s.front()), 0.01f) << name;
        EXPECT_LT(std::abs(s.back()), 0.01f) << name;
    }
}

// A phone's speaker cuts below about 300 Hz: the booms keep their body above it.
TEST(Synth, the_launchers_and_explosions_keep_their_body_through_a_phone_speaker) {
    const auto bank = SoundBank::ForContent();
    for (const char* name : {"gun_launcher", "gun_rocket", "explosion"})
        EXPECT_LT(LossThroughHighpassDb(bank->Synthesize(name, 44100), 44100, 300), 6.0f) << name;
}

// The fast shotguns fire again after 0.46 s (auto) and 0.5 s (sawed-off): their clip has
// died away by then, where the pump shotgun's clip racks the pump.
TEST(Synth, the_fast_shotguns_clip_has_no_pump_rack) {
    const auto bank = SoundBank::ForContent();
    const int rate = 44100;
    const auto tail = [&](const char* name) {
        const std::vector<float> s = bank->Synthesize(name, rate);
        const std::size_t from = static_cast<std::size_t>(0.44 * rate);
        return from < s.size() ? Measure({s.begin() + from, s.end()}).peak : 0.0f;
    };
    EXPECT_LT(tail("gun_shotgun_fast"), 0.01f);
    EXPECT_GT(tail("gun_shotgun"), 0.05f);  // the rack
}

TEST(Synth, a_sine_layer_sounds_at_its_pitch_for_its_delay_gate_and_release) {
    const SoundBank bank = SoundBank::FromText(R"({"clips": {"a4": {"about": "test", "layers": [
        {"wave": "sine", "freq": "A4", "delay": 0.1, "gate": 0.5,
         "env": {"a": 0.01, "d": 1, "s": 1, "r": 0.2}}]}}})");
    ASSERT_TRUE(bank.errors().empty()) << bank.errors().front();
    EXPECT_FLOAT_EQ(bank.Length("a4"), 0.8f);
    const int rate = 48000;
    const std::vector<float> s = bank.Synthesize("a4", rate);
    ASSERT_EQ(s.size(), 38400u);
    EXPECT_EQ(Measure({s.begin(), s.begin() + rate / 10 - 2}).peak, 0.0f);  // the delay
    int crossings = 0;  // upward zero crossings over the held half second
    for (int i = rate * 2 / 10; i < rate * 6 / 10; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    EXPECT_NEAR(crossings, 176, 1);        // 440 Hz x 0.4 s
    EXPECT_LT(std::abs(s.back()), 0.01f);  // released
}

TEST(Synth, a_loop_carries_what_rings_past_its_end_into_its_start) {
    const SoundBank bank = SoundBank::FromText(R"({"clips": {
        "loop": {"loop": true, "length": 1, "reverb": {"room": 0.5, "mix": 0.5},
                 "layers": [{"wave": "saw", "freq": 220, "delay": 0.9, "gate": 0.3,
                             "env": {"a": 0.01, "d": 1, "s": 1, "r": 0.05}}]},
        "once": {"length": 1, "reverb": {"room": 0.5, "mix": 0.5},
                 "layers": [{"wave": "saw", "freq": 220, "delay": 0.9, "gate": 0.3,
                             "env": {"a": 0.01, "d": 1, "s": 1, "r": 0.05}}]}}})");
    ASSERT_TRUE(bank.errors().empty()) << bank.errors().front();
    const std::vector<float> loop = bank.Synthesize("loop", 10000);
    const std::vector<float> once = bank.Synthesize("once", 10000);
    // The note's last 0.2 s and the reverb's tail sound at the start of the loop...
    EXPECT_GT(Measure({loop.begin(), loop.begin() + 1500}).rms, 0.1f);
    EXPECT_GT(Measure({loop.begin() + 2500, loop.begin() + 4000}).rms, 1e-4f);
    // ...and are cut from a clip that plays once.
    EXPECT_EQ(Measure({once.begin(), once.begin() + 8900}).peak, 0.0f);
}

TEST(Synth, the_same_description_always_gives_the_same_samples) {
    const auto bank = SoundBank::ForContent();
    EXPECT_EQ(bank->Synthesize("explosion", 22050), bank->Synthesize("explosion", 22050));
    EXPECT_TRUE(bank->Synthesize("no_such_clip", 22050).empty());
}

TEST(Synth, faulty_descriptions_are_refused_with_the_reason) {
    struct Case {
        const char* clip;
        const char* error;
    };
    const Case cases[] = {
        {R"({"layers": [{"wave": "sine", "freq": 440, "sustian": 1}]})", "unknown key \"sustian\""},
        {R"({"layers": [{"wave": "organ"}]})", "layers[0].wave: expected sine"},
        {R"({"layers": [{"wave": "sine", "freq": "H4"}]})", "freq: expected a value"},
        {R"({"layers": [{"wave": "sine", "env": {"d": 0}}]})", "env.d: out of range"},
        {R"({"layers": []})", "expected a non-empty array of layers"},
        {R"({"layers": [{"wave": "noise"}], "music": {}})", "give either \"layers\" or \"music\""},
        {R"({"music": {"tracks": [{"instrument": "piano", "notes": "C4"}]}})",
         "no instrument \"piano\""},
        {R"({"music": {"instruments": {"p": [{"wave": "saw"}]},
                       "tracks": [{"instrument": "p", "notes": "C4 Q9"}]}})",
         "bad note \"Q9\""},
        {R"({"music": {"tracks": [{"clip": "missing", "pattern": "x..."}]}})",
         "drum clip \"missing\" is not an effect clip"},
        {R"({"music": {"tracks": [{"clip": "ok", "pattern": "x.o."}]}})", "bad step 'o'"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"clips": {"ok": {"layers": [{"wave": "noise"}]},
                                                           "bad": )") +
                                 c.clip + "}}";
        const SoundBank bank = SoundBank::FromText(text);
        EXPECT_TRUE(bank.Has("ok")) << c.clip;
        EXPECT_FALSE(bank.Has("bad")) << c.clip;
        ASSERT_FALSE(bank.errors().empty()) << c.clip;
        EXPECT_NE(bank.errors()[0].find(c.error), std::string::npos) << bank.errors()[0];
        EXPECT_EQ(bank.errors()[0].rfind("clip bad", 0), 0u) << bank.errors()[0];
    }
    EXPECT_FALSE(SoundBank::FromText("{ not json").errors().empty());
}

TEST(Synth, note_names_give_equal_temperament_frequencies) {
    const std::pair<const char*, float> notes[] = {
        {"A4", 440.0f},    {"A3", 220.0f},   {"C4", 261.626f}, {"C#4", 277.183f},
        {"Db4", 277.183f}, {"B-1", 15.434f}, {"G9", 12543.85f}};
    for (auto [name, hz] : notes) EXPECT_NEAR(*engine::NoteFrequency(name), hz, hz * 1e-4f) << name;
    for (const char* bad : {"", "A", "H4", "A#", "A10", "a4", "A4x"})
        EXPECT_FALSE(engine::NoteFrequency(bad)) << bad;
}

}  // namespace
