// Every word a player reads comes from the text tables: no string literal in the game's code
// holds a non-ASCII text, and no label of a shipped scene or template shows a text of its own
// instead of a text id, except the names and marks listed here with the reason each stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Template.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The string literals of C++ source, comments skipped.
std::vector<std::string> Literals(const std::string& code) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
            if (i == std::string::npos) break;
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (code[i] == '\'') {
            for (++i; i < code.size() && code[i] != '\''; ++i)
                if (code[i] == '\\') ++i;
        } else if (code[i] == '"') {
            std::string literal;
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                if (code[i] == '\\') literal += code[i++];
                literal += code[i];
            }
            out.push_back(literal);
        }
    }
    return out;
}

bool HasNonAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

bool HasLetter(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

// Scenes a player never reaches: the developer's screens, opened with --scene.
const std::set<std::string> kDeveloperScenes = {
    "scenes/Showcase.json",   "scenes/Training.json",       "scenes/TestArena.json",
    "scenes/TestBattle.json", "scenes/MonsterGallery.json", "scenes/BossDissolve.json"};

// Label texts that are the same in every language, each with why.
const std::set<std::string> kSameInEveryLanguage = {
    "BULWARK",          // the game's name
    "X",                // the close mark of a panel
    "Facebook",         // a service's name
    "x1", "x3", "x10",  // the number of keys a boss raid costs
    // The language buttons: each language's name in that language, so a player who cannot
    // read the current one still finds their own.
    "English", "한국어", "日本語", "简体中文", "ไทย", "Indonesia", "Русский", "Tiếng Việt",
    "Português", "Deutsch"};

// What a label shows for good on its own, or "" when a table text replaces it on its first
// frame or the text has no words.
std::string OwnWords(const engine::ComponentDesc& label,
                     const std::vector<engine::ComponentDesc>& siblings) {
    for (const engine::ComponentDesc& c : siblings)
        if (c.typeName == "Language_Set_Csv" || c.typeName == "Language_Set_Csv_infor" ||
            c.typeName == "TipText")
            return "";
    const auto text = label.fields.find("text");
    if (text == label.fields.end() || !text->is_string()) return "";
    const std::string t = text->get<std::string>();
    return HasLetter(t) ? t : "";
}

// `parent` names the object's parent from the file's root ("UI/Window").
void Walk(const engine::ObjectDesc& d, const std::string& file, const std::string& parent,
          std::vector<std::string>& found) {
    const std::string& name = d.hasName || !d.base ? d.name : d.base->root.name;
    const std::string path = parent.empty() ? name : parent + "/" + name;
    for (const engine::ComponentDesc& c : d.components) {
        if (c.typeName == "UILabel") {
            const std::string words = OwnWords(c, d.components);
            if (!words.empty() && !kSameInEveryLanguage.count(words))
                found.push_back(file + ": " + path + " shows \"" + words + "\"");
        }
        if (c.typeName == "Language_Set" && c.fields.contains("ENG"))
            found.push_back(file + ": " + path +
                            " types its texts into the scene: give them a table row");
    }
    if (d.set.is_object())
        for (const auto& [key, fields] : d.set.items())
            if (key.ends_with(":UILabel") && fields.contains("text") &&
                fields["text"].is_string() && HasLetter(fields["text"].get<std::string>()) &&
                !kSameInEveryLanguage.count(fields["text"].get<std::string>()))
                found.push_back(file + ": " + path + " sets " + key + " to \"" +
                                fields["text"].get<std::string>() + "\"");
    for (const engine::ObjectDesc& child : d.children) Walk(child, file, path, found);
}

std::string Lines(const std::vector<std::string>& v) {
    std::string all;
    for (const std::string& s : v) all += s + "\n";
    return all;
}

}  // namespace

TEST(LiteralTexts, the_game_code_holds_no_text_of_one_language) {
    // Each file listed here holds such literals for a reason of its own.
    const std::set<std::string> allowed = {
        "game/data/DataManager.cpp",                 // debug-log lines, never shown to a player
        "game/data/localization/Language_Core.cpp",  // the fixed look-up no screen calls
    };
    std::vector<std::string> found;
    const fs::path root = BULWARK_CONTENT_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        if (allowed.count(file)) continue;
        for (const std::string& literal : Literals(Read(entry.path())))
            if (HasNonAscii(literal)) found.push_back(file + ": \"" + literal + "\"");
    }
    EXPECT_TRUE(found.empty()) << "put these texts in the text tables:\n" << Lines(found);
}

TEST(LiteralTexts, every_label_of_the_shipped_content_shows_a_table_text) {
    std::vector<std::string> found, ignored;
    for (const std::string& name : engine::SceneNames()) {
        const std::string file = engine::SceneFilePath(name);
        if (kDeveloperScenes.count(file)) continue;
        const auto scene = engine::LoadSceneDesc(name, &ignored);
        ASSERT_TRUE(scene) << file;
        for (const engine::ObjectDesc& d : scene->objects) Walk(d, file, "", found);
    }
    const fs::path templates = engine::ContentPath("templates");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(templates)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name =
            fs::relative(entry.path(), templates).replace_extension().generic_string();
        if (name.starts_with("showcase/")) continue;  // the developer's showcase models
        const engine::Template t = engine::Template::Load(name, &ignored);
        ASSERT_TRUE(t) << name;
        Walk(t.desc()->root, t.desc()->file, "", found);
        ++files;
    }
    EXPECT_GT(files, 20);
    EXPECT_TRUE(found.empty()) << "give these labels a Language_Set_Csv with a table row:\n"
                               << Lines(found);
}

TEST(LiteralTexts, the_scan_finds_literals_outside_comments) {
    const std::string code =
        "// \"注释\"\nShow(\"金币\" + x); /* \"块\" */ char c = '\"'; Log(\"a\\\"b\");";
    const std::vector<std::string> literals = Literals(code);
    ASSERT_EQ(literals.size(), 2u);
    EXPECT_EQ(literals[0], "金币");
    EXPECT_EQ(literals[1], "a\\\"b");
}
