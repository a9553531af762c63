/*
 * Holds one shared picture and draws it as a single tinted quad. Encoded bytes are unpacked to
 * RGBA and passed to SetPixels, which fills a fresh image and swaps it in only once Assign accepts
 * the data. A rejected picture therefore returns false with the previous one still showing.
 */
#include "engine/ui/UITexture.h"

#include <stb/stb_image.h>

#include <cstring>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

bool UITexture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    auto image = std::make_shared<UIImage>();
    if (!image->Assign(width, height, std::move(rgba))) {
        Log("UITexture: pixel data does not match " + std::to_string(width) + " x " +
            std::to_string(height));
        return false;
    }
    // Replacing the pointer, not the old image's contents, leaves other holders of that image
    // unaffected.
    image_ = std::move(image);
    return true;
}

bool UITexture::SetEncoded(std::string_view bytes) {
    // stb_image takes the length as an int, so a larger size would not survive the casts below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return Log("UITexture: no picture data"), false;
    int w = 0, h = 0, channels = 0;
    // A small file can claim a huge picture: read the size first and refuse what would not fit
    // a texture anyway, before any pixels are unpacked.
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                               static_cast<int>(bytes.size()), &w, &h, &channels))
        return Log(std::string("UITexture: cannot decode picture: ") + stbi_failure_reason()),
               false;
    if (w > kMaxEncodedSide || h > kMaxEncodedSide)
        return Log("UITexture: the picture is larger than " + std::to_string(kMaxEncodedSide) +
                   " pixels a side"),
               false;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data)
        return Log(std::string("UITexture: cannot decode picture: ") + stbi_failure_reason()),
               false;
    // Widening w first does the product in size_t; the largest accepted picture, 4096 x 4096,
    // takes 67108864 bytes.
    std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return SetPixels(w, h, std::move(rgba));
}

void UITexture::Draw(UIDrawContext& context) {
    if (!image_ || image_->width() == 0) return;
    const Color c = DrawnColor(context.alpha);
    // uvRect stores a size but the quad takes two corners: {0.25, 0, 0.5, 1} spans u 0.25 to 0.75.
    context.list.AddQuad(image_, context.rect, {uvRect.x, uvRect.y},
                         {uvRect.x + uvRect.z, uvRect.y + uvRect.w}, c);
}

void UITexture::Describe(TypeBuilder<UITexture>& t) {
    t.Inherit<UIWidget>();
    t.Field("uvRect", &UITexture::uvRect);
}

}  // namespace engine
