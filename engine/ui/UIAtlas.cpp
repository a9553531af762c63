#include "engine/ui/UIAtlas.h"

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
constexpr int kAtlasWidth = 2048;  // pixels
constexpr int kPadding = 2;        // pixels between frames (edges are copied into it)
}  // namespace

struct UIAtlas::Impl {
    std::vector<AtlasFrameDescription> descriptions;
    std::map<std::string, AtlasFrame, std::less<>> frames;  // filled when painted
    std::map<std::string, std::size_t, std::less<>> index;  // name -> description
    std::shared_ptr<const UIImage> image;
    bool painted = false;
};

UIAtlas::UIAtlas() : impl_(std::make_unique<Impl>()) {}
UIAtlas::~UIAtlas() = default;

namespace {

std::mutex defaultMutex;  // the content checker may read names from a loader thread
std::unique_ptr<UIAtlas> defaultAtlas;
std::string defaultDir;  // where the default atlas was read from

}  // namespace

UIAtlas& UIAtlas::Default() {
    std::lock_guard lock(defaultMutex);
    // A test may point the content directory elsewhere: the atlas follows it.
    const std::string dir = ContentPath("assets/atlas");
    if (!defaultAtlas || dir != defaultDir) {
        defaultAtlas = std::make_unique<UIAtlas>();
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
        for (auto& f : ReadAtlasDescription(*parsed.value, places, errs)) {
            if (impl_->index.count(f.name)) {
                errs.push_back(path.filename().string() + ": frame " + f.name + " given twice");
                continue;
            }
            impl_->index[f.name] = impl_->descriptions.size();
            impl_->descriptions.push_back(std::move(f));
        }
    }
    impl_->painted = false;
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
    if (!impl_->painted) Paint();
    auto it = impl_->frames.find(name);
    return it == impl_->frames.end() ? nullptr : &it->second;
}

const std::shared_ptr<const UIImage>& UIAtlas::image() {
    if (!impl_->painted) Paint();
    return impl_->image;
}

void UIAtlas::Paint() {
    impl_->painted = true;
    impl_->frames.clear();
    // Shelf packing, tallest frames first.
    std::vector<std::size_t> order(impl_->descriptions.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto sizeOf = [&](std::size_t i) { return impl_->descriptions[i].picture.size; };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizeOf(a).y > sizeOf(b).y; });
    int x = kPadding, y = kPadding, shelf = 0;
    std::vector<std::pair<std::size_t, AtlasFrame>> placed;
    for (std::size_t i : order) {
        const int w = static_cast<int>(sizeOf(i).x), h = static_cast<int>(sizeOf(i).y);
        if (x + w + kPadding > kAtlasWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        AtlasFrame f{x, y, w, h, impl_->descriptions[i].picture.border};
        placed.push_back({i, f});
        x += w + kPadding;
        shelf = std::max(shelf, h);
    }
    int height = 1;
    while (height < y + shelf + kPadding) height *= 2;
    auto image = std::make_shared<UIImage>(kAtlasWidth, height);
    std::vector<std::uint8_t>& px = image->mutablePixels();
    auto at = [&](int ax, int ay) {
        return &px[(static_cast<std::size_t>(ay) * kAtlasWidth + ax) * 4];
    };
    // Frames paint independently: spread them over the cores (start-up time).
    std::vector<std::vector<std::uint8_t>> painted(placed.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t k; (k = next++) < placed.size();)
            painted[k] = PaintPicture(impl_->descriptions[placed[k].first].picture,
                                      placed[k].second.width, placed[k].second.height);
    };
    {
        std::vector<std::jthread> threads;
        const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        for (unsigned t = 1; t < n; ++t) threads.emplace_back(work);
        work();
    }
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const auto& [i, f] = placed[k];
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
        impl_->frames[impl_->descriptions[i].name] = f;
    }
    image->Touch();
    impl_->image = std::move(image);
}

}  // namespace engine
