#pragma once
// The description of a synthesised clip, as written in assets/sounds.json. A clip is either a
// set of layers (an effect: each layer one oscillator or noise source with its own envelope,
// pitch sweep, filter sweep and saturation) or a piece of music (tracks of notes played by
// instruments, and drum patterns that trigger other clips, at a tempo). Effects and music can
// both end in an echo and a reverb. assets/sounds.md documents every key.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw, Noise, Pink, Brown };

// Gain over time: a linear attack, a hold at full level, an exponential decay toward the
// sustain level (reaching 1/1000 of the way at `decay`), then, once the gate closes, an
// exponential release that reaches 1/1000 at `release`.
struct Envelope {
    float attack = 0.002f;  // s
    float hold = 0;         // s
    float decay = 0.2f;     // s
    float sustain = 0;      // 0..1
    float release = 0.05f;  // s
};

enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct FilterDesc {
    FilterType type = FilterType::None;
    float from = 1000, to = 1000;  // cutoff, Hz; swept exponentially from -> to
    float sweep = 0;               // s of the sweep; 0: over the note's gate
    float q = 0.707f;              // resonance
};

struct LayerDesc {
    Wave wave = Wave::Sine;
    float freqFrom = 440, freqTo = 440;  // Hz, for a layer that plays no notes
    float bendFrom = 0, bendTo = 0;      // semitones added to the pitch, swept
    float sweep = 0;                     // s of the pitch sweep; 0: over the gate
    float ratio = 1;                     // in an instrument: frequency = note x ratio
    // Notes of an arpeggio (each entry one chord, Hz), `step` seconds apart from `delay`.
    std::vector<std::vector<float>> notes;
    float step = 0.1f;  // s
    float delay = 0;    // s after the clip starts
    float gate = -1;    // s the note is held; < 0: attack + hold + decay
    Envelope env;
    FilterDesc filter;
    float drive = 0;  // tanh saturation; 0: clean
    float gain = 1;
    float duty = 0.5f;                            // pulse width of a square
    float fmRatio = 0, fmIndex = 0, fmDecay = 0;  // sine carrier phase-modulated by a sine
    float vibratoRate = 0, vibratoDepth = 0;      // Hz, semitones
    std::vector<float> detune;                    // cents of unison voices; empty: one voice

    float Gate() const;
    float End() const;  // s after the clip starts when the layer is silent
};

struct EchoDesc {
    float delay = 0.12f;    // s
    float feedback = 0.3f;  // 0..0.95
    float mix = 0.25f;
};

struct ReverbDesc {
    float room = 0.5f;  // 0..1, the tail's length
    float damp = 0.4f;  // 0..1, how fast highs die
    float mix = 0.2f;
};

// One event of a track: a note (or chord) or a drum hit, in beats.
struct NoteEvent {
    float startBeat = 0;
    float beats = 0;           // length
    std::vector<float> freqs;  // Hz; empty for a drum hit
    float velocity = 1;
};

struct TrackDesc {
    std::string instrument;  // plays notes
    std::string clip;        // or: a drum pattern triggering this clip
    std::vector<NoteEvent> events;
    float periodBeats = 0;  // the sequence repeats every this many beats
    float gain = 1;
    float legato = 0.9f;  // fraction of a note's length that the gate stays open
};

struct MusicDesc {
    float bpm = 120;
    float beats = 16;  // the piece's length
    std::map<std::string, std::vector<LayerDesc>> instruments;
    std::vector<TrackDesc> tracks;
};

struct ClipDesc {
    std::string name;
    std::string about;  // what the clip is for
    float gain = 0.8f;  // peak level after normalising
    float length = -1;  // s; < 0: from the layers (and effect tails)
    bool loop = false;  // a loop's tails wrap around to its start, so it repeats seamlessly
    std::vector<LayerDesc> layers;
    std::optional<MusicDesc> music;
    std::optional<EchoDesc> echo;
    std::optional<ReverbDesc> reverb;

    float Length() const;  // s
};

struct SoundDescriptions {
    std::map<std::string, ClipDesc, std::less<>> clips;
    std::vector<std::string> errors;  // "clip gun_rifle: layers[1].env: unknown key \"sustian\""
};

// Reads the whole file. Clips with errors are left out and each error is listed; a drum
// pattern naming a clip that does not exist (or is music) is an error of its track.
SoundDescriptions ParseSoundDescriptions(const nlohmann::json& file);

// "A4" = 440 Hz; "C#3", "Eb5"; nullopt if not a note name.
std::optional<float> NoteFrequency(std::string_view name);

}  // namespace engine
