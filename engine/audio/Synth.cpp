#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kSixtyDb = 6.9078f;  // ln(1000): envelopes reach 1/1000 at their times

// Where voices add their samples: a one-off clip drops what falls past its end; a loop
// wraps it around to the start, so notes ringing over the seam sound in the next pass.
struct Mixdown {
    std::vector<float>& out;
    bool wrap;
    void Add(std::size_t index, float v) {
        if (wrap && index >= out.size()) index %= out.size();
        if (index < out.size()) out[index] += v;
    }
};

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float White() {  // xorshift32, uniform in -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    float Pink() {  // Paul Kellet's economy filter: -3 dB per octave
        const float w = White();
        b0_ = 0.99765f * b0_ + w * 0.0990460f;
        b1_ = 0.96300f * b1_ + w * 0.2965164f;
        b2_ = 0.57000f * b2_ + w * 1.0526913f;
        return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
    }
    float Brown() {  // integrated white noise: -6 dB per octave, rumbles
        brown_ = (brown_ + 0.02f * White()) / 1.02f;
        return brown_ * 3.5f;
    }

private:
    std::uint32_t state_;
    float b0_ = 0, b1_ = 0, b2_ = 0, brown_ = 0;
};

// Smooths the steps of saw and square waves so high notes do not alias.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// A state-variable filter (trapezoidal integration): stable under fast cutoff sweeps.
class Filter {
public:
    Filter(FilterType type, float q) : type_(type), k_(1 / q) {}
    void SetCutoff(float hz, float rate) {
        const float g = std::tan(std::numbers::pi_v<float> * std::min(hz, 0.45f * rate) / rate);
        a1_ = 1 / (1 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    float Process(float v0) {
        const float v3 = v0 - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (type_) {
            case FilterType::Lowpass:
                return v2;
            case FilterType::Highpass:
                return v0 - k_ * v1 - v2;
            case FilterType::Bandpass:
                return v1;
            case FilterType::None:
                break;
        }
        return v0;
    }

private:
    FilterType type_;
    float k_;
    float a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

float EnvelopeBeforeGate(const Envelope& e, float t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.hold) return 1;
    t -= e.hold;
    return e.sustain + (1 - e.sustain) * std::exp(-kSixtyDb * t / e.decay);
}

float EnvelopeAt(const Envelope& e, float gate, float t) {
    if (t < gate) return EnvelopeBeforeGate(e, t);
    return EnvelopeBeforeGate(e, gate) * std::exp(-kSixtyDb * (t - gate) / e.release);
}

// A soft clipper shaped like tanh (a Pade approximant, exact enough for saturation) at a
// fraction of its cost; flat at +-1 beyond |x| = 3.
float SoftClip(float x) {
    x = std::clamp(x, -3.0f, 3.0f);
    return x * (27 + x * x) / (27 + 9 * x * x);
}

// Exponential glide from `a` to `b` as u goes 0..1 (both positive).
float Glide(float a, float b, float u) { return a * std::pow(b / a, u); }

struct VoiceCall {
    float noteHz = 0;  // 0: the layer's own frequency sweep
    float gate = 0;    // s
    float start = 0;   // s into the clip
    float gain = 1;
    std::uint32_t seed = 1;
};

// One note of one layer (all its unison voices) added into `mix`. Pitch, cutoff, modulation
// depth and the envelope are control signals: computed once per block of kBlock samples (the
// envelope interpolated linearly inside it), which keeps long pieces quick to synthesise.
void RenderVoice(const LayerDesc& l, const VoiceCall& call, int rate, Mixdown& mix) {
    constexpr std::size_t kBlock = 16;  // 0.36 ms at 44.1 kHz
    const float fs = static_cast<float>(rate);
    const std::size_t first = static_cast<std::size_t>(std::lround(call.start * fs));
    const std::size_t count = static_cast<std::size_t>((call.gate + l.env.release) * fs) + 1;
    const float pitchSweep = l.sweep > 0 ? l.sweep : std::max(call.gate, 1e-3f);
    const float filterSweep = l.filter.sweep > 0 ? l.filter.sweep : std::max(call.gate, 1e-3f);
    const std::vector<float> unison = l.detune.empty() ? std::vector<float>{0} : l.detune;
    const float voiceGain = call.gain * l.gain / std::sqrt(static_cast<float>(unison.size()));
    const bool noisy = l.wave == Wave::Noise || l.wave == Wave::Pink || l.wave == Wave::Brown;
    const float driveNorm = l.drive > 0 ? 1 / SoftClip(1 + l.drive) : 1;

    for (std::size_t u = 0; u < unison.size(); ++u) {
        Noise noise(call.seed * 2654435761u + static_cast<std::uint32_t>(u) * 40503u + 7);
        Filter filter(l.filter.type, l.filter.q);
        const float detune = std::exp2(unison[u] / 1200);
        // Unison voices start at scattered phases so they beat instead of cancelling.
        float phase = u == 0 ? 0 : 0.5f * (noise.White() + 1);
        float fmPhase = 0;
        for (std::size_t b = 0; b < count; b += kBlock) {
            const std::size_t n = std::min(kBlock, count - b);
            const float t = static_cast<float>(b) / fs;
            const float e0 = EnvelopeAt(l.env, call.gate, t);
            const float e1 = EnvelopeAt(l.env, call.gate, static_cast<float>(b + n) / fs);
            if (t > call.gate && e0 < 1e-5f) break;  // the release has died away
            float dt = 0, fmIndex = 0;
            if (!noisy) {
                const float sweepU = std::min(t / pitchSweep, 1.0f);
                float hz =
                    call.noteHz > 0 ? call.noteHz * l.ratio : Glide(l.freqFrom, l.freqTo, sweepU);
                float semis = l.bendFrom + (l.bendTo - l.bendFrom) * sweepU;
                if (l.vibratoDepth > 0)
                    semis += l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * t);
                hz *= std::exp2(semis / 12) * detune;
                dt = std::min(hz / fs, 0.49f);
                fmIndex =
                    l.fmDecay > 0 ? l.fmIndex * std::exp(-kSixtyDb * t / l.fmDecay) : l.fmIndex;
            }
            if (l.filter.type != FilterType::None)
                filter.SetCutoff(Glide(l.filter.from, l.filter.to, std::min(t / filterSweep, 1.0f)),
                                 fs);
            for (std::size_t i = 0; i < n; ++i) {
                float v = 0;
                switch (l.wave) {
                    case Wave::Noise:
                        v = noise.White();
                        break;
                    case Wave::Pink:
                        v = noise.Pink();
                        break;
                    case Wave::Brown:
                        v = noise.Brown();
                        break;
                    case Wave::Sine: {
                        float pm = 0;
                        if (fmIndex > 0) {
                            pm = fmIndex * std::sin(kTwoPi * fmPhase);
                            fmPhase += dt * l.fmRatio;
                            fmPhase -= std::floor(fmPhase);
                        }
                        v = std::sin(kTwoPi * phase + pm);
                        break;
                    }
                    case Wave::Triangle:
                        v = 4 * std::abs(phase - 0.5f) - 1;
                        break;
                    case Wave::Square: {
                        v = phase < l.duty ? 1.0f : -1.0f;
                        v += PolyBlep(phase, dt);
                        const float shifted = phase + 1 - l.duty;
                        v -= PolyBlep(shifted - std::floor(shifted), dt);
                        v -= 2 * l.duty - 1;  // a pulse other than 50 % is off centre by this
                        break;
                    }
                    case Wave::Saw:
                        v = 2 * phase - 1 - PolyBlep(phase, dt);
                        break;
                }
                phase += dt;
                phase -= std::floor(phase);
                if (l.filter.type != FilterType::None) v = filter.Process(v);
                if (l.drive > 0) v = SoftClip(v * (1 + l.drive)) * driveNorm;
                const float env = e0 + (e1 - e0) * static_cast<float>(i) / static_cast<float>(n);
                mix.Add(first + b + i, v * env * voiceGain);
            }
        }
    }
}

std::uint32_t NameSeed(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

void RenderLayers(const ClipDesc& clip, int rate, Mixdown& mix) {
    std::uint32_t seed = NameSeed(clip.name);
    for (const LayerDesc& l : clip.layers) {
        if (l.notes.empty()) {
            RenderVoice(l, {0, l.Gate(), l.delay, 1, ++seed}, rate, mix);
            continue;
        }
        for (std::size_t k = 0; k < l.notes.size(); ++k)
            for (float hz : l.notes[k]) {
                const float chordGain = 1 / std::sqrt(static_cast<float>(l.notes[k].size()));
                RenderVoice(l, {hz, l.Gate(), l.delay + k * l.step, chordGain, ++seed}, rate, mix);
            }
    }
}

void RenderMusic(const ClipDesc& clip, const SoundDescriptions& bank, int rate, Mixdown& mix) {
    const MusicDesc& m = *clip.music;
    const float secondsPerBeat = 60 / m.bpm;
    std::uint32_t seed = NameSeed(clip.name);
    for (const TrackDesc& t : m.tracks) {
        std::vector<float> drum;
        if (!t.clip.empty()) drum = Synthesize(bank.clips.find(t.clip)->second, bank, rate);
        for (float offset = 0; offset < m.beats; offset += t.periodBeats) {
            for (const NoteEvent& e : t.events) {
                const float beat = offset + e.startBeat;
                if (beat >= m.beats) break;
                const float start = beat * secondsPerBeat;
                const float gain = t.gain * e.velocity;
                if (!drum.empty()) {
                    const std::size_t first = static_cast<std::size_t>(std::lround(start * rate));
                    for (std::size_t i = 0; i < drum.size(); ++i)
                        mix.Add(first + i, drum[i] * gain);
                    continue;
                }
                const float noteGate = e.beats * secondsPerBeat * t.legato;
                const float chordGain = 1 / std::sqrt(static_cast<float>(e.freqs.size()));
                for (const LayerDesc& l : m.instruments.at(t.instrument))
                    for (float hz : e.freqs)
                        RenderVoice(l,
                                    {hz, l.gate >= 0 ? l.gate : noteGate, start + l.delay,
                                     gain * chordGain, ++seed},
                                    rate, mix);
            }
        }
    }
}

// Runs a linear effect over the clip; for a loop, over two passes of it, keeping the second,
// so the effect's tail from the end of one pass carries into the start of the next.
template <class Effect>
void ApplyEffect(std::vector<float>& samples, bool loop, Effect effect) {
    if (!loop) {
        effect(samples);
        return;
    }
    std::vector<float> twice(samples);
    twice.insert(twice.end(), samples.begin(), samples.end());
    effect(twice);
    std::copy(twice.begin() + static_cast<std::ptrdiff_t>(samples.size()), twice.end(),
              samples.begin());
}

void Echo(std::vector<float>& s, const EchoDesc& e, int rate) {
    const std::size_t d = std::max<std::size_t>(1, static_cast<std::size_t>(e.delay * rate));
    std::vector<float> taps(s.size(), 0.0f);  // the echo signal alone
    for (std::size_t i = d; i < s.size(); ++i) taps[i] = s[i - d] + e.feedback * taps[i - d];
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += e.mix * taps[i];
}

// Freeverb's mono network: eight damped combs in parallel, then four allpasses in series.
void Reverb(std::vector<float>& s, const ReverbDesc& r, int rate) {
    static constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr std::array<int, 4> kAllpasses = {556, 441, 341, 225};
    const float scale = rate / 44100.0f;
    const float feedback = 0.7f + 0.28f * r.room;
    const float damp = 0.4f * r.damp;
    std::vector<float> wet(s.size(), 0.0f);
    for (int length : kCombs) {
        std::vector<float> line(std::max(1, static_cast<int>(length * scale)), 0.0f);
        float store = 0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float out = line[at];
            store = out * (1 - damp) + store * damp;
            line[at] = s[i] * 0.015f + store * feedback;
            if (++at == line.size()) at = 0;
            wet[i] += out;
        }
    }
    for (int length : kAllpasses) {
        std::vector<float> line(std::max(1, static_cast<int>(length * scale)), 0.0f);
        std::size_t at = 0;
        for (float& w : wet) {
            const float delayed = line[at];
            line[at] = w + delayed * 0.5f;
            w = delayed - w;
            if (++at == line.size()) at = 0;
        }
    }
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += 3 * r.mix * wet[i];
}

// A DC blocker (one pole, one zero at 0 Hz): removes the offset that asymmetric waves,
// saturation and brown noise leave, which would click wherever the clip starts or stops.
void BlockDc(std::vector<float>& s, int rate) {
    constexpr float kCornerHz = 15;
    const float r = 1 - kTwoPi * kCornerHz / static_cast<float>(rate);
    float x1 = 0, y1 = 0;
    for (float& v : s) {
        const float y = v - x1 + r * y1;
        x1 = v;
        y1 = y;
        v = y;
    }
}

// A loop repeats, so its mean is its offset exactly: take it away.
void RemoveMean(std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += v;
    const float mean = static_cast<float>(sum / static_cast<double>(s.size()));
    for (float& v : s) v -= mean;
}

// Turns a loop so that it starts where its wave crosses zero (at most 20 ms in), so the
// first play starts, and a stop ends, without a click. The end still joins the start, as a
// loop is the same sound from any sample on; the music only starts those milliseconds later.
void StartAtZeroCrossing(std::vector<float>& s, int rate) {
    const std::size_t n = s.size();
    const std::size_t search = std::min(n, static_cast<std::size_t>(0.02f * rate));
    std::size_t best = 0;
    float bestStep = std::max(std::abs(s[n - 1]), std::abs(s[0]));
    for (std::size_t k = 1; k < search; ++k) {
        const float step = std::max(std::abs(s[k - 1]), std::abs(s[k]));
        if ((s[k - 1] < 0) != (s[k] < 0) && step < bestStep) {
            best = k;
            bestStep = step;
        }
    }
    std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(best), s.end());
}

void Normalise(std::vector<float>& s, float peakLevel) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    if (peak < 1e-9f) return;
    const float k = peakLevel / peak;
    for (float& v : s) v *= k;
}

// A few milliseconds of fade at the ends of a one-off clip: a cut tail would click.
void FadeEnds(std::vector<float>& s, int rate) {
    const std::size_t n = std::min(s.size() / 2, static_cast<std::size_t>(0.004f * rate));
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        s[s.size() - 1 - i] *= k;
    }
}

}  // namespace

std::size_t SampleCount(const ClipDesc& clip, int rate) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(clip.Length() * rate)));
}

std::vector<float> Synthesize(const ClipDesc& clip, const SoundDescriptions& bank, int rate) {
    std::vector<float> samples(SampleCount(clip, rate), 0.0f);
    Mixdown mix{samples, clip.loop};
    if (clip.music)
        RenderMusic(clip, bank, rate, mix);
    else
        RenderLayers(clip, rate, mix);
    if (clip.echo) ApplyEffect(samples, clip.loop, [&](auto& s) { Echo(s, *clip.echo, rate); });
    if (clip.reverb)
        ApplyEffect(samples, clip.loop, [&](auto& s) { Reverb(s, *clip.reverb, rate); });
    ApplyEffect(samples, clip.loop, [&](auto& s) { BlockDc(s, rate); });
    if (clip.loop) {
        RemoveMean(samples);
        StartAtZeroCrossing(samples, rate);
    }
    Normalise(samples, clip.gain);
    if (!clip.loop) FadeEnds(samples, rate);
    return samples;
}

}  // namespace engine
