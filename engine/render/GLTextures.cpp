/*
 * Uploads a picture to GL the first time it is asked for and hands back the same texture id
 * afterwards. Each lookup stamps its entry with the current frame number, which EndFrame advances
 * and uses to drop idle library pictures; UI images stay until ReleaseUIImage or the destructor. A
 * missing or empty picture gives the one shared white texel. Construction, destruction and any
 * lookup that uploads need a current GL context.
 */
#include "engine/render/GLTextures.h"

#include "engine/core/MemoryAccount.h"
#include "engine/ui/UIImage.h"

namespace engine {
namespace {

// The bytes of a texture of that size; a mipmapped one a third more.
std::int64_t TextureBytes(int width, int height, bool mipmapped) {
    const std::int64_t base = static_cast<std::int64_t>(width) * height * 4;
    // A full mipmap chain adds about a third: 256 x 256 is 262144 bytes, 349525 with mipmaps.
    return mipmapped ? base * 4 / 3 : base;
}

GLuint Upload(int width, int height, const std::uint8_t* rgba, bool repeat, GLuint reuse = 0) {
    GLuint id = reuse;
    if (!id) glGenTextures(1, &id);
    // The texture stays bound on the active unit, so a lookup that uploads changes the caller's
    // binding.
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (repeat) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return id;
}

}  // namespace

GLTextures::GLTextures() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white, false);
}

GLTextures::~GLTextures() {
    glDeleteTextures(1, &white_);
    for (auto& [serial, e] : images_) Free(e);
    for (auto& [id, e] : uiImages_) Free(e);
}

void GLTextures::Account(Entry& e, std::int64_t bytes) {
    // Only the difference is booked: growing from 16384 to 32768 bytes adds 16384, and 0 gives
    // everything back.
    MemoryAccount::Add(MemoryKind::Textures, bytes - e.bytes);
    e.bytes = bytes;
}

void GLTextures::Free(Entry& e) {
    glDeleteTextures(1, &e.id);
    Account(e, 0);
}

GLuint GLTextures::Named(std::string_view name, bool repeat) {
    if (name.empty()) return white_;
    return OfImage(Textures::Find(name), repeat);
}

GLuint GLTextures::OfImage(const std::shared_ptr<const Image>& image, bool repeat) {
    if (!image || image->empty()) return white_;
    // Wrapping is texture state, so each mode has its own copy: serial 5 uses key 10 clamped and
    // 11 repeating.
    Entry& e = images_[image->serial * 2 + (repeat ? 1 : 0)];
    if (!e.id) {
        e.id = Upload(image->width, image->height, image->rgba.data(), repeat);
        e.keep = image;
        Account(e, TextureBytes(image->width, image->height, repeat));
    }
    e.lastUsed = frame_;
    return e.id;
}

GLuint GLTextures::OfUIImage(const UIImage& image) {
    if (image.width() <= 0 || image.height() <= 0) return white_;
    Entry& e = uiImages_[image.id()];
    if (!e.id || e.version != image.version()) {
        // Refilling the existing texture keeps its id unchanged across versions. The pixels must
        // be read before DropPixels below.
        e.id = Upload(image.width(), image.height(), image.pixels().data(), false, e.id);
        e.version = image.version();
        image.DropPixels();  // where it can paint them again
        Account(e, TextureBytes(image.width(), image.height(), false));
    }
    e.lastUsed = frame_;
    return e.id;
}

void GLTextures::ReleaseUIImage(std::uint64_t id) {
    auto it = uiImages_.find(id);
    if (it == uiImages_.end()) return;
    Free(it->second);
    uiImages_.erase(it);
}

void GLTextures::EndFrame() {
    ++frame_;
    for (auto it = images_.begin(); it != images_.end();) {
        // A picture last used in frame 0 goes at the 301st call, when 301 - 0 exceeds 300.
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            Free(it->second);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
