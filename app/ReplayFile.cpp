/*
 * Turns a recorded run into lines of JSON text and reads such a text back. The writers each build
 * one line without its line break, which the caller adds. ParseReplay walks the text line by line,
 * gives the first line to ReadHeader and each frame line to ReadFrame, and takes the closing
 * object itself. The readers answer with a reason, empty when all is well, and ParseReplay puts
 * the line number before it. A replay is handed back only when the closing line counts the frames
 * that were read.
 */
#include "app/ReplayFile.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/crypto/Crypto.h"

namespace app {
namespace {

using nlohmann::json;
using Kind = engine::InputReport::Kind;

constexpr int kFormat = 1;
constexpr std::int64_t kLargestId = std::int64_t{1} << 53;  // exact in a JSON number

// A float as the shortest text that reads back as the same float.
std::string FloatText(float v) {
    char text[32];
    // Nine significant digits tell any two floats apart: 1.0f / 60 is written as 0.0166666675,
    // while 96 stays 96, as %g drops trailing zeros.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

bool ReadFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // The range is tested while the value is still a double, as casting one beyond float's range
    // is undefined: 1e39 is refused here and `out` keeps its old value.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// Takes JSON integers only, so 3.0 and "3" are refused, and both bounds count as inside. `out` may
// be written even when the answer is false, so it is of use only after true.
bool ReadInt(const json& j, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
    } else if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) return false;
        out = static_cast<std::int64_t>(j.get<std::uint64_t>());
    } else {
        return false;
    }
    return out >= lo && out <= hi;
}

// Fills `out` as it goes, so a failure leaves it half filled and ParseReplay drops it. Members it
// does not look for are ignored.
std::string ReadHeader(const json& h, ReplayHeader& out) {
    if (!h.is_object() || !h.contains("replay")) return "it is not a replay's header";
    std::int64_t format = 0;
    if (!ReadInt(h["replay"], 0, 1000, format) || format != kFormat)
        return "it is a replay of another format (this program reads format " +
               std::to_string(kFormat) + ")";
    // False for an absent member and for one that is not text. An empty text passes, so the scene
    // is tested for that on its own.
    auto text = [&](const char* name, std::string& field) {
        const auto it = h.find(name);
        if (it == h.end() || !it->is_string()) return false;
        field = it->get<std::string>();
        return true;
    };
    if (!text("version", out.version)) return "the header has no \"version\"";
    if (!text("content", out.content)) return "the header has no \"content\"";
    if (!text("scene", out.scene) || out.scene.empty()) return "the header has no \"scene\"";
    if (!text("ads", out.ads)) return "the header has no \"ads\"";
    const auto seed = h.find("seed");
    // The parser holds a non-negative integer as unsigned, so this refuses -7 and 7.5 and keeps
    // the whole 64-bit range, which ReadInt's signed result could not hold.
    if (seed == h.end() || !seed->is_number_unsigned()) return "the header has no \"seed\"";
    out.seed = seed->get<std::uint64_t>();
    const auto autoplay = h.find("autoplay");
    if (autoplay == h.end() || !autoplay->is_boolean()) return "the header has no \"autoplay\"";
    out.autoplay = autoplay->get<bool>();
    const auto screen = h.find("screen");
    std::int64_t w = 0, hgt = 0;
    if (screen == h.end() || !screen->is_array() || screen->size() != 2 ||
        !ReadInt((*screen)[0], 1, 16384, w) || !ReadInt((*screen)[1], 1, 16384, hgt))
        return "the header's \"screen\" is not a width and height";
    out.screenWidth = static_cast<int>(w);
    out.screenHeight = static_cast<int>(hgt);
    const auto dpi = h.find("dpi");
    if (dpi == h.end() || !ReadFloat(*dpi, out.dpi) || out.dpi <= 0)
        return "the header's \"dpi\" is not a positive number";
    const auto prefs = h.find("prefs");
    if (prefs == h.end() || !prefs->is_array()) return "the header has no \"prefs\"";
    for (const json& e : *prefs) {
        const std::string which = "store entry " + std::to_string(out.prefs.size() + 1);
        if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string())
            return which + " is not [key, type, value]";
        auto key = engine::crypto::Base64Decode(e[0].get<std::string>());
        if (!key) return which + "'s key is not Base64";
        const std::string type = e[1].get<std::string>();
        engine::PrefEntry entry{*key, 0};
        std::int64_t i = 0;
        float f = 0;
        // Type name and value are tested together, so an unknown name and a value that does not
        // fit end in the same last branch: "int" with 3000000000 is refused there, and so is "int"
        // with 1.5.
        if (type == "int" &&
            ReadInt(e[2], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), i)) {
            entry.value = static_cast<int>(i);
        } else if (type == "float" && ReadFloat(e[2], f)) {
            entry.value = f;
        } else if (type == "string" && e[2].is_string()) {
            auto value = engine::crypto::Base64Decode(e[2].get<std::string>());
            if (!value) return which + "'s value is not Base64";
            entry.value = *value;
        } else {
            return which + " holds no int, float or string value";
        }
        out.prefs.push_back(std::move(entry));
    }
    return "";
}

std::string ReadFrame(const json& f, ReplayFrame& out) {
    if (!f.is_array() || f.empty() || f.size() > 2 || !ReadFloat(f[0], out.deltaSeconds) ||
        out.deltaSeconds < 0)
        return "it is not a frame ([time step, reports])";
    if (f.size() == 1) return "";
    if (!f[1].is_array()) return "the frame's reports are not a list";
    for (const json& r : f[1]) {
        std::int64_t kind = 0;
        engine::InputReport report;
        // Kind::Count itself is out of range, so the cast below gets a number from 0 to Count - 1.
        // Exactly four elements are needed before r[0] to r[3] may be read.
        if (!r.is_array() || r.size() != 4 ||
            !ReadInt(r[0], 0, static_cast<std::int64_t>(Kind::Count) - 1, kind) ||
            !ReadInt(r[1], -kLargestId, kLargestId, report.id) || !ReadFloat(r[2], report.at.x) ||
            !ReadFloat(r[3], report.at.y))
            return "report " + std::to_string(out.reports.size() + 1) + " is not [kind, id, x, y]";
        report.kind = static_cast<Kind>(kind);
        out.reports.push_back(report);
    }
    return "";
}

}  // namespace

std::string ReplayHeaderLine(const ReplayHeader& h) {
    json prefs = json::array();
    for (const engine::PrefEntry& e : h.prefs) {
        const std::string key = engine::crypto::Base64Encode(e.key);
        // get_if gives null for a type the value does not hold, so the last branch takes what is
        // left to be a string.
        if (const int* i = std::get_if<int>(&e.value))
            prefs.push_back({key, "int", *i});
        else if (const float* f = std::get_if<float>(&e.value))
            prefs.push_back({key, "float", static_cast<double>(*f)});  // reads back as *f
        else
            prefs.push_back(
                {key, "string", engine::crypto::Base64Encode(std::get<std::string>(e.value))});
    }
    // The library makes an object of a list of pairs that each begin with a string, and an array
    // of the two screen numbers. It keeps members sorted by name, so "ads" comes first on the
    // line; ReadHeader finds them by name and does not mind.
    const json header = {{"replay", kFormat},
                         {"version", h.version},
                         {"content", h.content},
                         {"seed", h.seed},
                         {"scene", h.scene},
                         {"autoplay", h.autoplay},
                         {"ads", h.ads},
                         {"screen", {h.screenWidth, h.screenHeight}},
                         {"dpi", static_cast<double>(h.dpi)},
                         {"prefs", prefs}};
    // Every text above is ASCII or a name of this program's own, so nothing can fail to dump.
    return header.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ReplayFrameLine(const ReplayFrame& f) {
    std::string line = "[" + FloatText(f.deltaSeconds);
    if (!f.reports.empty()) {
        line += ", [";
        for (std::size_t i = 0; i < f.reports.size(); ++i) {
            const engine::InputReport& r = f.reports[i];
            line += (i ? ", [" : "[") + std::to_string(static_cast<int>(r.kind)) + ", " +
                    std::to_string(r.id) + ", " + FloatText(r.at.x) + ", " + FloatText(r.at.y) +
                    "]";
        }
        line += "]";
    }
    return line + "]";
}

// `frames` has to be the number of frame lines written before this one, or ParseReplay refuses the
// file.
std::string ReplayEndLine(long frames) { return "{\"end\": " + std::to_string(frames) + "}"; }

std::optional<Replay> ParseReplay(std::string_view text, std::string& error) {
    if (text.empty()) return error = "the file is empty", std::nullopt;
    Replay replay;
    long lineNumber = 0;
    bool ended = false;
    std::size_t at = 0;
    // Every line, the first one the header; only the file's last line break ends nothing.
    while (at < text.size()) {
        const std::size_t newline = text.find('\n', at);
        const std::string_view line =
            text.substr(at, newline == std::string_view::npos ? text.size() - at : newline - at);
        // With "H\nF\n" the loop takes H, then F, and `at` reaches the end, so no empty last line
        // is seen. An empty line further up is not skipped: it fails as not being JSON.
        at = newline == std::string_view::npos ? text.size() : newline + 1;
        const std::string where = "line " + std::to_string(++lineNumber) + ": ";
        // Tested before the line is parsed, so whatever follows the closing line gets this reason,
        // even if it is not JSON.
        if (ended) return error = where + "there is more after the closing line", std::nullopt;
        const json j = json::parse(line, nullptr, /*allow_exceptions=*/false);
        if (j.is_discarded()) return error = where + "it is not JSON", std::nullopt;
        std::string problem;
        if (lineNumber == 1) {
            problem = ReadHeader(j, replay.header);
        } else if (j.is_object()) {
            std::int64_t frames = 0;
            const auto end = j.find("end");
            if (end == j.end() || !ReadInt(*end, 0, std::numeric_limits<long>::max(), frames))
                problem = "it is neither a frame nor the closing line";
            else if (frames != static_cast<std::int64_t>(replay.frames.size()))
                problem = "the closing line counts " + std::to_string(frames) +
                          " frames and the file holds " + std::to_string(replay.frames.size());
            ended = true;
        } else {
            ReplayFrame frame;
            problem = ReadFrame(j, frame);
            replay.frames.push_back(std::move(frame));
        }
        if (!problem.empty()) return error = where + problem, std::nullopt;
    }
    // A header alone also ends up here, with 0 frames; a whole replay without frames still needs
    // {"end": 0}.
    if (!ended)
        return error = "the file ends after " + std::to_string(replay.frames.size()) +
                       " frames without its closing line: it was cut short",
               std::nullopt;
    return replay;
}

}  // namespace app
