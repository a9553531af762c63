#pragma once
// A small built-in bitmap font (5 x 7 cells: digits, Latin letters, common signs) for text
// that must draw before, or without, the real fonts: 3D damage numbers and signs.
#include <memory>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

// White text with alpha coverage, about `pixelHeight` pixels per line; lower-case letters
// draw as capitals and characters the font lacks as a box. Lines split at '\n'.
std::shared_ptr<Image> RasterizeBuiltinFont(std::string_view utf8, int pixelHeight);

}  // namespace engine
