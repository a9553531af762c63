#pragma once
// The sprite atlas: every frame the screens name ("CH16", "G_1_7", "rank_03", "Gem_01", ...),
// painted into RGBA pictures from the small shape descriptions in assets/atlas/*.json
// (AtlasDescription.h tells the format), one picture (page) for each file. The frame names
// are known as soon as the descriptions are read (headless too, for the content check); a
// page is laid out when one of its frames is first found and painted when it is first drawn.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIImage.h"

namespace engine {

struct AtlasFrame {
    int x = 0, y = 0;           // pixels of its page, top-left
    int width = 0, height = 0;  // pixels (one reference unit each at natural size)
    Vec4 border{0, 0, 0, 0};  // pixels kept unstretched by sliced sprites: left, top, right, bottom
    std::size_t page = 0;     // which picture of the atlas it is in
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
    // The frame's place in its page's picture, or nullptr.
    const AtlasFrame* Find(std::string_view name);
    std::vector<std::string> Names() const;
    // The picture of a found frame's page (its pixels are painted when first asked for).
    const std::shared_ptr<const UIImage>& image(const AtlasFrame& frame) const;

    ~UIAtlas();
    UIAtlas();

private:
    struct Impl;
    void Pack(std::size_t page);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
