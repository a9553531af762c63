#include "engine/render/Texture.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>

#include "engine/core/MemoryAccount.h"

namespace engine {
namespace {

// Shared by Register and NextSerial's outside callers, so no two images numbered here get the same
// serial.
std::uint64_t gSerial = 0;

using Painter = std::function<Image()>;

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Smooth noise of 0..1 that wraps every `period` cells (a power of two), so the picture
// tiles: stb_perlin's gradient noise, read off the lattice planes (z = 0.5) and scaled so its
// spread matches the value noise the art was drawn with (a standard deviation of about 0.22).
float SmoothNoise(float x, float y, int period, int seed) {
    constexpr float kSpread = 0.76f;
    const float n = stb_perlin_noise3_seed(x, y, 0.5f, period, period, 0, seed);
    return std::clamp(0.5f + kSpread * n, 0.0f, 1.0f);
}

Image Solid(Color c) {
    Image img(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) img.Set(x, y, c);
    return img;
}

// A round, soft-edged white dot: the default particle.
Image SoftDot(int size, float hardness) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to -1..1, so the dot is symmetric: in a picture of 64 the
            // first column lies at -0.984 and the last at 0.984.
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            // A higher exponent pulls the dot in: halfway out, alpha is about 0.33 for 1.6 and
            // 0.09 for 3.5.
            const float a = std::pow(std::clamp(1 - d, 0.0f, 1.0f), hardness);
            img.Set(x, y, {1, 1, 1, a});
        }
    return img;
}

// A puff: the soft dot broken up by noise.
Image Smoke(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float n = SmoothNoise(x / 8.0f, y / 8.0f, size / 8, 7) * 0.6f +
                            SmoothNoise(x / 4.0f, y / 4.0f, size / 4, 11) * 0.4f;
            const float a = std::clamp(1 - d, 0.0f, 1.0f) * (0.4f + 0.8f * n);
            img.Set(x, y, {1, 1, 1, std::min(a, 1.0f)});
        }
    return img;
}

// Tileable fractal noise, equalised so that its values are spread evenly over 0..1: a
// dissolve level of p then leaves a share p of the surface (see the dissolve shader).
Image DissolveNoise(int size) {
    std::vector<float> v(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float sum = 0, amp = 0.5f;
            for (int octave = 0, cells = 4; octave < 5; ++octave, cells *= 2, amp *= 0.5f) {
                const float scale = static_cast<float>(cells) / size;
                sum += amp * SmoothNoise(x * scale, y * scale, cells, 31 + octave);
            }
            v[static_cast<std::size_t>(y) * size + x] = sum;
        }
    std::vector<std::size_t> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    Image img(size, size);
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const float g = static_cast<float>(rank) / (order.size() - 1);
        const int x = static_cast<int>(order[rank] % size),
                  y = static_cast<int>(order[rank] / size);
        img.Set(x, y, {g, g, g, 1});
    }
    return img;
}

// Grass or earth: near-white with soft patches and fine speckle, to multiply a colour by.
Image Ground(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float patches = SmoothNoise(x / 32.0f, y / 32.0f, size / 32, 3);
            const float speckle = SmoothNoise(x / 2.0f, y / 2.0f, size / 2, 5);
            const float v = 0.80f + 0.14f * patches + 0.06f * speckle;
            img.Set(x, y, {v, v * 1.01f, v * 0.97f, 1});
        }
    return img;
}

// With size 64 and 8 cells the integer division makes squares of 8 pixels; the top left one has an
// even sum and takes b.
Image Checker(int size, int cells, Color a, Color b) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.Set(x, y, ((x * cells / size + y * cells / size) % 2) ? a : b);
    return img;
}

// The sniper scope: black all round a clear circle, with a thin dark ring, a fine crosshair
// and range marks. 2:1, so that covering a wide screen crops only the black sides.
Image Scope(int width, int height) {
    Image img(width, height);
    // At height 512 the radius is about 240.6, which leaves room for the 4 pixel ring before the
    // edge at 256.
    const float cx = width * 0.5f, cy = height * 0.5f, radius = height * 0.47f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            Color c{0, 0, 0, 1};
            if (d < radius) {
                // The lens: clear, darkening towards the rim.
                const float edge = d / radius;
                // Clear out to 82% of the radius, then darker: at 91% the alpha is half of 0.85,
                // about 0.43.
                c = {0, 0, 0, std::clamp((edge - 0.82f) / 0.18f, 0.0f, 1.0f) * 0.85f};
                // The lines start 4% of the radius from the centre, leaving a gap around the dot.
                const bool onLine = (std::fabs(dx) < 1.1f && std::fabs(dy) > radius * 0.04f) ||
                                    (std::fabs(dy) < 1.1f && std::fabs(dx) > radius * 0.04f);
                const bool thick = (std::fabs(dx) < 3.0f && std::fabs(dy) > radius * 0.55f) ||
                                   (std::fabs(dy) < 3.0f && std::fabs(dx) > radius * 0.55f);
                bool mark = false;
                for (int k = 1; k <= 4; ++k) {
                    // Marks sit at 10, 20, 30 and 40% of the radius; the absolute values repeat
                    // them on all four arms.
                    const float at = radius * 0.1f * k;
                    if (std::fabs(std::fabs(dy) - at) < 1.0f && std::fabs(dx) < radius * 0.025f)
                        mark = true;
                    if (std::fabs(std::fabs(dx) - at) < 1.0f && std::fabs(dy) < radius * 0.025f)
                        mark = true;
                }
                if (onLine || thick || mark) c = {0.02f, 0.02f, 0.02f, 0.95f};
                // Set after the lines so that the dot ends up on top.
                if (d < 2.0f) c = {0.85f, 0.1f, 0.1f, 1};  // the red centre dot
            } else if (d < radius + 4) {
                c = {0.12f, 0.12f, 0.12f, 1};
            }
            img.Set(x, y, c);
        }
    return img;
}

// Zoomed without a scope: a soft dark vignette, clear in the middle.
Image Vignette(int width, int height) {
    Image img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float dx = (x + 0.5f) / width * 2 - 1, dy = (y + 0.5f) / height * 2 - 1;
            // Dividing by the root of 2 puts the corners at 1. The middle of an edge is then
            // 0.707, which gives an alpha of about 0.37.
            const float d = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f);
            img.Set(x, y, {0, 0, 0, std::clamp((d - 0.45f) / 0.55f, 0.0f, 1.0f) * 0.8f});
        }
    return img;
}

// Holds functions rather than images, so nothing is painted until asked for. The std::less<>
// comparator lets a string_view be looked up without building a string.
const std::map<std::string, Painter, std::less<>>& Painters() {
    static const std::map<std::string, Painter, std::less<>> painters = {
        {"white",
         [] {
             return Solid({1, 1, 1, 1});
         }},
        {"black",
         [] {
             return Solid({0, 0, 0, 1});
         }},
        {"particle", [] { return SoftDot(64, 1.6f); }},
        {"spark", [] { return SoftDot(32, 3.5f); }},
        {"smoke", [] { return Smoke(64); }},
        {"noise", [] { return DissolveNoise(128); }},
        {"ground", [] { return Ground(128); }},
        {"checker",
         [] {
             return Checker(64, 8, {0.85f, 0.85f, 0.85f, 1}, {1, 1, 1, 1});
         }},
        {"scope", [] { return Scope(1024, 512); }},
        {"scope_null", [] { return Vignette(512, 256); }},
    };
    return painters;
}

std::map<std::string, std::shared_ptr<const Image>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<const Image>, std::less<>> library;
    return library;
}

}  // namespace

void Image::Set(int x, int y, Color c) {
    std::uint8_t* p = At(x, y);
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

void Textures::Register(std::string name, Image image) {
    image.serial = NextSerial();
    const auto bytes = static_cast<std::int64_t>(image.rgba.capacity());
    MemoryAccount::Add(MemoryKind::Pictures, bytes);
    Library()[std::move(name)] =
        std::shared_ptr<const Image>(new Image(std::move(image)), [bytes](const Image* i) {
            MemoryAccount::Add(MemoryKind::Pictures, -bytes);
            delete i;
        });
}

std::shared_ptr<const Image> Textures::Find(std::string_view name) {
    auto& library = Library();
    if (auto it = library.find(name); it != library.end()) return it->second;
    const auto& painters = Painters();
    auto p = painters.find(name);
    if (p == painters.end()) return nullptr;
    Register(std::string(name), p->second());
    return library.find(name)->second;
}

// Answers without painting, so checking a name costs no picture.
bool Textures::Has(std::string_view name) {
    return Library().contains(name) || Painters().contains(name);
}

// Counts from 1, which leaves 0, the default in Image, for images that were never numbered.
std::uint64_t Textures::NextSerial() { return ++gSerial; }

void RegisterTextureAssetKind() {
    Assets::RegisterKind("texture", [](std::string_view name) { return Textures::Has(name); });
}

}  // namespace engine
