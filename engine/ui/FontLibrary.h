#pragma once
// The UI fonts of assets/fonts.json, each a fallback chain of installed font families found
// through fontconfig, opened with SDL_ttf at the pixel sizes asked for. A character takes the
// first face of its chain that has a glyph for it; a character no face of the chain has
// is looked up once in every installed font (by charset) and that face is added to the end
// of the chain. Works without a window (SDL_ttf needs no video).
//   assets/fonts.json: {"fonts": {"ui": {"bold": true,
//                                         "faces": ["Noto Sans", "Noto Sans Thai", ...]}}}
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    // Reads assets/fonts.json of the content directory (again when that directory changes).
    static FontLibrary& Get();

    bool Has(std::string_view font) const;
    std::vector<std::string> Names() const;

    // The faces of `font` (an unknown name uses "ui") at `pixelSize` pixels per em, in chain
    // order: the first is open, the others are null until FaceFor has chosen them for a
    // character (so a Latin screen never opens the CJK faces).
    const std::vector<TTF_Font*>& Faces(std::string_view font, int pixelSize);
    // The index into Faces() of the face that draws `c` (opened at that size), or -1 if no
    // installed font can.
    int FaceFor(std::string_view font, int pixelSize, char32_t c);
    // How many faces of the chain come from assets/fonts.json (the rest were found later for
    // characters the chain lacked).
    int DeclaredFaces(std::string_view font);

    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    FontLibrary();
    void LoadChains();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
