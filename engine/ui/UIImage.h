#pragma once
// An RGBA picture in memory that the UI draws from: the sprite atlas, a label's rendered text,
// a downloaded picture in a UITexture. The renderer uploads it once per version and frees its
// copy when the image is gone (TakeReleased). Shared by pointer: whoever draws keeps it alive.
// A picture that can be painted again (the atlas: several megabytes) lets the renderer drop
// its pixels once they are in a texture; asked for them after that, it paints them again.
// One made with only its painter holds no pixels until they are first asked for.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/MemoryAccount.h"

namespace engine {

class UIImage {
public:
    UIImage();
    UIImage(int width, int height);  // transparent black
    UIImage(int width, int height, std::vector<std::uint8_t> rgba);
    // Painted by `paint` (width * height * 4 bytes) when the pixels are first asked for.
    UIImage(int width, int height, std::function<std::vector<std::uint8_t>()> paint);
    ~UIImage();
    UIImage(const UIImage&) = delete;
    UIImage& operator=(const UIImage&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA8, straight (not premultiplied) alpha, rows top to bottom, width * 4 bytes a row.
    const std::vector<std::uint8_t>& pixels() const;
    // Write access; call Touch() after changing pixels so the renderer uploads again.
    std::vector<std::uint8_t>& mutablePixels();

    // What paints the pixels again (the same size) after DropPixels.
    void SetPainter(std::function<std::vector<std::uint8_t>()> paint) {
        painter_ = std::move(paint);
    }
    bool canDropPixels() const { return static_cast<bool>(painter_); }
    // Frees the pixels of an image with a painter (they are in a texture now); nothing else.
    void DropPixels() const;
    void Touch() { ++version_; }
    // Replaces size and pixels (rgba.size() must be width * height * 4; else nothing changes
    // and false is returned).
    bool Assign(int width, int height, std::vector<std::uint8_t> rgba);

    // Which kind of memory the pixels count as (MemoryAccount); a new image is a picture.
    void AccountAs(MemoryKind kind);

    std::uint64_t id() const { return id_; }            // unique for the program's run
    std::uint32_t version() const { return version_; }  // grows on every change

    // Ids of the images destroyed since the last call (for the renderer to free its copies).
    static std::vector<std::uint64_t> TakeReleased();

private:
    std::uint64_t id_;
    std::uint32_t version_ = 1;
    int width_ = 0;
    int height_ = 0;
    mutable std::vector<std::uint8_t> rgba_;  // empty while dropped
    std::function<std::vector<std::uint8_t>()> painter_;
    mutable bool dropped_ = false;
    MemoryKind kind_ = MemoryKind::Pictures;
    mutable std::int64_t accounted_ = 0;  // bytes in the memory account
    void Account() const;
};

}  // namespace engine
