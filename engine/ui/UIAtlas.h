#pragma once
// The sprite atlas: every frame the screens name ("CH16", "G_1_7", "rank_03", "Gem_01", ...),
// painted at start-up into one RGBA picture from the small shape descriptions in
// assets/atlas/*.json (AtlasDescription.h tells the format). The frame names are known as
// soon as the descriptions are read (headless too, for the content check); the picture is
// painted the first time something draws.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIImage.h"

namespace engine {

struct AtlasFrame {
    int x = 0, y = 0;           // atlas pixels, top-left
    int width = 0, height = 0;  // atlas pixels (one reference unit each at natural size)
    Vec4 border{0, 0, 0, 0};  // pixels kept unstretched by sliced sprites: left, top, right, bottom
};

class UIAtlas {
public:
    // The game's atlas from the content directory's assets/atlas/ (read on first use, and
    // again when the content directory changes).
    static UIAtlas& Default();
    // Forgets the default atlas (after the content directory changed, in tests).
    static void ResetDefault();

    // Reads every description file of `dir` (names only; painting waits for image()).
    // Problems are appended to `errors` (or logged); a broken frame is left out.
    bool LoadDescriptions(const std::string& dir, std::vector<std::string>* errors = nullptr);

    bool Has(std::string_view name) const;
    // The frame's place in the picture (paints the picture if needed), or nullptr.
    const AtlasFrame* Find(std::string_view name);
    std::vector<std::string> Names() const;
    // The painted picture (painted now if it was not yet).
    const std::shared_ptr<const UIImage>& image();

    ~UIAtlas();
    UIAtlas();

private:
    struct Impl;
    void Paint();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
