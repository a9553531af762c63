#include <benchmark/benchmark.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/TextRenderer.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIService.h"
#include "engine/ui/UISprite.h"

namespace {

// 1,000 texts from the UI text table, cycling through the ten languages, with a few
// colour-coded numbers: what a busy set of screens shows.
std::vector<std::string> Texts() {
    std::vector<std::vector<std::string>> rows;
    const auto table = engine::ReadContentFile("tables/Language.csv");
    std::istringstream lines(table.value_or(""));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream f(line);
        for (std::string field; std::getline(f, field, ',');) fields.push_back(field);
        if (fields.size() == 11) rows.push_back(fields);
    }
    std::vector<std::string> texts;
    for (int i = 0; !rows.empty() && texts.size() < 1000; ++i) {
        const auto& row = rows[i % rows.size()];
        std::string t = row[1 + i % 10];
        if (i % 4 == 0) t = "[FFD700]+" + std::to_string(i * 37) + "[-] " + t;
        texts.push_back(t);
    }
    return texts;
}

const char* FontOf(int i) {
    static const char* fonts[10] = {"ui", "ui_ko", "ui_jp", "ui_cn", "ui_th",
                                    "ui", "ui",    "ui",    "ui",    "ui"};
    return fonts[i % 10];
}

}  // namespace

// Laying out 1,000 labels (font choice per character, shaping, wrapping to 300 pixels):
// what measuring all labels of the screens costs, with nothing cached.
static void BM_TextLayout1000Labels(benchmark::State& state) {
    const auto texts = Texts();
    engine::TextStyle style;
    style.pixelSize = 24;
    style.wrapWidth = 300;
    for (std::size_t i = 0; i < texts.size(); ++i)  // open every face once, outside the timing
        engine::TextRenderer::Measure(texts[i], {{FontOf(i)}, 24});
    for (auto _ : state)
        for (std::size_t i = 0; i < texts.size(); ++i) {
            style.font.name = FontOf(static_cast<int>(i));
            benchmark::DoNotOptimize(engine::TextRenderer::Measure(texts[i], style));
        }
    state.counters["labels"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_TextLayout1000Labels)->Unit(benchmark::kMillisecond);

// Rendering 1,000 new label pictures (layout plus rasterising), as when every label of a
// screen changes its text at once.
static void BM_TextRender1000Labels(benchmark::State& state) {
    const auto texts = Texts();
    engine::TextStyle style;
    style.pixelSize = 24;
    style.wrapWidth = 300;
    for (auto _ : state) {
        engine::TextRenderer::ClearCache();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            style.font.name = FontOf(static_cast<int>(i));
            benchmark::DoNotOptimize(engine::TextRenderer::Render(texts[i], style));
        }
    }
    state.counters["labels"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_TextRender1000Labels)->Unit(benchmark::kMillisecond);

// One frame's UI draw list for 200 widgets (100 sprites, 100 labels whose pictures are
// cached): the layout walk, ordering and triangles the renderer uploads each frame.
static void BM_UIDrawList200Widgets(benchmark::State& state) {
    engine::Screen::SetSize(1280, 720);
    engine::World world;
    auto* ui = world.AddService(std::make_unique<engine::UIService>(world));
    for (int i = 0; i < 100; ++i) {
        auto* s = world.CreateObject("Sprite")->AddComponent<engine::UISprite>();
        s->spriteName = i % 2 ? "Button_Blue" : "Gem_01";
        s->spriteType = i % 2 ? engine::SpriteType::Sliced : engine::SpriteType::Simple;
        s->transform().localPosition = {static_cast<float>(i % 10) * 120 - 600,
                                        static_cast<float>(i / 10) * 70 - 330, 0};
        auto* l = world.CreateObject("Label", &s->transform())->AddComponent<engine::UILabel>();
        l->text = "+" + std::to_string(i * 10);
        l->stretch = true;
    }
    ui->BuildDrawList();  // paint the atlas and the labels once
    std::size_t vertices = 0;
    for (auto _ : state) vertices = ui->BuildDrawList().vertices.size();
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_UIDrawList200Widgets)->Unit(benchmark::kMicrosecond);

// Painting every page of the atlas from its descriptions, as the first frames that draw
// them do.
static void BM_PaintAtlas(benchmark::State& state) {
    for (auto _ : state) {
        engine::UIAtlas atlas;
        atlas.LoadDescriptions(engine::ContentPath("assets/atlas"));
        std::set<const engine::UIImage*> pages;
        for (const std::string& name : atlas.Names())
            pages.insert(atlas.image(*atlas.Find(name)).get());
        for (const engine::UIImage* page : pages) benchmark::DoNotOptimize(page->pixels().data());
        state.counters["frames"] = static_cast<double>(atlas.Names().size());
    }
}
BENCHMARK(BM_PaintAtlas)->Unit(benchmark::kMillisecond)->Iterations(2);
