#pragma once
// A widget that shows a whole picture made at run time: a downloaded promotion image, a
// generated preview. Give it RGBA pixels (SetPixels) or encoded PNG/JPEG bytes (SetEncoded);
// until then it draws nothing. `uvRect` picks the part of the picture shown (0..1, y down).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/UIImage.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UITexture : public UIWidget {
public:
    Vec4 uvRect{0, 0, 1, 1};  // x, y, width, height of the picture shown, 0..1, y down

    // Shows `rgba` (width * height * 4 bytes, rows top to bottom). False (and nothing
    // changes) when the size does not match.
    bool SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    static constexpr int kMaxEncodedSide = 4096;  // pixels; larger pictures are refused
    // Decodes a PNG or JPEG picture and shows it. False (and nothing changes) on bad data or
    // a picture wider or taller than kMaxEncodedSide.
    bool SetEncoded(std::string_view bytes);
    // Shows a picture shared with others (or nothing, with nullptr).
    void SetImage(std::shared_ptr<UIImage> image) { image_ = std::move(image); }
    const std::shared_ptr<UIImage>& image() const { return image_; }

    void Draw(UIDrawContext& context) override;
    static void Describe(TypeBuilder<UITexture>& t);

private:
    std::shared_ptr<UIImage> image_;
};

}  // namespace engine
