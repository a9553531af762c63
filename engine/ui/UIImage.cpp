#include "engine/ui/UIImage.h"

#include <atomic>
#include <mutex>

namespace engine {
namespace {

std::atomic<std::uint64_t> nextId{1};

struct Released {
    std::mutex mutex;  // images may die on a loader thread
    std::vector<std::uint64_t> ids;
};
// Never destroyed: images held by other statics die during the program's exit and still
// report here.
Released& TheReleased() {
    static Released* r = new Released;
    return *r;
}

}  // namespace

UIImage::UIImage() : id_(nextId++) {}

UIImage::UIImage(int width, int height) : UIImage() {
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
        rgba_.assign(static_cast<std::size_t>(width) * height * 4, 0);
    }
    Account();
}

UIImage::UIImage(int width, int height, std::vector<std::uint8_t> rgba) : UIImage() {
    Assign(width, height, std::move(rgba));
}

UIImage::UIImage(int width, int height, std::function<std::vector<std::uint8_t>()> paint)
    : UIImage() {
    if (width > 0 && height > 0 && paint) {
        width_ = width;
        height_ = height;
        painter_ = std::move(paint);
        dropped_ = true;
    }
}

UIImage::~UIImage() {
    MemoryAccount::Add(kind_, -accounted_);
    Released& r = TheReleased();
    std::lock_guard lock(r.mutex);
    r.ids.push_back(id_);
}

bool UIImage::Assign(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return false;
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    dropped_ = false;
    painter_ = {};  // it paints the picture replaced
    Touch();
    Account();
    return true;
}

const std::vector<std::uint8_t>& UIImage::pixels() const {
    if (dropped_) {
        rgba_ = painter_();
        dropped_ = false;
        Account();
    }
    return rgba_;
}

std::vector<std::uint8_t>& UIImage::mutablePixels() {
    pixels();
    return rgba_;
}

void UIImage::DropPixels() const {
    if (!painter_ || dropped_) return;
    std::vector<std::uint8_t>().swap(rgba_);  // frees the bytes, as clear() would not
    dropped_ = true;
    Account();
}

void UIImage::Account() const {
    const auto bytes = static_cast<std::int64_t>(rgba_.capacity());
    MemoryAccount::Add(kind_, bytes - accounted_);
    accounted_ = bytes;
}

void UIImage::AccountAs(MemoryKind kind) {
    MemoryAccount::Add(kind_, -accounted_);
    kind_ = kind;
    MemoryAccount::Add(kind_, accounted_);
}

std::vector<std::uint64_t> UIImage::TakeReleased() {
    Released& r = TheReleased();
    std::lock_guard lock(r.mutex);
    std::vector<std::uint64_t> out;
    // Swapping under the lock empties the shared list, so an id is handed out once.
    out.swap(r.ids);
    return out;
}

}  // namespace engine
