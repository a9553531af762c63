#include "engine/ui/UIAtlas.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/Content.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/ui/AtlasDescription.h"

namespace engine {

namespace {
constexpr int kMaxPageWidth = 2048;   // pixels
constexpr int kMaxPageHeight = 8192;  // pixels; the packer's limit, far above what frames need
constexpr int kPadding = 2;           // pixels between frames (edges are copied into it)
}  // namespace

struct UIAtlas::Impl {
    // The frames of one description file: one texture, made when a screen first draws one of
    // them, so a screen holds only the pages it shows (the lobby none of the outfits).
    struct Page {
        std::vector<std::size_t> members;  // description indexes
        bool packed = false;
        std::shared_ptr<const UIImage> image;
    };
    std::vector<AtlasFrameDescription> descriptions;
    std::vector<std::size_t> pageOf;                        // description -> page
    std::map<std::string, AtlasFrame, std::less<>> frames;  // of the packed pages
    std::map<std::string, std::size_t, std::less<>> index;  // name -> description
    std::vector<Page> pages;
};

UIAtlas::UIAtlas() : impl_(std::make_unique<Impl>()) {}
UIAtlas::~UIAtlas() = default;

namespace {

// A frame's picture and where it stands in the atlas.
struct PlacedPicture {
    AtlasPicture picture;
    AtlasFrame frame;
};

// A page's pixels, `width` x `height`.
std::vector<std::uint8_t> PaintPage(const std::vector<PlacedPicture>& pictures, int width,
                                    int height) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4, 0);
    auto at = [&](int ax, int ay) { return &px[(static_cast<std::size_t>(ay) * width + ax) * 4]; };
    // Frames paint independently: spread them over the cores (start-up time).
    std::vector<std::vector<std::uint8_t>> painted(pictures.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t k; (k = next++) < pictures.size();)
            painted[k] = PaintPicture(pictures[k].picture, pictures[k].frame.width,
                                      pictures[k].frame.height);
    };
    {
        std::vector<std::jthread> threads;
        const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        for (unsigned t = 1; t < n; ++t) threads.emplace_back(work);
        work();
    }
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const AtlasFrame& f = pictures[k].frame;
        const auto& pixels = painted[k];
        for (int row = 0; row < f.height; ++row)
            std::copy_n(&pixels[static_cast<std::size_t>(row) * f.width * 4], f.width * 4,
                        at(f.x, f.y + row));
        // Copy the edge pixels one pixel outwards, so filtering at a frame's edge does not
        // pull in its neighbours (or transparent padding for frames with solid edges).
        for (int row = -1; row <= f.height; ++row) {
            const int sy = std::clamp(row, 0, f.height - 1);
            std::copy_n(at(f.x, f.y + sy), 4, at(f.x - 1, f.y + row));
            std::copy_n(at(f.x + f.width - 1, f.y + sy), 4, at(f.x + f.width, f.y + row));
            if (row == -1 || row == f.height)
                std::copy_n(at(f.x, f.y + sy), f.width * 4, at(f.x, f.y + row));
        }
    }
    return px;
}

std::mutex defaultMutex;  // the content checker may read names from a loader thread
std::unique_ptr<UIAtlas> defaultAtlas;
std::string defaultDir;  // where the default atlas was read from

}  // namespace

UIAtlas& UIAtlas::Default() {
    std::lock_guard lock(defaultMutex);
    // A test may point the content directory elsewhere: the atlas follows it.
    const std::string dir = ContentPath("assets/atlas");
    // Replacing the atlas destroys the old one, so references from earlier calls must not be kept
    // across a directory change or ResetDefault.
    if (!defaultAtlas || dir != defaultDir) {
        defaultAtlas = std::make_unique<UIAtlas>();
        // Remembered even if loading reports errors, so a faulty directory is not read again on
        // every call.
        defaultDir = dir;
        std::vector<std::string> errors;
        defaultAtlas->LoadDescriptions(dir, &errors);
        for (const std::string& e : errors) Log("atlas: " + e);
    }
    return *defaultAtlas;
}

void UIAtlas::ResetDefault() {
    std::lock_guard lock(defaultMutex);
    defaultAtlas.reset();
}

bool UIAtlas::LoadDescriptions(const std::string& dir, std::vector<std::string>* errors) {
    std::vector<std::string> local;
    std::vector<std::string>& errs = errors ? *errors : local;
    const std::size_t before = errs.size();
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) errs.push_back("cannot read " + dir + ": " + ec.message());
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string name = path.filename().string();
        const auto text = ReadTextFile(path.string());
        if (!text) {
            errs.push_back(name + ": cannot be read");
            continue;
        }
        const JsonParse parsed = ParseJsonText(*text, /*comments=*/false);
        if (!parsed.value) {
            errs.push_back(name + ": " + parsed.error);
            continue;
        }
        const JsonPlaces places(name, *text, *parsed.value);
        Impl::Page page;
        for (auto& f : ReadAtlasDescription(*parsed.value, places, errs)) {
            if (impl_->index.count(f.name)) {
                errs.push_back(path.filename().string() + ": frame " + f.name + " given twice");
                continue;
            }
            impl_->index[f.name] = impl_->descriptions.size();
            page.members.push_back(impl_->descriptions.size());
            impl_->pageOf.push_back(impl_->pages.size());
            impl_->descriptions.push_back(std::move(f));
        }
        if (!page.members.empty()) impl_->pages.push_back(std::move(page));
    }
    if (!errors)
        for (const std::string& e : local) Log("atlas: " + e);
    return errs.size() == before;
}

bool UIAtlas::Has(std::string_view name) const {
    return impl_->index.find(name) != impl_->index.end();
}

std::vector<std::string> UIAtlas::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, i] : impl_->index) names.push_back(name);
    return names;
}

const AtlasFrame* UIAtlas::Find(std::string_view name) {
    auto described = impl_->index.find(name);
    if (described == impl_->index.end()) return nullptr;
    const std::size_t page = impl_->pageOf[described->second];
    if (!impl_->pages[page].packed) Pack(page);
    auto it = impl_->frames.find(name);
    return it == impl_->frames.end() ? nullptr : &it->second;
}

const std::shared_ptr<const UIImage>& UIAtlas::image(const AtlasFrame& frame) const {
    return impl_->pages[frame.page].image;
}

void UIAtlas::Pack(std::size_t pageIndex) {
    Impl::Page& page = impl_->pages[pageIndex];
    page.packed = true;
    // stb_rect_pack places the frames (skyline, bottom-left first), each with the padding
    // after it; the padding before the first row and column is left free.
    std::vector<stbrp_rect> rects(page.members.size());
    std::int64_t area = 0;
    int widest = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Vec2 size = impl_->descriptions[page.members[i]].picture.size;
        rects[i].id = static_cast<int>(page.members[i]);
        rects[i].w = static_cast<int>(size.x) + kPadding;
        rects[i].h = static_cast<int>(size.y) + kPadding;
        area += static_cast<std::int64_t>(rects[i].w) * rects[i].h;
        widest = std::max(widest, rects[i].w + kPadding);
    }
    // About square, so a page of a few small frames is not one wide strip.
    int width = 64;
    while (width < kMaxPageWidth && (width < widest || std::int64_t{width} * width < area))
        width *= 2;
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context packer;
    stbrp_init_target(&packer, width - kPadding, kMaxPageHeight - kPadding, nodes.data(),
                      static_cast<int>(nodes.size()));
    stbrp_pack_rects(&packer, rects.data(), static_cast<int>(rects.size()));
    std::vector<PlacedPicture> pictures;
    int used = kPadding;
    for (const stbrp_rect& r : rects) {
        const AtlasFrameDescription& d = impl_->descriptions[static_cast<std::size_t>(r.id)];
        if (!r.was_packed) {
            Log("UIAtlas: no room for frame " + d.name);
            continue;
        }
        const AtlasFrame frame{r.x + kPadding, r.y + kPadding,   r.w - kPadding,
                               r.h - kPadding, d.picture.border, pageIndex};
        pictures.push_back({d.picture, frame});
        impl_->frames[d.name] = frame;
        used = std::max(used, r.y + r.h + kPadding);
    }
    // As tall as the frames need (OpenGL 3.3 takes any size), and painted only when its
    // pixels are asked for; once in a texture they may go again.
    auto image = std::make_shared<UIImage>(
        width, used,
        [pictures = std::move(pictures), width, used] { return PaintPage(pictures, width, used); });
    image->AccountAs(MemoryKind::Atlas);
    page.image = std::move(image);
}

}  // namespace engine
