/*
 * Loads atlas descriptions, the shipped ones and small ones written to a temporary folder, and
 * checks the frames, error messages and memory counts that come out. A frame is found by name,
 * atlas.image gives the page it lies on, and its x, y, width and height select its part of that
 * page's pixels. The needed names come partly from the rows of the weapon tables, so a longer
 * table asks for more painted frames. Reading pixels() can paint a page, and so change the memory
 * count.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Content.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/MemoryAccount.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISprite.h"
#include "support/TempDir.h"

using engine::UIAtlas;

namespace {

// Gives -1 for a table that cannot be read, so the loop over it in NamedFrames adds no names. A
// header, 8 rows and an empty last line give -1 + 9 = 8.
int TableRows(const std::string& file) {
    const auto text = engine::ReadContentFile("tables/" + file);
    if (!text) return -1;
    std::istringstream lines(*text);
    std::string line;
    int rows = -1;  // not the header
    while (std::getline(lines, line))
        if (!line.empty()) ++rows;
    return rows;
}

// Every frame name the screens ask for.
std::vector<std::string> NamedFrames() {
    std::vector<std::string> names = {"ButtonDefault",
                                      "ButtonPressed_Green",
                                      "BB_UI_Button_Gray",
                                      "BB_UI_Button_Green2",
                                      "OnOffSwitch_On",
                                      "OnOffSwitch_Off",
                                      "BTN_ON",
                                      "BTN_OFF",
                                      "star_full",
                                      "star_empty",
                                      "Gold_01",
                                      "Gem_01",
                                      "None",
                                      "G_0",
                                      "CH16",
                                      "CH9",
                                      "CH7",
                                      "CH15",
                                      "CH17"};
    for (int i = 1; i <= 5; ++i) names.push_back("MBG_" + std::to_string(i));
    // The 0 is part of the prefix, not padding: 3 gives rank_03 and 15 gives rank_015.
    for (int i = 1; i <= 15; ++i) names.push_back("rank_0" + std::to_string(i));
    // Names count the weapon tables from 0 and files from 1: the first row of Weapon1.csv asks for
    // G_0_1.
    for (int c = 0; c < 4; ++c)
        for (int w = 1; w <= TableRows("Weapon" + std::to_string(c + 1) + ".csv"); ++w)
            names.push_back("G_" + std::to_string(c) + "_" + std::to_string(w));
    // How many names each prefix has, numbered from 0, so C_S_ runs from C_S_0 to C_S_37.
    const std::pair<const char*, int> skins[] = {
        {"C_S_", 38}, {"C_H_", 54}, {"C_FA_", 1}, {"C_B_", 5}, {"C_F_", 1}};
    for (auto [prefix, count] : skins)
        for (int s = 0; s < count; ++s) names.push_back(prefix + std::to_string(s));
    return names;
}

}  // namespace

TEST(Atlas, has_a_painted_frame_for_every_name_the_screens_use) {
    UIAtlas& atlas = UIAtlas::Default();
    const auto names = NamedFrames();
    // The names that need no table come to 19 + 5 + 15 + 99 = 138, so passing takes at least 33
    // weapon rows; unread tables stop the test here.
    ASSERT_GT(names.size(), 170u);  // the weapon tables were read
    for (const std::string& name : names) {
        const engine::AtlasFrame* f = atlas.Find(name);
        ASSERT_NE(f, nullptr) << name;
        // A readable picture: a good part of it drawn, in more than one colour.
        const engine::UIImage& image = *atlas.image(*f);
        std::set<std::uint32_t> colours;
        int drawn = 0;
        for (int y = f->y; y < f->y + f->height; ++y)
            for (int x = f->x; x < f->x + f->width; ++x) {
                // Four bytes a pixel, row after row: on a page 100 wide, x 3 and y 2 start at (2 *
                // 100 + 3) * 4 = 812.
                const auto* p =
                    &image.pixels()[(static_cast<std::size_t>(y) * image.width() + x) * 4];
                if (p[3] < 128) continue;
                ++drawn;
                // Keeps the top four bits of each channel, so slightly different shades mostly
                // count as one colour: 0xFF, 0x80, 0x10 becomes 0x18F.
                colours.insert(p[0] >> 4 | (p[1] >> 4) << 4 | (p[2] >> 4) << 8);
            }
        const int area = f->width * f->height;
        // These two have only to exist; they may be blank.
        if (name != "None" && name != "G_0") {
            EXPECT_GT(drawn, area / 12) << name;
            EXPECT_GE(colours.size(), 2u) << name;
        }
    }
    // The pages of all frames together stay within one 2048 x 2048 texture's bytes.
    std::set<const engine::UIImage*> pages;
    for (const std::string& name : names) pages.insert(atlas.image(*atlas.Find(name)).get());
    int pixels = 0;
    for (const engine::UIImage* page : pages) pixels += page->width() * page->height();
    EXPECT_GT(pages.size(), 1u);
    EXPECT_LE(pixels, 2048 * 2048);
}

TEST(Atlas, frame_names_in_scene_fields_are_checked) {
    engine::FieldReader r;
    std::vector<std::string> errors;
    // Refused names leave their messages here; the accepted ones, with or without #atlas:, must
    // leave none, hence 2 at the end.
    r.errors = &errors;
    engine::SpriteName name;
    EXPECT_TRUE(engine::FieldCodec<engine::SpriteName>::Read("#atlas:CH16", name, r));
    EXPECT_EQ(name, "CH16");
    EXPECT_TRUE(engine::FieldCodec<engine::SpriteName>::Read("G_1_7", name, r));
    EXPECT_EQ(name, "G_1_7");
    EXPECT_FALSE(engine::FieldCodec<engine::SpriteName>::Read("CH99", name, r));
    engine::AssetRef ref;
    EXPECT_TRUE(engine::ReadAssetRef("#atlas:rank_015", ref, "atlas", r));
    EXPECT_FALSE(engine::ReadAssetRef("#atlas:rank_16", ref, "atlas", r));
    EXPECT_EQ(errors.size(), 2u);
}

TEST(Atlas, a_broken_description_names_its_file_and_frame_and_keeps_the_rest) {
    testing_support::TempDir dir;
    std::ofstream(dir.Path() + "/a.json") << R"({"frames": {
        "Good": {"size": [8, 8], "shapes": [{"rect": [0, 0, 8, 8], "color": "#FF0000"}]},
        "BadColour": {"size": [8, 8], "shapes": [{"circle": [4, 4, 3], "color": "$nope"}]},
        "BadShape": {"size": [8, 8], "shapes": [{"blob": [1]}]},
        "NoPicture": {"picture": "missing"}}})";
    std::ofstream(dir.Path() + "/b.json") << "{ not json";
    UIAtlas atlas;
    std::vector<std::string> errors;
    EXPECT_FALSE(atlas.LoadDescriptions(dir.Path(), &errors));
    EXPECT_EQ(atlas.Names(), std::vector<std::string>{"Good"});
    // Three bad frames and one unparsable file: an error ends neither the rest of its file nor the
    // loading of the other.
    ASSERT_EQ(errors.size(), 4u);
    for (const char* what :
         {"a.json: frame BadColour", "a.json: frame BadShape", "a.json: frame NoPicture", "b.json"})
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(what) != std::string::npos;
        })) << what;
    const engine::AtlasFrame* good = atlas.Find("Good");
    ASSERT_NE(good, nullptr);
    const auto& px = atlas.image(*good)->pixels();
    // The pixel 4 right and 4 down from the frame's corner, inside the red square; the frame's own
    // offset is added because it need not lie at the page's corner.
    const std::size_t at =
        (static_cast<std::size_t>(good->y + 4) * atlas.image(*good)->width() + good->x + 4) * 4;
    EXPECT_EQ(px[at], 255);
    EXPECT_EQ(px[at + 1], 0);
}

// Each description file is a page of its own, painted when its pixels are first asked for
// (a screen holds only the pages it draws). Once the renderer has a page in a texture it
// drops the pixels; asked for them again (a second window's textures) it paints the same.
TEST(Atlas, paints_a_page_when_first_asked_and_again_after_its_pixels_were_dropped) {
    UIAtlas atlas;
    ASSERT_TRUE(atlas.LoadDescriptions(engine::ContentPath("assets/atlas")));
    // Pages painted by earlier tests may be in the same total, so what follows compares with this
    // starting value instead of zero.
    const auto before = engine::MemoryAccount::Bytes(engine::MemoryKind::Atlas);
    const engine::AtlasFrame* crosshair = atlas.Find("CH16");
    ASSERT_NE(crosshair, nullptr);
    const auto& image = atlas.image(*crosshair);
    // Handing out the image paints nothing; the first pixels() call below does.
    EXPECT_EQ(engine::MemoryAccount::Bytes(engine::MemoryKind::Atlas), before);
    EXPECT_NE(atlas.image(*atlas.Find("rank_03")), image);
    const std::vector<std::uint8_t> painted = image->pixels();
    const auto held = engine::MemoryAccount::Bytes(engine::MemoryKind::Atlas);
    EXPECT_EQ(held, before + static_cast<std::int64_t>(painted.size()));
    ASSERT_TRUE(image->canDropPixels());
    image->DropPixels();
    EXPECT_EQ(engine::MemoryAccount::Bytes(engine::MemoryKind::Atlas),
              held - static_cast<std::int64_t>(painted.size()));
    EXPECT_EQ(image->pixels(), painted);
    EXPECT_EQ(engine::MemoryAccount::Bytes(engine::MemoryKind::Atlas), held);
    // A picture without a painter keeps its pixels.
    engine::UIImage text(2, 1, std::vector<std::uint8_t>(8, 7));
    // These 2 x 1 pixels of 4 bytes were given ready-made and nothing could paint them again, so
    // the call must leave them.
    text.DropPixels();
    EXPECT_EQ(text.pixels(), std::vector<std::uint8_t>(8, 7));
}

// A member of the wrong type in a shipped description (a copy of ranks.json with one arc's
// "from" a word) is an error that names the file, line and column; the other frames load.
TEST(AtlasDescriptions, a_member_of_the_wrong_type_is_an_error_at_its_line_and_column) {
    testing_support::TempDir dir;
    std::string text = *engine::ReadContentFile("assets/atlas/ranks.json");
    const std::size_t at = text.find("\"from\": 20");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 10, "\"from\": \"north\"");
    std::ofstream(dir.Path("ranks.json")) << text;
    int line = 1, column = 1;
    for (std::size_t i = 0; i < at + 8; ++i) text[i] == '\n' ? (++line, column = 1) : ++column;

    UIAtlas atlas;
    std::vector<std::string> errors;
    EXPECT_FALSE(atlas.LoadDescriptions(dir.Path(), &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ranks.json:" + std::to_string(line) + ":" + std::to_string(column) +
                             ": from is a string; expected a number");
    EXPECT_GT(atlas.Names().size(), 10u);

    // Overwrites the earlier copy with a syntax error, a comma before a closing brace, which is
    // reported by line and column as well.
    std::ofstream(dir.Path("ranks.json")) << "{\"frames\": {\"a\": {\"size\": [4, 4],}}}";
    errors.clear();
    EXPECT_FALSE(atlas.LoadDescriptions(dir.Path(), &errors));
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 tests for a prefix; the column number itself is left open.
    EXPECT_EQ(errors[0].rfind("ranks.json: line 1, column ", 0), 0u) << errors[0];
}
