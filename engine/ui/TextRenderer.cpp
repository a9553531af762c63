/*
 * Lays out a label's text in lines and paints it into an RGBA picture, keeping recent pictures in
 * a cache. MakeLayout parses the colour codes and lets Builder choose faces, cut the text into
 * pieces and fill lines; Measure stops there, while PaintText goes on to render the pieces and
 * blend them. Render looks in the cache first, under a key of style and text, and paints only on a
 * miss. Measuring and painting share one layout and one size formula, so their sizes agree
 * whenever there is something to draw.
 */
#include "engine/ui/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>

#include "engine/ui/ColorCodes.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/LineBreaks.h"

namespace engine {
namespace {

// ---- Characters

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

// ---- Layout

struct Piece {  // characters of one face, colour and script
    // Half-open range of indices into Layout::text.chars.
    std::size_t begin, end;
    int face;
    // Null while the piece holds only characters common to all scripts, such as digits; measuring
    // and drawing then use "Latn".
    const char* script;
    bool space;
    float width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;  // trailing spaces left out
    float ascent = 0, descent = 0;
};

struct Layout {
    ColoredText text;
    std::vector<TTF_Font*> faces;
    std::vector<Line> lines;
    float width = 0, height = 0;
    // Pixels added on each of the four sides so that a shadow or outline stays inside the picture.
    int margin = 0;
};

float Width(TTF_Font* font, const char* script, const std::string& utf8) {
    if (!font || utf8.empty()) return 0;
    // The script stays set on the font, which other texts share, so it is set before each
    // measurement. PaintText makes the same choice before drawing; a different one there could
    // shape the text to another width.
    TTF_SetFontScriptName(font, script ? script : "Latn");
    int w = 0, h = 0;
    TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
    return static_cast<float>(w);
}

class Builder {
public:
    Builder(Layout& l, const TextStyle& style) : l_(l), style_(style) {}

    void Run() {
        const std::u32string& s = l_.text.chars;
        AssignFaces();
        // Without a usable face no line is made, which Measure reports as an empty size and
        // PaintText as an empty picture.
        if (l_.faces.empty()) return;
        const std::vector<bool> breaks = LineBreakOpportunities(s);
        clusterStarts_ = ClusterStarts(s);
        std::size_t segmentStart = 0;
        // The extra step at i == s.size() adds the last segment. A "\n" belongs to no segment, so
        // "a\n" gives two lines, the second empty, if maxLines allows it.
        for (std::size_t i = 0; i <= s.size(); ++i) {
            const bool end = i == s.size();
            if (!end && s[i] == U'\n') {
                AddSegment(segmentStart, i);
                NewLine();
                segmentStart = i + 1;
                continue;
            }
            if (end || (i > segmentStart && breaks[i])) {
                AddSegment(segmentStart, i);
                segmentStart = i;
            }
        }
        FinishLine();
    }

private:
    void AssignFaces() {
        const std::u32string& s = l_.text.chars;
        FontLibrary& fonts = FontLibrary::Get();
        faceOf_.assign(s.size(), -2);
        // A character no font can draw (-1) is given face 0, so it still has a valid index into
        // faces. This loop has to finish before Faces is copied, because FaceFor opens faces and
        // can extend the chain.
        for (std::size_t i = 0; i < s.size(); ++i)
            if (!IsSpace(s[i]) && s[i] >= 0x20)
                faceOf_[i] = std::max(0, fonts.FaceFor(style_.font.name, style_.pixelSize, s[i]));
        l_.faces = fonts.Faces(style_.font.name, style_.pixelSize);  // may have grown
        int last = 0;  // spaces and controls go with the face before them
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (faceOf_[i] == -2)
                faceOf_[i] = last;
            else
                last = faceOf_[i];
        }
        // Unopened faces are null, so a list of nothing but nulls is treated like an empty one.
        if (l_.faces.empty() ||
            std::all_of(l_.faces.begin(), l_.faces.end(), [](auto* f) { return !f; }))
            l_.faces.clear();
    }

    // The pieces of chars [b, e): split where the face, colour or script changes, and
    // between words and the spaces after them.
    std::vector<Piece> PiecesOf(std::size_t b, std::size_t e) const {
        const std::u32string& s = l_.text.chars;
        std::vector<Piece> out;
        for (std::size_t i = b; i < e; ++i) {
            const bool space = IsSpace(s[i]);
            const char* script = ShapingScriptOf(s[i]);
            if (!out.empty()) {
                Piece& p = out.back();
                const bool sameColor = l_.text.colors[i] == l_.text.colors[p.begin];
                // A character without a script of its own fits any piece, and a piece without one
                // takes the first real script it meets: "1a" stays one piece and becomes "Latn".
                const bool sameScript =
                    !script || !p.script || std::string_view(script) == p.script;
                if (p.face == faceOf_[i] && sameColor && sameScript && p.space == space) {
                    p.end = i + 1;
                    if (!p.script) p.script = script;
                    continue;
                }
            }
            out.push_back({i, i + 1, faceOf_[i], script, space});
        }
        // Widths are measured once the pieces are complete, because shaping and kerning make a
        // run's width differ from the sum of its characters.
        for (Piece& p : out) p.width = Width(l_.faces[p.face], p.script, Utf8(p));
        return out;
    }

    std::string Utf8(const Piece& p) const {
        return EncodeUtf8(std::u32string_view(l_.text.chars).substr(p.begin, p.end - p.begin));
    }

    void AddSegment(std::size_t b, std::size_t e) {
        if (b >= e || full_) return;
        std::vector<Piece> pieces = PiecesOf(b, e);
        float width = 0, trailing = 0;
        for (const Piece& p : pieces) {
            width += p.width;
            // Any piece that is not space resets the sum, so only the spaces at the segment's very
            // end remain in it.
            trailing = p.space ? trailing + p.width : 0;
        }
        const float wrap = style_.wrapWidth;
        if (wrap > 0 && !line_.pieces.empty() && lineWidth_ + width - trailing > wrap) NewLine();
        if (full_) return;
        // Only the visible part decides whether a word is cut: with wrap 100, a word of 95 and a
        // space of 10 on an empty line stay whole. A single character is placed even if it is too
        // wide.
        if (wrap > 0 && line_.pieces.empty() && width - trailing > wrap && e - b > 1) {
            // A word longer than the line: break it between characters.
            std::size_t start = b;
            // Each cluster goes through AddPieces by itself, which wraps as needed: with wrap 50
            // and clusters 20 wide, two fill a line to 40 and the third would reach 60, so it
            // starts the next.
            for (std::size_t i = b + 1; i <= e; ++i)
                if (i == e || clusterStarts_[i]) {
                    if (i > start) AddPieces(PiecesOf(start, i), wrap);
                    start = i;
                }
            return;
        }
        AddPieces(std::move(pieces), wrap);
    }

    void AddPieces(std::vector<Piece> pieces, float wrap) {
        float width = 0;
        for (const Piece& p : pieces) width += p.width;
        // An empty line accepts anything, otherwise a piece wider than wrap would never be placed.
        // A lone space piece may hang over the edge, since FinishLine takes trailing spaces off
        // the width.
        if (wrap > 0 && !line_.pieces.empty() && lineWidth_ + width > wrap &&
            !(pieces.size() == 1 && pieces[0].space))
            NewLine();
        if (full_) return;
        for (Piece& p : pieces) line_.pieces.push_back(p);
        lineWidth_ += width;
    }

    // The line is stored before the count is tested. Once maxLines is reached, full_ drops all
    // later text and also stops the closing FinishLine in Run from adding one line too many.
    void NewLine() {
        FinishLine();
        if (style_.maxLines > 0 && static_cast<int>(l_.lines.size()) >= style_.maxLines)
            full_ = true;
    }

    void FinishLine() {
        if (full_) return;
        Line line = std::move(line_);
        line_ = {};
        lineWidth_ = 0;
        float trailing = 0;
        for (const Piece& p : line.pieces) {
            line.width += p.width;
            trailing = p.space ? trailing + p.width : 0;
        }
        // Leaving trailing spaces out keeps centred and right-aligned lines placed by their
        // visible text.
        line.width -= trailing;
        auto metrics = [&](int face) {
            TTF_Font* f = l_.faces[face];
            if (!f) return;
            line.ascent = std::max(line.ascent, static_cast<float>(TTF_FontAscent(f)));
            // SDL_ttf gives the descent as a negative number, so the sign is turned to make it a
            // height below the baseline.
            line.descent = std::max(line.descent, static_cast<float>(-TTF_FontDescent(f)));
        };
        metrics(0);  // every line is at least as tall as the chain's first face
        for (const Piece& p : line.pieces) metrics(p.face);
        l_.lines.push_back(std::move(line));
    }

    Layout& l_;
    // Held by reference, like the layout, so a Builder must not outlive the arguments it was made
    // with.
    const TextStyle& style_;
    std::vector<int> faceOf_;
    std::vector<bool> clusterStarts_;
    Line line_;
    float lineWidth_ = 0;
    // Set by NewLine at maxLines and never cleared.
    bool full_ = false;
};

Layout MakeLayout(std::string_view text, const TextStyle& style) {
    Layout l;
    l.text = ParseColorCodes(text, style.colorCodes);
    if (l.text.chars.empty()) return l;
    Builder(l, style).Run();
    if (style.effect != TextEffect::None)
        l.margin = std::max(1, static_cast<int>(std::lround(style.pixelSize / 14.0f)));
    // Line spacing goes between lines only: two lines of height 20 with spacing 4 give 44.
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        l.width = std::max(l.width, l.lines[i].width);
        l.height += l.lines[i].ascent + l.lines[i].descent + (i > 0 ? style.lineSpacing : 0);
    }
    return l;
}

// Lays one glyph surface over the picture, with straight alpha. The surface must be ARGB8888; only
// its alpha is read, as coverage, and the colour comes from the argument. Pixels outside the
// picture are skipped.
void Blend(std::vector<std::uint8_t>& out, int w, int h, const SDL_Surface* s, int x0, int y0,
           Color color) {
    const auto* base = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const int ty = y0 + y;
        if (ty < 0 || ty >= h) continue;
        // Rows are found by pitch because a surface may pad them beyond its width.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(base + static_cast<std::size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const int tx = x0 + x;
            if (tx < 0 || tx >= w) continue;
            const float a = static_cast<float>(row[x] >> 24) / 255.0f * color.a;
            if (a <= 0) continue;
            std::uint8_t* px = &out[(static_cast<std::size_t>(ty) * w + tx) * 4];
            const float da = px[3] / 255.0f;
            // Coverage 0.5 over an existing alpha of 0.5 gives 0.75. As a is above zero here, oa
            // is too, and the division below has a non-zero divisor.
            const float oa = a + da * (1 - a);
            for (int k = 0; k < 3; ++k) {
                const float o = (color[k] * a + px[k] / 255.0f * da * (1 - a)) / oa;
                px[k] = static_cast<std::uint8_t>(std::lround(std::clamp(o, 0.0f, 1.0f) * 255));
            }
            px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255));
        }
    }
}

// A least-recently-used cache: each map entry holds its key's place in `order`, so the two
// containers must change together.
struct Cache {
    static constexpr std::size_t kEntries = 2048;
    std::list<std::string> order;  // oldest first
    std::unordered_map<std::string,
                       std::pair<std::shared_ptr<const UIImage>, std::list<std::string>::iterator>>
        map;
};
Cache& TheCache() {
    static Cache c;
    return c;
}

}  // namespace

// Any style field that affects the picture has to be part of this key, or Render would return a
// picture made for another style. The closing bar separates the style from the text Render
// appends.
std::string TextStyle::Key() const {
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "%d|%.4g,%.4g,%.4g,%.4g|%d|%.1f|%d|%.1f|%d|%d|%.4g,%.4g,%.4g,%.4g|", pixelSize,
                  color.r, color.g, color.b, color.a, static_cast<int>(alignment), wrapWidth,
                  maxLines, lineSpacing, colorCodes ? 1 : 0, static_cast<int>(effect),
                  effectColor.r, effectColor.g, effectColor.b, effectColor.a);
    return font.name + "|" + buf;
}

TextMetrics TextRenderer::Measure(std::string_view text, const TextStyle& style) {
    const Layout l = MakeLayout(text, style);
    if (l.lines.empty()) return {};
    return {{std::ceil(l.width) + 2 * l.margin, std::ceil(l.height) + 2 * l.margin},
            static_cast<int>(l.lines.size())};
}

namespace {

// The text's picture: `width` x `height` RGBA pixels; empty for nothing to draw.
struct Painted {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

Painted PaintText(std::string_view text, const TextStyle& style) {
    const Layout l = MakeLayout(text, style);
    // Text of spaces alone has a line but no width, so there is nothing to paint.
    if (l.lines.empty() || l.width <= 0) return {};
    const int w = static_cast<int>(std::ceil(l.width)) + 2 * l.margin;
    const int h = static_cast<int>(std::ceil(l.height)) + 2 * l.margin;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4, 0);

    // Render each piece once in white; passes tint it.
    struct Drawn {
        SDL_Surface* surface;
        int x, y;  // top-left in the picture, before the pass offset
        Color color;
    };
    std::vector<Drawn> drawn;
    float top = static_cast<float>(l.margin);
    // The share of the free room put on the left: a line of 60 in a layout 100 wide starts 20 in
    // when centred and 40 in when right-aligned.
    const float align = style.alignment == TextAlign::Left     ? 0
                        : style.alignment == TextAlign::Center ? 0.5f
                                                               : 1;
    for (const Line& line : l.lines) {
        float x = l.margin + (l.width - line.width) * align;
        for (const Piece& p : line.pieces) {
            TTF_Font* font = l.faces[p.face];
            if (font && !p.space) {
                TTF_SetFontScriptName(font, p.script ? p.script : "Latn");
                const std::string utf8 =
                    EncodeUtf8(std::u32string_view(l.text.chars).substr(p.begin, p.end - p.begin));
                SDL_Surface* s =
                    TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
                if (s) {
                    SDL_Surface* argb =
                        s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                    // This also frees the original when the conversion failed and argb is null.
                    // From here `drawn` holds the surface until the last pass frees it.
                    if (argb != s) SDL_FreeSurface(s);
                    // A colour code replaces the label's colour, but its alpha is multiplied by
                    // the label's, so fading the label fades coloured words too. The piece is
                    // placed by the difference in ascents, which puts all faces of a line on one
                    // baseline: ascent 16 in a line of 20 starts 4 lower.
                    const auto& c = l.text.colors[p.begin];
                    if (argb)
                        drawn.push_back({argb, static_cast<int>(std::lround(x)),
                                         static_cast<int>(
                                             std::lround(top + line.ascent - TTF_FontAscent(font))),
                                         c ? Color(Vec3(*c), c->a * style.color.a) : style.color});
                }
            }
            // Spaces are not drawn but still move the next piece along.
            x += p.width;
        }
        top += line.ascent + line.descent + style.lineSpacing;
    }
    // Offsets equal the margin, so the effect reaches exactly into the room the layout reserved
    // for it.
    std::vector<Vec2> effectOffsets;
    const float m = static_cast<float>(l.margin);
    if (style.effect == TextEffect::Shadow) effectOffsets = {{m, m}};
    if (style.effect == TextEffect::Outline)
        effectOffsets = {{-m, -m}, {0, -m}, {m, -m}, {-m, 0}, {m, 0}, {-m, m}, {0, m}, {m, m}};
    // The effect of every piece is painted before any lettering, otherwise one piece's outline
    // could cover its neighbour's letters.
    for (Vec2 o : effectOffsets)
        for (const Drawn& d : drawn) {
            Color c = style.effectColor;
            c.a *= d.color.a;
            Blend(pixels, w, h, d.surface, d.x + static_cast<int>(o.x), d.y + static_cast<int>(o.y),
                  c);
        }
    for (const Drawn& d : drawn) {
        Blend(pixels, w, h, d.surface, d.x, d.y, d.color);
        SDL_FreeSurface(d.surface);
    }
    return {w, h, std::move(pixels)};
}

}  // namespace

std::shared_ptr<const UIImage> TextRenderer::Render(std::string_view text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    Cache& cache = TheCache();
    std::string key = style.Key();
    key.append(text);
    if (auto it = cache.map.find(key); it != cache.map.end()) {
        // Moving the key to the back marks it as just used; splice keeps the stored iterator
        // valid.
        cache.order.splice(cache.order.end(), cache.order, it->second.second);
        return it->second.first;
    }
    Painted painted = PaintText(text, style);
    // Empty results are not cached, so such a text is laid out again on each call.
    if (painted.pixels.empty()) return nullptr;
    auto picture =
        std::make_shared<UIImage>(painted.width, painted.height, std::move(painted.pixels));
    picture->AccountAs(MemoryKind::Fonts);
    // Once in a texture the pixels may go; a 3D text asking for them later paints them again.
    picture->SetPainter(
        [text = std::string(text), style] { return PaintText(text, style).pixels; });
    std::shared_ptr<const UIImage> image = std::move(picture);
    cache.order.push_back(key);
    cache.map[key] = {image, std::prev(cache.order.end())};
    // Eviction drops only the cache's own reference, so a picture still held elsewhere lives on.
    // The map entry goes first because its key is read from the list's front.
    while (cache.map.size() > Cache::kEntries) {
        cache.map.erase(cache.order.front());
        cache.order.pop_front();
    }
    return image;
}

std::vector<char32_t> TextRenderer::MissingGlyphs(std::string_view text, const FontRef& font) {
    std::vector<char32_t> missing;
    FontLibrary& fonts = FontLibrary::Get();
    // Codes are not interpreted here, so the brackets and digits of a colour code are checked like
    // other characters.
    for (char32_t c : ParseColorCodes(text, false).chars) {
        if (c < 0x20 || IsSpace(c) || c == 0x200B || c == 0xFEFF) continue;
        const int face = fonts.FaceFor(font.name, 24, c);
        // A face found outside the declared chain counts as missing too, even though it can draw
        // the character. Each character is reported once, in order of first appearance.
        if ((face < 0 || face >= fonts.DeclaredFaces(font.name)) &&
            std::find(missing.begin(), missing.end(), c) == missing.end())
            missing.push_back(c);
    }
    return missing;
}

// Both containers are emptied together because the map's entries point into the list.
void TextRenderer::ClearCache() {
    TheCache().map.clear();
    TheCache().order.clear();
}

}  // namespace engine
