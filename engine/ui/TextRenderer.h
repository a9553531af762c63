#pragma once
// Text to pictures: lays out UTF-8 text (colour codes, line breaks, wrapping) in one of the
// UI fonts and renders it with SDL_ttf (HarfBuzz shaping, per-script runs) into an RGBA
// picture, cached by text and style. Labels use it; so can the 3D renderer for floating
// damage numbers: Render("123", style) gives a picture to put on a camera-facing quad.
// Everything is in pixels here; works headless.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"

namespace engine {

struct TextStyle {
    FontRef font;
    int pixelSize = 24;                     // pixels per em
    Color color{1, 1, 1, 1};                // of text without colour codes (coded runs keep theirs)
    TextAlign alignment = TextAlign::Left;  // of lines within the picture
    float wrapWidth = 0;                    // pixels; 0 = break only at "\n"
    int maxLines = 0;                       // 0 = no limit; further lines are dropped
    float lineSpacing = 0;                  // extra pixels between lines
    bool colorCodes = true;
    TextEffect effect = TextEffect::None;
    Color effectColor{0, 0, 0, 1};

    std::string Key() const;  // what the render cache tells styles apart by
    bool operator==(const TextStyle&) const = default;
};

struct TextMetrics {
    Vec2 size{0, 0};  // pixels, effect margins included
    int lines = 0;
};

class TextRenderer {
public:
    static TextMetrics Measure(std::string_view text, const TextStyle& style);
    // The rendered text, tight around it (effect margins included); null for empty text.
    // The same text and style give the same shared picture while it is in use or cached.
    static std::shared_ptr<const UIImage> Render(std::string_view text, const TextStyle& style);
    // The characters of `text` that no face of the font's chain in assets/fonts.json can
    // draw (control characters and spaces are never missing). Such characters still show if
    // some other installed font has them, but the chain should cover every text we ship.
    static std::vector<char32_t> MissingGlyphs(std::string_view text, const FontRef& font);
    static void ClearCache();
};

}  // namespace engine
