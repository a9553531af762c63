#pragma once
// Text in the 3D scene (floating damage numbers, signs): a line (or lines) of text drawn
// on a quad at the object's position, `characterSize` units high per line, with a dark
// outline so it reads over anything. By default it turns to face the camera.
//
// The glyphs come from the text rasteriser: the UI's bold font "ui" through the UI's text
// renderer (every language of the game, shaped as labels are); SetTextRasterizer replaces it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Turns UTF-8 text into a coverage picture: white pixels whose alpha is the ink, about
// `pixelHeight` pixels per line; nullptr when nothing can be drawn.
using TextRasterizer =
    std::function<std::shared_ptr<Image>(std::string_view utf8, int pixelHeight)>;
void SetTextRasterizer(TextRasterizer rasterizer);  // empty: the UI font again
std::shared_ptr<Image> RasterizeText(std::string_view utf8, int pixelHeight);

class TextMesh : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    Color outlineColor{0, 0, 0, 0.85f};  // alpha 0: no outline
    float characterSize = 0.4f;          // units: the height of one line
    int fontSize = 48;                   // pixels per line of the picture (sharpness)
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool faceCamera = true;  // false: lies in the object's XY plane, read from -Z

    // The outlined picture of the current text, redrawn when the text, size or outline
    // changes: R is the letters, A the letters with their outline. Null for empty text.
    std::shared_ptr<const Image> Picture() const;
    // Width and height in units of the quad the picture is drawn on.
    Vec2 WorldSize() const;
    // Where the quad's centre sits relative to the object, in units along its right and up.
    Vec2 AnchorOffset() const;

    ~TextMesh() override;
    void Awake() override;

    static void Describe(TypeBuilder<TextMesh>& t);

private:
    mutable std::shared_ptr<const Image> picture_;
    mutable std::string pictureText_;
    mutable int pictureSize_ = 0;
    mutable bool pictureOutline_ = false;
};

}  // namespace engine
