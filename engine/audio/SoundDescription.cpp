/*
 * Turns the parsed JSON of the sound file into clip descriptions, and derives how long layers and
 * clips last. ParseSoundDescriptions hands each entry to ReadClip, which descends into layers or
 * music; the readers share one error list that is passed down by reference. Reading carries on
 * with a fallback after a bad value, so one pass can report several mistakes, and failure counts
 * and `ok` flags passed back up decide what is dropped. Drum references are checked in a second
 * pass, because a pattern may name a clip that is read later.
 */
#include "engine/audio/SoundDescription.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>

namespace engine {
namespace {

using Json = nlohmann::json;

// Reads one JSON object, collecting errors with where they happened; unknown keys are errors
// (a misspelt key would otherwise be silently ignored).
class ObjectReader {
public:
    // Keeps references to `v` and `errors`, so both must outlive the reader. `keys` is needed only
    // during construction. A value that is not an object counts as one failure, and the reader can
    // still be used afterwards.
    ObjectReader(const Json& v, std::string where, std::vector<std::string>& errors,
                 std::initializer_list<const char*> keys)
        : v_(v), where_(std::move(where)), errors_(errors) {
        if (!v.is_object()) {
            Error("expected an object");
            return;
        }
        for (const auto& item : v.items()) {
            const std::string& key = item.key();  // a lambda may not capture a binding (clang)
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
                Error("unknown key \"" + key + "\"");
        }
    }

    // False for anything but an object, so the typed readers below simply return their fallbacks
    // after the constructor has reported a wrong type. Call it before At, which throws on a
    // missing key.
    bool Has(const char* key) const { return v_.is_object() && v_.contains(key); }
    const Json& At(const char* key) const { return v_.at(key); }
    std::string Where(const std::string& key) const { return where_ + "." + key; }
    bool Ok() const { return failures_ == 0; }

    // Builds "where.key: what", or "where: what" when no key is given, for example "clip
    // gun.layers[1].gain: expected a number". It also counts the failure, which is what makes Ok()
    // false.
    void Error(const std::string& what, const std::string& key = {}) {
        errors_.push_back(key.empty() ? where_ + ": " + what : where_ + "." + key + ": " + what);
        ++failures_;
    }
    void Fail() { ++failures_; }

    // The fallback is not checked against the range. Callers use this to mark "not given" with a
    // value the file cannot contain, such as a gate of -1 where the range starts at 0.
    float Number(const char* key, float fallback, float lo, float hi) {
        if (!Has(key)) return fallback;
        const Json& n = At(key);
        if (!n.is_number()) return Error("expected a number", key), fallback;
        const float x = n.get<float>();
        // Written as a negated test so that a NaN, for which both comparisons are false, is
        // rejected too.
        if (!(x >= lo && x <= hi)) {
            std::ostringstream s;
            s << "out of range [" << lo << ", " << hi << "]";
            return Error(s.str(), key), fallback;
        }
        return x;
    }
    std::string String(const char* key) {
        if (!Has(key)) return {};
        if (!At(key).is_string()) return Error("expected a string", key), std::string();
        return At(key).get<std::string>();
    }
    bool Bool(const char* key, bool fallback) {
        if (!Has(key)) return fallback;
        if (!At(key).is_boolean()) return Error("expected true or false", key), fallback;
        return At(key).get<bool>();
    }
    // A number, or [from, to]; `parse` turns one element into a value.
    template <class Parse>
    bool Range(const char* key, float& from, float& to, Parse parse) {
        // False means either a missing key or a bad value; only the second adds an error. `from`
        // and `to` are written only on success, so otherwise they keep the caller's defaults.
        if (!Has(key)) return false;
        const Json& r = At(key);
        if (r.is_array() && r.size() == 2) {
            std::optional<float> a = parse(r[0]), b = parse(r[1]);
            if (!a || !b) return Error("bad value in [from, to]", key), false;
            from = *a, to = *b;
            return true;
        }
        // An array of any other size also lands here, and both parsers used in this file reject
        // arrays. A single value sets both ends, which makes a sweep that stays constant.
        std::optional<float> a = parse(r);
        if (!a) return Error("expected a value or [from, to]", key), false;
        from = to = *a;
        return true;
    }

private:
    const Json& v_;
    std::string where_;
    std::vector<std::string>& errors_;
    // Counts this object's own errors only. A nested object has its own reader, so its result has
    // to be merged into the caller's `ok` separately.
    int failures_ = 0;
};

constexpr float kMaxSeconds = 120;
constexpr float kMaxHz = 20000;

std::optional<float> HzOrNote(const Json& v) {
    if (v.is_number()) {
        const float hz = v.get<float>();
        if (hz > 0 && hz <= kMaxHz) return hz;
        return std::nullopt;
    }
    // Names need no upper limit here: the highest one NoteFrequency accepts, "B#9", is about 16744
    // Hz, which is below kMaxHz.
    if (v.is_string()) return NoteFrequency(v.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<float> Semitones(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    const float s = v.get<float>();
    if (std::abs(s) > 96) return std::nullopt;
    return s;
}

// "A3+C4+E4" -> three frequencies.
std::optional<std::vector<float>> Chord(std::string_view token) {
    // Cuts one name off the front per turn; without a '+', `substr` takes the whole rest.
    // "A3+C4+E4" gives about 220, 261.6 and 329.6 Hz. One bad name rejects the whole chord.
    std::vector<float> freqs;
    while (!token.empty()) {
        const std::size_t plus = token.find('+');
        std::optional<float> f = NoteFrequency(token.substr(0, plus));
        if (!f) return std::nullopt;
        freqs.push_back(*f);
        if (plus == std::string_view::npos) break;
        token.remove_prefix(plus + 1);
    }
    if (freqs.empty()) return std::nullopt;
    return freqs;
}

std::optional<Wave> WaveNamed(const std::string& s) {
    static const std::pair<const char*, Wave> kWaves[] = {
        {"sine", Wave::Sine},  {"triangle", Wave::Triangle}, {"square", Wave::Square},
        {"saw", Wave::Saw},    {"noise", Wave::Noise},       {"pink", Wave::Pink},
        {"brown", Wave::Brown}};
    for (const auto& [name, wave] : kWaves)
        if (s == name) return wave;
    return std::nullopt;
}

// `ok` is only ever lowered, never set back to true, so a caller can pass the same flag through
// several nested reads. Omitted keys keep the defaults of Envelope.
Envelope ReadEnvelope(const Json& v, const std::string& where, std::vector<std::string>& errors,
                      bool& ok) {
    ObjectReader r(v, where, errors, {"a", "h", "d", "s", "r"});
    Envelope e;
    e.attack = r.Number("a", e.attack, 0, kMaxSeconds);
    e.hold = r.Number("h", e.hold, 0, kMaxSeconds);
    // Decay and release must stay above zero because the synthesizer divides by them. Attack may
    // be 0, since its division is reached only while t < attack.
    e.decay = r.Number("d", e.decay, 0.001f, kMaxSeconds);
    e.sustain = r.Number("s", e.sustain, 0, 1);
    e.release = r.Number("r", e.release, 0.001f, kMaxSeconds);
    ok = ok && r.Ok();
    return e;
}

FilterDesc ReadFilter(const Json& v, const std::string& where, std::vector<std::string>& errors,
                      bool& ok) {
    ObjectReader r(v, where, errors, {"type", "cutoff", "sweep", "q"});
    FilterDesc f;
    const std::string type = r.String("type");
    if (type == "lowpass")
        f.type = FilterType::Lowpass;
    else if (type == "highpass")
        f.type = FilterType::Highpass;
    else if (type == "bandpass")
        f.type = FilterType::Bandpass;
    else
        r.Error("expected lowpass, highpass or bandpass", "type");
    // Range returns false for a bad cutoff as well, having already reported it, so Has is asked
    // again to report "missing" only when the key is absent.
    if (!r.Range("cutoff", f.from, f.to, HzOrNote) && !r.Has("cutoff"))
        r.Error("missing", "cutoff");
    f.sweep = r.Number("sweep", 0, 0, kMaxSeconds);
    // The lower bound keeps q away from zero; the synthesizer's filter uses 1 / q.
    f.q = r.Number("q", f.q, 0.1f, 30);
    ok = ok && r.Ok();
    return f;
}

// `inInstrument`: the layer's pitch comes from the notes a track plays.
std::optional<LayerDesc> ReadLayer(const Json& v, const std::string& where,
                                   std::vector<std::string>& errors, bool inInstrument) {
    ObjectReader r(v, where, errors,
                   {"wave", "freq", "bend", "sweep", "ratio", "notes", "step", "delay", "gate",
                    "env", "filter", "drive", "gain", "duty", "fm", "vibrato", "detune"});
    // `ok` gathers the results of nested objects, while `r` counts the errors of the layer's own
    // keys. Both are tested at the end.
    LayerDesc l;
    bool ok = true;
    // "wave" is required: a missing key reads as an empty string, which matches no wave name.
    if (std::optional<Wave> w = WaveNamed(r.String("wave")))
        l.wave = *w;
    else
        r.Error("expected sine, triangle, square, saw, noise, pink or brown", "wave");
    if (inInstrument && r.Has("freq"))
        r.Error("an instrument's pitch comes from its notes", "freq");
    if (inInstrument && r.Has("notes"))
        r.Error("an instrument's notes come from its track", "notes");
    // The results can be ignored: a missing key leaves the defaults in place, and a bad value is
    // already counted in `r`.
    r.Range("freq", l.freqFrom, l.freqTo, HzOrNote);
    r.Range("bend", l.bendFrom, l.bendTo, Semitones);
    l.sweep = r.Number("sweep", 0, 0, kMaxSeconds);
    l.ratio = r.Number("ratio", 1, 0.01f, 64);
    if (r.Has("notes")) {
        const Json& n = r.At("notes");
        if (!n.is_array() || n.empty())
            r.Error("expected an array of notes", "notes");
        else
            for (const Json& token : n) {
                std::optional<std::vector<float>> chord =
                    token.is_string() ? Chord(token.get_ref<const std::string&>()) : std::nullopt;
                // Stops at the first bad note, so a broken list gives one error rather than one
                // for each entry.
                if (!chord) {
                    r.Error("bad note " + token.dump(), "notes");
                    break;
                }
                l.notes.push_back(std::move(*chord));
            }
    }
    l.step = r.Number("step", l.step, 0.001f, kMaxSeconds);
    l.delay = r.Number("delay", 0, 0, kMaxSeconds);
    // -1 lies outside the accepted range on purpose: it tells Gate() to derive the time from the
    // envelope, whereas an explicit 0 is a real gate of no length.
    l.gate = r.Number("gate", -1, 0, kMaxSeconds);
    if (r.Has("env")) l.env = ReadEnvelope(r.At("env"), r.Where("env"), errors, ok);
    if (r.Has("filter")) l.filter = ReadFilter(r.At("filter"), r.Where("filter"), errors, ok);
    l.drive = r.Number("drive", 0, 0, 50);
    l.gain = r.Number("gain", 1, 0, 10);
    l.duty = r.Number("duty", 0.5f, 0.01f, 0.99f);
    // The presence of the object switches modulation on: an empty "fm" gives ratio 1 and index 1,
    // while without it the index stays 0 and the synthesizer skips the modulator. "vibrato" works
    // the same way through its depth.
    if (r.Has("fm")) {
        ObjectReader fm(r.At("fm"), r.Where("fm"), errors, {"ratio", "index", "decay"});
        l.fmRatio = fm.Number("ratio", 1, 0.01f, 64);
        l.fmIndex = fm.Number("index", 1, 0, 100);
        l.fmDecay = fm.Number("decay", 0, 0, kMaxSeconds);
        ok = ok && fm.Ok();
    }
    if (r.Has("vibrato")) {
        ObjectReader vib(r.At("vibrato"), r.Where("vibrato"), errors, {"rate", "depth"});
        l.vibratoRate = vib.Number("rate", 5, 0, 100);
        l.vibratoDepth = vib.Number("depth", 0.2f, 0, 24);
        ok = ok && vib.Ok();
    }
    if (r.Has("detune")) {
        const Json& d = r.At("detune");
        // The list names all the unison voices, so [-7, 7] means two voices and none at the exact
        // pitch. Each entry is rendered as a full voice, and 1200 cents is one octave.
        if (!d.is_array() || d.empty() || d.size() > 8)
            r.Error("expected 1 to 8 cents", "detune");
        else
            for (const Json& c : d) {
                if (!c.is_number() || std::abs(c.get<float>()) > 1200) {
                    r.Error("bad cents " + c.dump(), "detune");
                    break;
                }
                l.detune.push_back(c.get<float>());
            }
    }
    if (!ok || !r.Ok()) return std::nullopt;
    return l;
}

std::optional<std::vector<LayerDesc>> ReadLayers(const Json& v, const std::string& where,
                                                 std::vector<std::string>& errors,
                                                 bool inInstrument) {
    if (!v.is_array() || v.empty()) {
        errors.push_back(where + ": expected a non-empty array of layers");
        return std::nullopt;
    }
    std::vector<LayerDesc> layers;
    bool ok = true;
    // Goes on after a bad layer so that the errors of later ones are listed too, but the result is
    // all or nothing: one bad layer discards the set.
    for (std::size_t i = 0; i < v.size(); ++i) {
        auto l = ReadLayer(v[i], where + "[" + std::to_string(i) + "]", errors, inInstrument);
        if (l)
            layers.push_back(std::move(*l));
        else
            ok = false;
    }
    if (!ok) return std::nullopt;
    return layers;
}

// Notes: tokens split by spaces; "." rests, "-" holds the previous note, "|" is a bar line.
// Patterns: one character a step; "x" a hit, "X" an accent, "." a rest, spaces and "|" skipped.
bool ReadSequence(ObjectReader& r, TrackDesc& t, float stepBeats) {
    // Counts time slots, including rests and holds, and so places each event. With a step of 0.5,
    // "A3 - . C4!" gives A3 at beat 0 lasting 1 beat and C4 at beat 1.5 with velocity 1; four
    // steps make a period of 2 beats.
    int steps = 0;
    if (!t.instrument.empty()) {
        if (!r.Has("notes") || !r.At("notes").is_string())
            return r.Error("missing", "notes"), false;
        std::istringstream in(r.At("notes").get<std::string>());
        std::string token;
        while (in >> token) {
            if (token == "|") continue;
            if (token == "-") {
                // A hold after a rest, or at the very start, lengthens nothing but still takes up
                // its step.
                if (!t.events.empty() && !t.events.back().freqs.empty())
                    t.events.back().beats += stepBeats;
            } else if (token != ".") {
                // A trailing '!' marks an accent and is removed before the chord is parsed. A lone
                // "!" leaves nothing to parse and is reported as a bad note.
                const bool accent = token.back() == '!';
                if (accent) token.pop_back();
                std::optional<std::vector<float>> chord = Chord(token);
                if (!chord) return r.Error("bad note \"" + token + "\"", "notes"), false;
                t.events.push_back(
                    {steps * stepBeats, stepBeats, std::move(*chord), accent ? 1.0f : 0.8f});
            } else {
                t.events.push_back({steps * stepBeats, stepBeats, {}, 0});  // a rest ends holds
            }
            ++steps;
        }
        // Rests can go only now, as the hold test above looks at them. This must stay in the notes
        // branch, because drum hits have no frequencies either and would be erased.
        std::erase_if(t.events, [](const NoteEvent& e) { return e.freqs.empty(); });
    } else {
        if (!r.Has("pattern") || !r.At("pattern").is_string())
            return r.Error("missing", "pattern"), false;
        for (char c : r.At("pattern").get<std::string>()) {
            if (c == ' ' || c == '|') continue;
            if (c == 'x' || c == 'X')
                t.events.push_back({steps * stepBeats, stepBeats, {}, c == 'X' ? 1.0f : 0.7f});
            else if (c != '.')
                return r.Error(std::string("bad step '") + c + "'", "pattern"), false;
            ++steps;
        }
    }
    // A sequence of bar lines alone has no steps. Its period would be 0, and the loop in
    // RenderMusic that advances by the period would never end. A sequence of rests alone is
    // accepted.
    if (steps == 0) return r.Error("an empty sequence"), false;
    t.periodBeats = steps * stepBeats;
    return true;
}

std::optional<MusicDesc> ReadMusic(const Json& v, const std::string& where,
                                   std::vector<std::string>& errors) {
    ObjectReader r(v, where, errors, {"bpm", "beats", "instruments", "tracks"});
    MusicDesc m;
    m.bpm = r.Number("bpm", m.bpm, 20, 400);
    m.beats = r.Number("beats", m.beats, 1, 1024);
    bool ok = r.Ok();
    if (r.Has("instruments")) {
        const Json& ins = r.At("instruments");
        if (!ins.is_object())
            r.Error("expected an object", "instruments");
        else
            for (const auto& [name, layers] : ins.items()) {
                // Instruments are read before the tracks because tracks are checked against
                // `m.instruments`. One that fails here is not stored, so a track that uses it
                // reports an error as well.
                auto l = ReadLayers(layers, r.Where("instruments." + name), errors, true);
                if (l)
                    m.instruments[name] = std::move(*l);
                else
                    ok = false;
            }
    }
    if (!r.Has("tracks") || !r.At("tracks").is_array() || r.At("tracks").empty()) {
        r.Error("expected a non-empty array", "tracks");
        return std::nullopt;
    }
    const Json& tracks = r.At("tracks");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        ObjectReader tr(
            tracks[i], where + ".tracks[" + std::to_string(i) + "]", errors,
            {"instrument", "clip", "notes", "pattern", "step", "gain", "legato", "transpose"});
        TrackDesc t;
        t.instrument = tr.String("instrument");
        t.clip = tr.String("clip");
        // Equal emptiness means both or neither were given. ReadSequence relies on exactly one
        // being set, since it chooses between notes and a pattern by whether `instrument` is
        // empty.
        if (t.instrument.empty() == t.clip.empty())
            tr.Error("give either an instrument (with notes) or a clip (with a pattern)");
        else if (!t.instrument.empty() && !m.instruments.contains(t.instrument))
            tr.Error("no instrument \"" + t.instrument + "\"", "instrument");
        // In beats: a drum pattern defaults to four steps a beat, notes to two. The positive
        // minimum also helps keep the sequence's period above zero.
        const float step = tr.Number("step", t.instrument.empty() ? 0.25f : 0.5f, 1.0f / 64, 64);
        t.gain = tr.Number("gain", 1, 0, 10);
        t.legato = tr.Number("legato", t.legato, 0.05f, 4);
        const float transpose = tr.Number("transpose", 0, -48, 48);
        if (tr.Ok() && ReadSequence(tr, t, step)) {
            // Equal temperament: 12 semitones double the frequency and -12 halve it. Drum hits
            // carry no frequencies, so transposing leaves a pattern unchanged.
            for (NoteEvent& e : t.events)
                for (float& f : e.freqs) f *= std::exp2(transpose / 12);
            m.tracks.push_back(std::move(t));
        }
        // Asked again because ReadSequence reports its errors through the same reader.
        ok = ok && tr.Ok();
    }
    if (!ok) return std::nullopt;
    return m;
}

std::optional<ClipDesc> ReadClip(const std::string& name, const Json& v,
                                 std::vector<std::string>& errors) {
    const std::string where = "clip " + name;
    ObjectReader r(v, where, errors,
                   {"about", "gain", "length", "loop", "layers", "music", "echo", "reverb"});
    ClipDesc c;
    c.name = name;
    c.about = r.String("about");
    c.gain = r.Number("gain", c.gain, 0.01f, 1);
    c.length = r.Number("length", -1, 0.01f, kMaxSeconds);
    c.loop = r.Bool("loop", false);
    bool ok = true;
    // True when both keys or neither are present; a clip must have exactly one of them.
    if (r.Has("layers") == r.Has("music")) {
        r.Error("give either \"layers\" or \"music\"");
    } else if (r.Has("layers")) {
        auto layers = ReadLayers(r.At("layers"), r.Where("layers"), errors, false);
        if (layers)
            c.layers = std::move(*layers);
        else
            ok = false;
    } else {
        c.music = ReadMusic(r.At("music"), r.Where("music"), errors);
        ok = ok && c.music.has_value();
    }
    // An empty "echo" object is enough to enable the effect with its defaults; the same holds for
    // "reverb". Feedback stays below 1 so that the repeats die away.
    if (r.Has("echo")) {
        ObjectReader e(r.At("echo"), r.Where("echo"), errors, {"delay", "feedback", "mix"});
        EchoDesc d;
        d.delay = e.Number("delay", d.delay, 0.005f, 2);
        d.feedback = e.Number("feedback", d.feedback, 0, 0.95f);
        d.mix = e.Number("mix", d.mix, 0, 1);
        c.echo = d;
        ok = ok && e.Ok();
    }
    if (r.Has("reverb")) {
        ObjectReader e(r.At("reverb"), r.Where("reverb"), errors, {"room", "damp", "mix"});
        ReverbDesc d;
        d.room = e.Number("room", d.room, 0, 1);
        d.damp = e.Number("damp", d.damp, 0, 1);
        d.mix = e.Number("mix", d.mix, 0, 1);
        c.reverb = d;
        ok = ok && e.Ok();
    }
    if (!ok || !r.Ok()) return std::nullopt;
    return c;
}

}  // namespace

std::optional<float> NoteFrequency(std::string_view name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    // The letter indexes the table, which starts at A, while octaves start at C. Accidentals may
    // step outside 0..11: "Cb4" gives -1 and comes out as B3, "B#3" gives 12 and comes out as C4.
    int semitone = kSemitone[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    if (i >= name.size()) return std::nullopt;
    const bool negative = name[i] == '-';
    if (negative) ++i;
    // Exactly one digit must remain, so octaves run from -9 to 9. The length is tested first,
    // which keeps "A-" from reading past the end of the name.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    const int octave = (negative ? -1 : 1) * (name[i] - '0');
    // Numbered as in MIDI: "A4" is 12 * 5 + 9 = 69, which gives 440 Hz, and "C#3" is 12 * 4 + 1 =
    // 49, about 138.6 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::exp2((midi - 69) / 12.0f);
}

float LayerDesc::Gate() const { return gate >= 0 ? gate : env.attack + env.hold + env.decay; }

float LayerDesc::End() const {
    // The last note starts size - 1 steps in. The empty case is split off because the unsigned
    // size() - 1 would wrap around. Four notes with the default step and envelope end at 0.3 +
    // 0.202 + 0.05 = 0.552 s.
    const float arpeggio = notes.empty() ? 0 : (notes.size() - 1) * step;
    return delay + arpeggio + Gate() + env.release;
}

float ClipDesc::Length() const {
    // An explicit length wins over everything derived below, for music and loops too.
    if (length > 0) return length;
    if (music) {
        // 16 beats at 120 bpm last 8 s. A loop must be exactly this long to stay in time, and its
        // ringing notes wrap to the start; a one-off gets room for the longest release and the
        // reverb.
        const float piece = music->beats * 60 / music->bpm;
        if (loop) return piece;
        float release = 0;
        for (const auto& [name, layers] : music->instruments)
            for (const LayerDesc& l : layers) release = std::max(release, l.env.release);
        return piece + release + (reverb ? 0.4f + 1.6f * reverb->room : 0);
    }
    float end = 0;
    for (const LayerDesc& l : layers) end = std::max(end, l.End());
    if (loop) return end;  // the tails wrap around
    // Estimates how many repeats it takes to fall to 1 %, at most 8. Feedback 0.3 gives about 3.8
    // repeats, or 0.46 s at a delay of 0.12 s. The added 0.001 keeps the logarithm finite when
    // feedback is 0.
    if (echo)
        end += echo->delay * std::min(8.0f, std::log(0.01f) / std::log(echo->feedback + 1e-3f));
    if (reverb) end += 0.2f + 1.2f * reverb->room;
    return end;
}

SoundDescriptions ParseSoundDescriptions(const nlohmann::json& file) {
    SoundDescriptions out;
    // The order matters: `file` is const, so indexing it with "clips" is valid only once
    // `contains` has confirmed the key.
    if (!file.is_object() || !file.contains("clips") || !file["clips"].is_object()) {
        out.errors.push_back("sounds: expected an object with \"clips\"");
        return out;
    }
    for (const auto& [name, v] : file["clips"].items())
        if (std::optional<ClipDesc> c = ReadClip(name, v, out.errors))
            out.clips.emplace(name, std::move(*c));
    // Drum patterns play effect clips; a missing or musical one drops the piece.
    for (auto it = out.clips.begin(); it != out.clips.end();) {
        bool ok = true;
        if (it->second.music)
            for (const TrackDesc& t : it->second.music->tracks) {
                if (t.clip.empty()) continue;
                // A clip dropped for its own errors is missing here too, so pieces that use it are
                // dropped with it. RenderMusic depends on this check: it dereferences the lookup
                // without a test, and since drums are never music its call to Synthesize nests
                // only one level.
                auto drum = out.clips.find(t.clip);
                if (drum == out.clips.end() || drum->second.music) {
                    out.errors.push_back("clip " + it->first + ": drum clip \"" + t.clip +
                                         "\" is not an effect clip");
                    ok = false;
                }
            }
        // `erase` returns the next iterator, as the erased one is no longer valid. Removing a
        // piece cannot affect the verdict on others, because only clips with music are erased and
        // those are not accepted as drums anyway.
        it = ok ? std::next(it) : out.clips.erase(it);
    }
    return out;
}

}  // namespace engine
