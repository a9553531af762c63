// Every registered component type is in the game: a shipped scene or template places it, or
// it is a tool no player meets, or an alternative the shipped content does not use, with
// the reason. A type with none of these fails, so nothing built is left out of
// the game unnoticed. The listing of every type and where it is goes to the test's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core/Registry.h"

namespace {

namespace fs = std::filesystem;

// Compares the component registry with the shipped content in both directions. Placements()
// searches the scene and template files for type names, and the test then sorts each registered
// type into placed, tool or unused, failing on a type that fits none of them. A type that is
// placed must not also have a row in the two tables of reasons, and each row must name a type that
// is still registered. So placing, adding, renaming or removing a component may call for a change
// to the tables as well.
struct Reason {
    const char* type;
    const char* why;
};

// Tools for designers and developers, never shown to a player.
const Reason kToolsOnly[] = {
    {"Test", "debug overlay: three buttons that log table rows"},
    {"Language_Test", "forces a language in a designer's test scene"},
    {"FireParticles4", "a particle test: spawns its particle wherever the pointer clicks"},
    {"mag", "a magnet stub with no content that is never collected"},
    {"Probe", "the test program's own recording component"},
};

// Alternatives the shipped content does not use, and why.
const Reason kNotUsed[] = {
    {"BulletCS", "a collision bullet; the gun's rocket, shell and bolt are Player_Bullet"},
    {"BulletCS1", "a simple bullet; the gun's projectiles are Player_Bullet"},
    {"BulletCS_Rocket", "a rocket that damages through its blast; the shipped rocket is "
                        "Player_Bullet with an explosion volume"},
    {"Bombdam_Rocket", "the blast of BulletCS_Rocket; the shipped blasts are OnTrigerDamage"},
    {"SurvivalMode", "an independent survival spawner; every survival entry streams its "
                     "monsters through the stage director (SurvivalMode_)"},
    {"TimeManger_", "a play-time counter; the battle's results add the director's stream "
                    "time to the play time"},
    {"MeshCollider", "collision for imported mesh geometry; every shipped level is boxes"},
    {"GroundDie", "a damaging floor; no shipped map has one"},
    {"Item_Material", "a material pickup; the monsters' drops are Item_Box pickups"},
    {"Billboard", "turns an object to the camera; the battle's numbers and banners are "
                  "screen texts (MessagePopup)"},
    {"Slash", "grows a slash effect; the melee swing draws the weapon's trail"},
    {"DissolveOnCollision", "a dissolve started by a contact; the boss dissolves on its death "
                            "(DissolveOnClick)"},
    {"DissolveOnSceneLoad", "a dissolve started with the scene; the boss dissolves on its death "
                            "(DissolveOnClick)"},
    {"Gun_Active", "shows the gun model of \"SelectedGun\", which nothing writes; the weapon "
                   "models follow WeaponOb_Set"},
    {"Button_ToUpgrade", "the lobby's upgrade button calls Lobby_Script.toupgrade"},
    {"PlayerInfor", "the lobby's level line is PlayerInfor1, which adds the name and rank"},
    {"Lobby_Event", "empties an event label; the lobby has none (events show on the sheet "
                    "screen)"},
    {"Player_Send_Function", "relays an animation event of an imported rig; the player's "
                             "procedural rig sends none"},
    {"Language_Set_Csv_infor", "a label with an information text; the loading screens pick "
                               "their tips in code (TipText)"},
    {"Language_Set", "a label with its texts typed in per language; every shipped label "
                     "takes its text from the tables (Language_Set_Csv)"},
    {"UI_MOVE", "plays a panel's clip; the shipped panels move with tweens"},
    {"fps_CharacterPack_viewscript", "an orbit camera; the preview screens spin the model "
                                     "with TouchRotation"},
    {"ReelcastAds_Marlowbay", "free gold paid without a video; the draw screen's "
                              "ReelcastAds_Marlowbay2 pays it by video"},
    {"ReelcastAds_Marlowbay_game", "free gold shown by chance and paid without a video; the "
                                   "draw screen's ReelcastAds_Marlowbay2 pays it by video"},
};

// A file that is empty or cannot be opened gives empty text, which simply adds no placements.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Type name -> the first shipped file (relative path) that places it.
std::map<std::string, std::string> Placements() {
    std::map<std::string, std::string> where;
    // The files are searched as text, not parsed, so a "type" key with a text value counts at any
    // depth, with or without spaces around the colon: "type" : "Slash" gives Slash. Names that are
    // not components do no harm, since the test looks up registered names only.
    const std::regex typeField("\"type\"\\s*:\\s*\"([^\"]+)\"");
    const fs::path root(BULWARK_CONTENT_DIR);
    // A missing folder makes the iterator throw, so a wrong content path fails the test at once
    // instead of reporting every type as unplaced.
    for (const char* folder : {"scenes", "templates"})
        for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            const std::string text = Read(e.path());
            // Relative with forward slashes, so the listing does not depend on where the content
            // folder lies.
            const std::string file = fs::relative(e.path(), root).generic_string();
            // The matches point into `text`, which must therefore stay a named variable that
            // outlives the loop. emplace leaves an existing entry alone, so the first file found
            // stands. Directory order is unspecified, so that may be another file on another
            // machine; the test relies only on there being one.
            for (std::sregex_iterator m(text.begin(), text.end(), typeField), end; m != end; ++m)
                where.emplace((*m)[1].str(), file);
        }
    return where;
}

// Takes a pair of pointers because the two tables differ in length. Names must match whole, so
// BulletCS does not find the row of BulletCS1. Null means the type has no row, and the caller uses
// the result as a yes or no.
const Reason* Find(const Reason* begin, const Reason* end, const std::string& type) {
    for (const Reason* r = begin; r != end; ++r)
        if (type == r->type) return r;
    return nullptr;
}

}  // namespace

TEST(ComponentsInTheGame, every_registered_type_is_placed_or_has_a_reason) {
    const auto placed = Placements();
    const auto& registry = engine::Registry::Global();
    std::ostringstream listing;
    for (const std::string& type : registry.Names()) {
        const auto at = placed.find(type);
        // Both tables are searched even for a placed type, because a row left over from before it
        // was placed must be noticed.
        const Reason* tool = Find(std::begin(kToolsOnly), std::end(kToolsOnly), type);
        const Reason* unused = Find(std::begin(kNotUsed), std::end(kNotUsed), type);
        if (at != placed.end()) {
            listing << type << ": placed in " << at->second << "\n";
            // If a scene began to use Slash, for example, this would fail until its row is taken
            // out of kNotUsed.
            EXPECT_FALSE(tool || unused) << type << " is placed yet listed as not in the game";
        } else if (tool) {
            listing << type << ": tool only, " << tool->why << "\n";
        } else if (unused) {
            listing << type << ": not used, " << unused->why << "\n";
        } else {
            // The failure does not end the test, so one run names every type that still needs a
            // place or a reason.
            ADD_FAILURE() << type << " is registered but no shipped scene or template places it "
                          << "and it is listed neither as a tool nor with a reason";
        }
    }
    // The other direction: the loop above starts from registered names, so it would never notice a
    // row whose type was renamed or removed.
    auto registered = [&](const Reason& r) {
        EXPECT_NE(registry.Find(r.type), nullptr) << r.type << " is listed but not registered";
    };
    std::for_each(std::begin(kToolsOnly), std::end(kToolsOnly), registered);
    std::for_each(std::begin(kNotUsed), std::end(kNotUsed), registered);
    // None of the checks above stops the test, so the listing is printed even when some of them
    // fail.
    std::cout << listing.str();
}
