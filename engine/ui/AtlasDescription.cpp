/*
 * Turns a JSON description of drawn pictures into named frames, then rasterises a picture into
 * RGBA bytes. Reading goes in layers: named pictures are parsed first, and each frame or series
 * entry then copies one and lays its own values over the copy. Problems are added to the caller's
 * error list and cost only the entry at fault, so the rest still loads. Colours stay as text until
 * painting, when they are resolved and each pixel's coverage comes from its signed distance to the
 * shape.
 */
#include "engine/ui/AtlasDescription.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

using nlohmann::json;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kMaxSeries = 1000;  // frames one series may make

// Hue is counted in turns, not degrees. For h = 1/3, h * 6 is 2, the mod gives (2, 0, 4), and the
// folded and clamped result is (0, 1, 0), pure green. Saturation then mixes from white and v
// scales the result.
Color Hsv(float h, float s, float v) {
    // Wraps any hue into 0..1, negatives included (-0.25 becomes 0.75), so callers can keep adding
    // to it.
    h = h - std::floor(h);
    const Vec3 k = glm::clamp(
        glm::abs(glm::mod(Vec3(h * 6) + Vec3(0, 4, 2), Vec3(6)) - Vec3(3)) - Vec3(1), 0.0f, 1.0f);
    const Vec3 rgb = v * glm::mix(Vec3(1), k, s);
    return {rgb, 1};
}

// Drops alpha, so the text reads back as opaque. Clamping keeps each channel to two digits, which
// is what lets the result fit the buffer: 0.5 becomes 128, written 80.
std::string Hex(Color c) {
    char buf[10];
    auto b = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", b(c.r), b(c.g), b(c.b));
    return buf;
}

// minCount is only a lower bound: longer arrays pass and keep their extra values, which is how a
// poly gets more than three points. After a failure, out may hold part of the array.
bool Numbers(const json& v, std::vector<float>& out, std::size_t minCount) {
    if (!v.is_array() || v.size() < minCount) return false;
    out.clear();
    for (const json& n : v) {
        if (!n.is_number()) return false;
        out.push_back(n.get<float>());
    }
    return true;
}

// On failure the comma expressions store the message in error and then return nullopt. If several
// shape keys are present, the first in table order wins, except that a star replaces whatever was
// found before it.
std::optional<AtlasShape> ReadShape(const json& j, JsonReader& r, std::string& error) {
    AtlasShape s;
    static const std::pair<const char*, AtlasShape::Kind> kinds[] = {
        {"rect", AtlasShape::Kind::Rect}, {"circle", AtlasShape::Kind::Circle},
        {"ring", AtlasShape::Kind::Ring}, {"arc", AtlasShape::Kind::Arc},
        {"line", AtlasShape::Kind::Line}, {"poly", AtlasShape::Kind::Poly}};
    // Runs parallel to kinds, so both must change together. Distance and Bounds index v without
    // checking its size and rely on these minimums.
    static const std::size_t counts[] = {4, 3, 3, 3, 4, 6};
    bool found = false;
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        if (!j.contains(kinds[i].first)) continue;
        s.kind = kinds[i].second;
        if (!Numbers(j[kinds[i].first], s.v, counts[i]))
            return error = std::string("bad numbers for ") + kinds[i].first, std::nullopt;
        found = true;
        break;
    }
    if (j.contains("star")) {  // a star is a polygon of alternating outer and inner points
        std::vector<float> c;
        if (!Numbers(j["star"], c, 3)) return error = "bad numbers for star", std::nullopt;
        const int points = std::clamp(r.Integer(j, "points", 5), 3, 24);
        const float inner = r.Number(j, "inner", 0.45f);
        s.kind = AtlasShape::Kind::Poly;
        s.v.clear();
        for (int i = 0; i < points * 2; ++i) {
            // Half a point's angle per vertex, starting straight up because y grows downwards.
            // With centre (10, 10), radius 8 and 5 points, the first vertex is (10, 2) and the
            // next lies 36 degrees clockwise at radius 3.6, using the default inner.
            const float a = kPi * i / points;
            const float r = c[2] * (i % 2 ? inner : 1.0f);
            s.v.push_back(c[0] + r * std::sin(a));
            s.v.push_back(c[1] - r * std::cos(a));
        }
        found = true;
    }
    if (!found)
        return error = "a shape needs rect, circle, ring, arc, line, poly or star", std::nullopt;
    // The minimum count lets 7 numbers through, so the pairing needs its own test.
    if (s.kind == AtlasShape::Kind::Poly && s.v.size() % 2 != 0)
        return error = "poly needs x, y pairs", std::nullopt;
    s.round = r.Number(j, "round", 0.0f);
    s.width = r.Number(j, "width", 2.0f);
    s.from = r.Number(j, "from", 0.0f);
    s.to = r.Number(j, "to", 360.0f);
    s.erase = r.Bool(j, "erase", false);
    s.outlined = r.Bool(j, "outline", true);
    // A gradient takes precedence, and color is then not even looked at.
    if (j.contains("gradient")) {
        const json& g = j["gradient"];
        if (!g.is_array() || g.size() != 2 || !g[0].is_string() || !g[1].is_string())
            return error = "gradient needs [top, bottom]", std::nullopt;
        s.color = g[0].get<std::string>();
        s.colorBottom = g[1].get<std::string>();
    } else if (j.contains("color")) {
        if (!j["color"].is_string()) return error = "color needs a string", std::nullopt;
        s.color = j["color"].get<std::string>();
    }
    if (j.contains("repeat")) {
        std::vector<float> r;
        if (!Numbers(j["repeat"], r, 3))
            return error = "repeat needs [count, dx, dy]", std::nullopt;
        // The count includes the original, so 1 means no extra copies. The fraction is cut off,
        // and zero or less becomes 1.
        s.repeat = std::clamp(static_cast<int>(r[0]), 1, 64);
        s.step = {r[1], r[2]};
    }
    return s;
}

// Only keys present in j change p, and this is how a frame inherits from its picture. A failure
// can leave p half updated, so callers must discard it then.
bool ReadPicture(const json& j, JsonReader& r, AtlasPicture& p, std::string& error) {
    if (!j.is_object()) return error = "expected an object", false;
    std::vector<float> n;
    if (j.contains("size")) {
        if (!Numbers(j["size"], n, 2) || n[0] < 1 || n[1] < 1 || n[0] > 1024 || n[1] > 1024)
            return error = "size needs [w, h] of 1..1024", false;
        p.size = {n[0], n[1]};
    }
    if (j.contains("outline")) {
        const json& o = j["outline"];
        if (!o.is_array() || o.size() != 2 || !o[0].is_number() || !o[1].is_string())
            return error = "outline needs [width, color]", false;
        p.outlineWidth = o[0].get<float>();
        p.outlineColor = o[1].get<std::string>();
    }
    if (j.contains("border")) {
        if (!Numbers(j["border"], n, 4)) return error = "border needs [l, t, r, b]", false;
        p.border = {n[0], n[1], n[2], n[3]};
    }
    if (j.contains("colors")) {
        if (!j["colors"].is_object()) return error = "colors needs an object", false;
        // Merged by key: a frame can replace one named colour and keep the others it inherited.
        for (const auto& [k, v] : j["colors"].items()) {
            if (!v.is_string()) return error = "color " + k + " needs a string", false;
            p.colors[k] = v.get<std::string>();
        }
    }
    if (j.contains("shapes")) {
        if (!j["shapes"].is_array()) return error = "shapes needs an array", false;
        // Shapes, unlike colours, are not merged. A frame that lists its own replaces the whole
        // inherited list.
        p.shapes.clear();
        for (const json& s : j["shapes"]) {
            auto shape = ReadShape(s, r, error);
            if (!shape) return false;
            p.shapes.push_back(std::move(*shape));
        }
    }
    return true;
}

// Every colour a picture uses must resolve.
bool CheckColors(const AtlasPicture& p, std::string& error) {
    auto ok = [&](const std::string& c) {
        // An unset colour is allowed, since an empty colorBottom simply means there is no
        // gradient.
        if (c.empty()) return true;
        // A $name is looked up once and must lead to a hex colour, not to another $name.
        if (c[0] == '$')
            return p.colors.count(c.substr(1)) && ParseHexColor(p.colors.at(c.substr(1)));
        return ParseHexColor(c).has_value();
    };
    for (const AtlasShape& s : p.shapes)
        if (!ok(s.color) || !ok(s.colorBottom))
            return error = "unknown colour " + s.color + " " + s.colorBottom, false;
    if (!ok(p.outlineColor)) return error = "unknown outline colour " + p.outlineColor, false;
    return true;
}

}  // namespace

// Accepts #RRGGBB or #RRGGBBAA, with digits in either case; without the last pair alpha is 1.
// "#FF8000" gives 1, 128/255 and 0.
std::optional<Color> ParseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        unsigned v = 0;
        for (std::size_t d = i; d < i + 2; ++d) {
            const char ch = text[d];
            const int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                       : -1;
            if (digit < 0) return std::nullopt;
            v = v * 16 + static_cast<unsigned>(digit);
        }
        c[k] = static_cast<float>(v) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

std::vector<AtlasFrameDescription> ReadAtlasDescription(const json& file, const JsonPlaces& places,
                                                        std::vector<std::string>& errors) {
    const std::string& fileName = places.file();
    JsonReader r(places, errors);
    std::vector<AtlasFrameDescription> frames;
    if (!file.is_object()) {
        errors.push_back(fileName + ": expected an object");
        return frames;
    }
    // Filled before any frame is read, so the order of sections in the file does not matter.
    // Colours are not checked here, because a picture may use a $name that only its frames or
    // series supply.
    std::map<std::string, AtlasPicture> pictures;
    if (file.contains("pictures") && file["pictures"].is_object())
        for (const auto& [name, j] : file["pictures"].items()) {
            AtlasPicture p;
            std::string error;
            if (ReadPicture(j, r, p, error))
                pictures[name] = std::move(p);
            else
                errors.push_back(fileName + ": picture " + name + ": " + error);
        }
    // Takes base by value, so overlaying j leaves the shared picture untouched. Colours are
    // checked only after the merge, when the final set of names is known.
    auto add = [&](const std::string& name, const json& j, AtlasPicture base) {
        std::string error;
        if (!ReadPicture(j, r, base, error) || !CheckColors(base, error)) {
            errors.push_back(fileName + ": frame " + name + ": " + error);
            return;
        }
        frames.push_back({name, std::move(base)});
    };
    // Without a "picture" key the frame starts from a default picture. An unknown name is reported
    // and yields nullopt, which makes the caller skip the frame.
    auto pictureOf = [&](const json& j, const std::string& name) -> std::optional<AtlasPicture> {
        if (!j.contains("picture")) return AtlasPicture{};
        const std::string p = j["picture"].is_string() ? j["picture"].get<std::string>() : "";
        if (!pictures.count(p)) {
            errors.push_back(fileName + ": frame " + name + ": no picture \"" + p + "\"");
            return std::nullopt;
        }
        return pictures[p];
    };
    if (file.contains("frames") && file["frames"].is_object())
        for (const auto& [name, j] : file["frames"].items()) {
            if (!j.is_object()) {
                errors.push_back(fileName + ": frame " + name + ": expected an object");
                continue;
            }
            if (auto base = pictureOf(j, name)) add(name, j, std::move(*base));
        }
    if (file.contains("series") && file["series"].is_array())
        for (const json& s : file["series"]) {
            const std::string prefix = r.String(s, "prefix");
            const int first = r.Integer(s, "first", 0), count = r.Integer(s, "count", 0);
            // value() throws on anything but an object, hence the test first. The null used
            // instead fails the array check below.
            const json names = s.is_object() ? s.value("pictures", json::array()) : json();
            // Rejecting an empty list also protects the modulo by names.size() in the loop.
            if (prefix.empty() || count <= 0 || count > kMaxSeries || !names.is_array() ||
                names.empty()) {
                errors.push_back(fileName + ": a series needs prefix, count and pictures");
                continue;
            }
            const float hue = r.Number(s, "hue", 0.0f), sat = r.Number(s, "saturation", 0.55f);
            const float val = r.Number(s, "value", 0.8f);
            for (int i = 0; i < count; ++i) {
                // Prefix "item" with first 10 and count 3 gives item10, item11 and item12.
                const std::string name = prefix + std::to_string(first + i);
                json frame = json::object();
                // Pictures are dealt out in turn: two names over five frames give 0, 1, 0, 1, 0.
                frame["picture"] = names[i % names.size()];
                // From hue 0 the steps are 0, 0.618, then 1.236, which Hsv wraps to 0.236.
                const float h = hue + 0.6180339f * i;  // the golden angle keeps neighbours apart
                // These go through ReadPicture like handwritten colours, so they override the
                // picture's entries of the same names, and its shapes pick them up as $body and so
                // on. Accent sits half a turn away, on the opposite hue.
                frame["colors"] = {{"body", Hex(Hsv(h, sat, val))},
                                   {"dark", Hex(Hsv(h, sat, val * 0.55f))},
                                   {"light", Hex(Hsv(h, sat * 0.45f, std::min(1.0f, val * 1.25f)))},
                                   {"accent", Hex(Hsv(h + 0.5f, sat, val))}};
                if (auto base = pictureOf(frame, name)) add(name, frame, std::move(*base));
            }
        }
    return frames;
}

// ---- Painting: signed distances in pixels (negative inside), anti-aliased over one pixel.

namespace {

// Projects p onto the segment and clamps to its ends. The small floor avoids dividing by zero when
// a equals b; t is then 0 and the result is the distance to that point.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

float Distance(const AtlasShape& s, Vec2 p) {
    const auto& v = s.v;
    switch (s.kind) {
        case AtlasShape::Kind::Rect: {
            const Vec2 half{v[2] / 2, v[3] / 2};
            const Vec2 c{v[0] + half.x, v[1] + half.y};
            // Caps the corner radius at half the shorter side: a 10 by 4 rect with round 5 gets 2.
            const float r = std::min({s.round, half.x, half.y});
            const Vec2 q = glm::abs(p - c) - half + Vec2(r);
            // The first term measures outside the box, the second inside. At the centre of a
            // square-cornered 10 by 4 rect, q is (-5, -2) and the result is -2.
            return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        }
        case AtlasShape::Kind::Circle:
            return glm::length(p - Vec2(v[0], v[1])) - v[2];
        case AtlasShape::Kind::Ring:
            // The band is centred on the radius: radius 10 and width 2 cover 9 to 11.
            return std::abs(glm::length(p - Vec2(v[0], v[1])) - v[2]) - s.width / 2;
        case AtlasShape::Kind::Arc: {
            const Vec2 d = p - Vec2(v[0], v[1]);
            float a = std::atan2(d.x, -d.y) * 180 / kPi;  // clockwise from twelve o'clock
            if (a < 0) a += 360;
            float from = s.from, to = s.to;
            // Reversed ends are swapped, so 300 to 60 means 60 to 300. To cross twelve o'clock,
            // write 300 to 420.
            if (to < from) std::swap(from, to);
            // The second test serves sweeps past 360: in 300 to 420, a point at 30 degrees matches
            // as 390.
            if ((a >= from && a <= to) || (a + 360 >= from && a + 360 <= to))
                return std::abs(glm::length(d) - v[2]) - s.width / 2;
            auto end = [&](float deg) {
                const float r = deg * kPi / 180;
                return Vec2(v[0] + v[2] * std::sin(r), v[1] - v[2] * std::cos(r));
            };
            // Outside the sweep the nearer end point counts, which gives the arc round caps.
            return std::min(glm::length(p - end(from)), glm::length(p - end(to))) - s.width / 2;
        }
        case AtlasShape::Kind::Line:
            return SegmentDistance(p, {v[0], v[1]}, {v[2], v[3]}) - s.width / 2;
        case AtlasShape::Kind::Poly: {
            const std::size_t n = v.size() / 2;
            float d = 1e9f;
            bool inside = false;
            // j trails i and starts at the last vertex, so the outline closes without repeating
            // the first point.
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                const Vec2 a{v[2 * i], v[2 * i + 1]}, b{v[2 * j], v[2 * j + 1]};
                d = std::min(d, SegmentDistance(p, a, b));
                // Each crossing to the right of p flips inside, so areas a poly covers twice
                // become holes. The unequal comparisons skip horizontal edges, which keeps the
                // division below from hitting zero.
                if ((a.y > p.y) != (b.y > p.y) &&
                    p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside ? -d : d;
        }
    }
    return 1e9f;
}

// The shape's bounding box (before any outline), x0, y0, x1, y1.
Vec4 Bounds(const AtlasShape& s) {
    const auto& v = s.v;
    switch (s.kind) {
        case AtlasShape::Kind::Rect:
            return {v[0], v[1], v[0] + v[2], v[1] + v[3]};
        case AtlasShape::Kind::Circle:
            return {v[0] - v[2], v[1] - v[2], v[0] + v[2], v[1] + v[2]};
        // An arc gets the box of its full circle, larger than a short sweep needs but simple and
        // sufficient.
        case AtlasShape::Kind::Ring:
        case AtlasShape::Kind::Arc: {
            const float r = v[2] + s.width / 2;
            return {v[0] - r, v[1] - r, v[0] + r, v[1] + r};
        }
        case AtlasShape::Kind::Line: {
            const float w = s.width / 2;
            return {std::min(v[0], v[2]) - w, std::min(v[1], v[3]) - w, std::max(v[0], v[2]) + w,
                    std::max(v[1], v[3]) + w};
        }
        case AtlasShape::Kind::Poly: {
            Vec4 b{1e9f, 1e9f, -1e9f, -1e9f};
            for (std::size_t i = 0; i + 1 < v.size(); i += 2)
                b = {std::min(b.x, v[i]), std::min(b.y, v[i + 1]), std::max(b.z, v[i]),
                     std::max(b.w, v[i + 1])};
            return b;
        }
    }
    return {};
}

// Anything that cannot be resolved shows as magenta instead of failing.
Color Resolve(const AtlasPicture& p, const std::string& c) {
    if (!c.empty() && c[0] == '$') {
        auto it = p.colors.find(c.substr(1));
        if (it != p.colors.end()) return ParseHexColor(it->second).value_or(Color(1, 0, 1, 1));
        return {1, 0, 1, 1};
    }
    return ParseHexColor(c).value_or(Color(1, 0, 1, 1));
}

// Source-over blending on straight alpha, hence the division by oa. White at half coverage on a
// transparent pixel stores colour 255 and alpha 128, so edges do not darken.
void Over(std::uint8_t* px, Color c, float coverage) {
    const float a = c.a * coverage;
    if (a <= 0) return;
    const float da = px[3] / 255.0f;
    const float oa = a + da * (1 - a);
    for (int k = 0; k < 3; ++k) {
        const float d = px[k] / 255.0f;
        const float o = (c[k] * a + d * da * (1 - a)) / std::max(oa, 1e-6f);
        px[k] = static_cast<std::uint8_t>(std::lround(std::clamp(o, 0.0f, 1.0f) * 255));
    }
    px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255));
}

// Paints one shape (all its repeats), grown by `grow` pixels, in `color` or its own colours.
void PaintShape(std::vector<std::uint8_t>& out, int w, int h, const AtlasPicture& pic,
                const AtlasShape& s, float grow, const Color* color) {
    const Vec4 b0 = Bounds(s);
    const Color top = color ? *color : Resolve(pic, s.color);
    // An override colour paints flat; the shape's own gradient is ignored.
    const Color bottom = color || s.colorBottom.empty() ? top : Resolve(pic, s.colorBottom);
    for (int r = 0; r < s.repeat; ++r) {
        const Vec2 off = s.step * static_cast<float>(r);
        // The extra pixel leaves room for the soft edge. Clamping to the image keeps the index
        // into out valid, and a repeat wholly outside yields an empty loop.
        const int x0 = std::max(0, static_cast<int>(std::floor(b0.x + off.x - grow - 1)));
        const int y0 = std::max(0, static_cast<int>(std::floor(b0.y + off.y - grow - 1)));
        const int x1 = std::min(w, static_cast<int>(std::ceil(b0.z + off.x + grow + 1)));
        const int y1 = std::min(h, static_cast<int>(std::ceil(b0.w + off.y + grow + 1)));
        // At least 1, so a flat shape does not divide by zero in the gradient.
        const float spanY = std::max(1.0f, b0.w - b0.y);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Samples the pixel centre and moves it back into the first copy's coordinates, so
                // the gradient starts afresh in each repeat.
                const Vec2 p = Vec2(x + 0.5f, y + 0.5f) - off;
                // An edge through the pixel centre gives 0.5; half a pixel inside gives 1 and half
                // a pixel outside gives 0. Subtracting grow moves the edge outwards.
                const float coverage = std::clamp(0.5f - (Distance(s, p) - grow), 0.0f, 1.0f);
                if (coverage <= 0) continue;
                std::uint8_t* px = &out[(static_cast<std::size_t>(y) * w + x) * 4];
                // Erasing scales alpha only and leaves the colour bytes as they are.
                if (s.erase && !color) {
                    px[3] = static_cast<std::uint8_t>(std::lround(px[3] * (1 - coverage)));
                    continue;
                }
                const float t = std::clamp((p.y - b0.y) / spanY, 0.0f, 1.0f);
                Over(px, glm::mix(top, bottom, t), coverage);
            }
    }
}

}  // namespace

// Returns rows from the top, four bytes per pixel, starting transparent. Shape coordinates are
// used as pixels: nothing is scaled to width and height, and picture.size is not consulted.
std::vector<std::uint8_t> PaintPicture(const AtlasPicture& picture, int width, int height) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4, 0);
    // Outlines are grown solid copies laid down before any fill, so no outline covers a
    // neighbouring shape, and a translucent fill lets its outline show through.
    if (picture.outlineWidth > 0) {
        const Color outline = Resolve(picture, picture.outlineColor);
        for (const AtlasShape& s : picture.shapes)
            if (s.outlined && !s.erase)
                PaintShape(out, width, height, picture, s, picture.outlineWidth, &outline);
    }
    // List order matters: later shapes cover earlier ones, and an erase shape cuts the outlines
    // and the fills painted so far, but not those after it.
    for (const AtlasShape& s : picture.shapes)
        PaintShape(out, width, height, picture, s, 0, nullptr);
    return out;
}

}  // namespace engine
