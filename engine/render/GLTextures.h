#pragma once
// The GL copies of pictures: library images and text pictures (keyed by their serial) and
// UI images (keyed by id, re-uploaded when their version grows). Copies that went unused
// for a while are freed, so changing damage numbers do not pile up textures.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

class UIImage;

class GLTextures {
public:
    GLTextures();
    ~GLTextures();
    GLTextures(const GLTextures&) = delete;
    GLTextures& operator=(const GLTextures&) = delete;

    // The texture of a library picture by name; the white texture when there is none.
    GLuint Named(std::string_view name, bool repeat);
    GLuint OfImage(const std::shared_ptr<const Image>& image, bool repeat);
    GLuint OfUIImage(const UIImage& image);
    void ReleaseUIImage(std::uint64_t id);
    GLuint white() const { return white_; }

    // Call once a frame: frees copies unused for `kIdleFrames` frames.
    void EndFrame();

private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t lastUsed = 0;
        std::uint32_t version = 0;
        std::shared_ptr<const Image> keep;  // holds a library image alive while cached
        std::int64_t bytes = 0;             // in the memory account
    };
    static void Account(Entry& e, std::int64_t bytes);
    static void Free(Entry& e);
    static constexpr std::uint64_t kIdleFrames = 300;

    GLuint white_ = 0;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, Entry> images_;    // by Image serial and wrap mode
    std::unordered_map<std::uint64_t, Entry> uiImages_;  // by UIImage id
};

}  // namespace engine
