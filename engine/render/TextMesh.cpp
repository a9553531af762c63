/*
 * Turns a string into an outlined picture and works out the quad that shows it. Picture is the
 * centre: it gets ink from RasterizeText, passes it through Outlined and keeps the result until
 * the text, size or outline changes. WorldSize scales that picture to units and AnchorOffset
 * builds on WorldSize, so asking either may draw the picture first. The replaceable rasteriser is
 * one static shared by all text meshes.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderInstances.h"
#include "engine/ui/TextRenderer.h"

namespace engine {
namespace {

TextRasterizer& Rasterizer() {
    static TextRasterizer rasterizer;
    return rasterizer;
}

// The letters in R (and G, B), letters plus a round outline `radius` pixels wide in A.
std::shared_ptr<const Image> Outlined(const Image& ink, int radius) {
    // The picture grows by the radius on every side so the outline of edge letters is not cut off:
    // 100 x 40 ink with radius 3 gives 106 x 46.
    Image out(ink.width + 2 * radius, ink.height + 2 * radius);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const int sx = x - radius, sy = y - radius;
            const bool inside = sx >= 0 && sy >= 0 && sx < ink.width && sy < ink.height;
            const std::uint8_t letter = inside ? ink.At(sx, sy)[3] : 0;
            std::uint8_t cover = letter;
            // Takes the strongest ink within a disc around the pixel. Once cover reaches 255 no
            // further row can raise it, so the search ends early. With radius 0 the disc is the
            // pixel itself and A equals R.
            for (int dy = -radius; dy <= radius && cover < 255; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    if (dx * dx + dy * dy > radius * radius) continue;
                    const int ix = sx + dx, iy = sy + dy;
                    if (ix < 0 || iy < 0 || ix >= ink.width || iy >= ink.height) continue;
                    cover = std::max(cover, ink.At(ix, iy)[3]);
                }
            std::uint8_t* p = out.At(x, y);
            p[0] = p[1] = p[2] = letter;
            p[3] = cover;
        }
    out.serial = Textures::NextSerial();
    return std::make_shared<const Image>(std::move(out));
}

}  // namespace

// Pictures already drawn are kept until their own text, size or outline changes.
void SetTextRasterizer(TextRasterizer rasterizer) { Rasterizer() = std::move(rasterizer); }

// The UI's bold font (all ten languages), the same faces and shaping the labels use.
std::shared_ptr<Image> RasterizeWithUIFont(std::string_view utf8, int pixelHeight) {
    TextStyle style;
    style.font.name = "ui";
    // A 48 pixel line asks for a 36 pixel font; tiny requests stop at 4.
    style.pixelSize = std::max(4, pixelHeight * 3 / 4);  // a line is about 1.33 em high
    style.alignment = TextAlign::Center;
    style.colorCodes = false;
    const std::shared_ptr<const UIImage> ui = TextRenderer::Render(utf8, style);
    if (!ui || ui->width() <= 0 || ui->height() <= 0) {
        if (!utf8.empty()) Log("TextMesh: no font face to draw \"" + std::string(utf8) + "\"");
        return nullptr;
    }
    auto img = std::make_shared<Image>();
    img->width = ui->width();
    img->height = ui->height();
    img->rgba = ui->pixels();
    return img;
}

std::shared_ptr<Image> RasterizeText(std::string_view utf8, int pixelHeight) {
    if (Rasterizer()) return Rasterizer()(utf8, pixelHeight);
    return RasterizeWithUIFont(utf8, pixelHeight);
}

TextMesh::~TextMesh() { RenderInstances<TextMesh>::Leave(this); }

void TextMesh::Awake() { RenderInstances<TextMesh>::Join(this); }

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
    t.Field("text", &TextMesh::text);
    t.Field("color", &TextMesh::color);
    t.Field("outlineColor", &TextMesh::outlineColor);
    t.Field("characterSize", &TextMesh::characterSize);
    t.Field("fontSize", &TextMesh::fontSize);
    t.Field("anchor", &TextMesh::anchor,
            {{"UpperLeft", TextAnchor::UpperLeft},
             {"UpperCenter", TextAnchor::UpperCenter},
             {"UpperRight", TextAnchor::UpperRight},
             {"MiddleLeft", TextAnchor::MiddleLeft},
             {"MiddleCenter", TextAnchor::MiddleCenter},
             {"MiddleRight", TextAnchor::MiddleRight},
             {"LowerLeft", TextAnchor::LowerLeft},
             {"LowerCenter", TextAnchor::LowerCenter},
             {"LowerRight", TextAnchor::LowerRight}});
    t.Field("faceCamera", &TextMesh::faceCamera);
}

std::shared_ptr<const Image> TextMesh::Picture() const {
    const int size = std::clamp(fontSize, 8, 256);
    const bool outline = outlineColor.a > 0;
    // The last condition tries again on each call when non-empty text has no picture yet. Only the
    // presence of an outline counts here, since the picture stores coverage and no colours.
    if (text != pictureText_ || size != pictureSize_ || outline != pictureOutline_ ||
        (!picture_ && !text.empty())) {
        pictureText_ = text;
        pictureSize_ = size;
        pictureOutline_ = outline;
        picture_.reset();
        // Outline width follows the size: 48 / 14 gives 3 pixels, while 8 / 14 gives 0 and is
        // raised to 1.
        if (std::shared_ptr<Image> ink = RasterizeText(text, size); ink && !ink->empty())
            picture_ = Outlined(*ink, outline ? std::max(1, size / 14) : 0);
    }
    return picture_;
}

Vec2 TextMesh::WorldSize() const {
    const auto picture = Picture();
    if (!picture) return {0, 0};
    // characterSize covers one line of the picture.
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    // Two lines at 0.4 units in a picture 128 pixels high give 0.8 / 128 = 0.00625 units per
    // pixel. The outline margin counts as part of the height.
    const float unitsPerPixel =
        characterSize * static_cast<float>(lines) / static_cast<float>(picture->height);
    return {picture->width * unitsPerPixel, picture->height * unitsPerPixel};
}

Vec2 TextMesh::AnchorOffset() const {
    const Vec2 size = WorldSize();
    const int a = static_cast<int>(anchor);
    // Relies on TextAnchor listing three columns per row, in this order.
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre, 2 right/lower
    // UpperLeft gives half the width right and half the height down, which puts the quad's upper
    // left corner on the object.
    return {(1 - column) * size.x * 0.5f, (row - 1) * size.y * 0.5f};
}

}  // namespace engine
