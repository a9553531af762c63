// The include rules between the folders, checked over the source tree so that a wrong
// arrow fails the suite with the file and line to fix:
//   - engine/ never includes a game/ or app/ header;
//   - game/data never includes game/combat or game/meta, and game/services neither (the
//     screens stand above the services that pay their rewards);
//   - inside engine, a subsystem includes only its own layer and the ones below it, and two
//     subsystems of one layer never include each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Top to bottom; a subsystem may include its own layer's and any lower layer's headers.
const std::vector<std::vector<std::string>> kEngineLayers = {
    {"render"},          {"input"}, {"ui"}, {"anim", "audio", "nav", "physics", "net"},
    {"store", "crypto"}, {"core"},
};

struct Include {
    std::string file;  // relative to the source root
    int line;
    std::string target;  // as written, e.g. "engine/ui/UIWidget.h"
};

std::vector<Include> IncludesUnder(const fs::path& root, const std::string& folder) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<Include> found;
    if (!fs::exists(root / folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch m;
            if (std::regex_search(text, m, kInclude))
                found.push_back(
                    {fs::relative(entry.path(), root).generic_string(), line, m[1].str()});
        }
    }
    return found;
}

// "engine/ui/UIWidget.h" -> "ui"; "" when the path is not engine/<folder>/...
std::string Subsystem(const std::string& path) {
    static const std::regex kEngine(R"(^engine/([^/]+)/)");
    std::smatch m;
    return std::regex_search(path, m, kEngine) ? m[1].str() : "";
}

std::string Where(const Include& i) {
    return i.file + ":" + std::to_string(i.line) + ": includes " + i.target;
}

const fs::path kRoot = BULWARK_CONTENT_DIR;

}  // namespace

TEST(Layers, the_engine_includes_nothing_of_the_game_or_the_program) {
    for (const Include& i : IncludesUnder(kRoot, "engine"))
        EXPECT_FALSE(i.target.starts_with("game/") || i.target.starts_with("app/")) << Where(i);
}

TEST(Layers, game_data_and_services_include_neither_combat_nor_meta) {
    for (const char* folder : {"game/data", "game/services"}) {
        for (const Include& i : IncludesUnder(kRoot, folder)) {
            EXPECT_FALSE(i.target.starts_with("game/combat/") || i.target.starts_with("game/meta/"))
                << Where(i);
        }
    }
}

TEST(Layers, engine_subsystems_include_only_their_own_layer_and_those_below) {
    std::map<std::string, std::size_t> layerOf;
    for (std::size_t l = 0; l < kEngineLayers.size(); ++l)
        for (const std::string& s : kEngineLayers[l]) layerOf[s] = l;
    for (const auto& entry : fs::directory_iterator(kRoot / "engine")) {
        if (entry.is_directory()) {
            EXPECT_TRUE(layerOf.count(entry.path().filename().string()))
                << "engine/" << entry.path().filename().string()
                << " is in no layer: add it to kEngineLayers where it belongs";
        }
    }

    std::set<std::pair<std::string, std::string>> sameLayer;  // (from, to) across one layer
    for (const Include& i : IncludesUnder(kRoot, "engine")) {
        const std::string from = Subsystem(i.file), to = Subsystem(i.target);
        if (from.empty() || to.empty() || from == to) continue;
        if (!layerOf.count(from) || !layerOf.count(to)) continue;  // reported above
        EXPECT_GE(layerOf[to], layerOf[from])
            << Where(i) << " (" << to << " is above " << from << ")";
        if (layerOf[to] == layerOf[from]) sameLayer.insert({from, to});
    }
    for (const auto& [from, to] : sameLayer)
        EXPECT_FALSE(sameLayer.count({to, from}))
            << "engine/" << from << " and engine/" << to << " include each other";
}
