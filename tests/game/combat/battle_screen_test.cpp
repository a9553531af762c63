// The battle screen and its results over the real battle-screen template: the loadout, the
// first frame, the HUD by mode, pause and the back key, the ways out with their loading
// scenes, the settings switches, the slot buttons, the crosshair and the end of battle with
// its pay-out, records and leaderboard reports. The leaderboard hook writes "RankEnd B : S"
// to the debug log, which the tests read. The content is the repository's without its scenes,
// so a leave shows as the engine's "couldn't be loaded" line naming the scene and the battle
// stays to show what a later end would pay.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Content.h"
#include "engine/core/Host.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Touches.h"
#include "engine/core/World.h"
#include "engine/input/TouchController.h"
#include "engine/physics/Collider.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UIService.h"
#include "engine/ui/UISprite.h"
#include "game/combat/Bim_Script.h"
#include "game/combat/DamagePackage.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/Game_Script.h"
#include "game/combat/HitMark.h"
#include "game/combat/director/InGame_MapManager.h"
#include "game/data/DataBaseScript.h"
#include "game/data/DataManager.h"
#include "game/data/DataTableManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/SafeStorePro2.h"
#include "game/data/TextIds.h"
#include "game/data/localization/Language_Set_Csv.h"
#include "game/services/FullAD_InGame_KTB.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

namespace {

// Field values for the DataTableManager. SetUp creates that component in code, with no scene to
// fill it, so it hands these to ReadObject itself before calling Initialize. The paths start with
// "tables/", one of the three folders that ContentWithoutScenes links.
const engine::Json kTableFields = engine::Json::parse(R"({
    "csv_Weapon": ["#text:tables/Weapon1.csv", "#text:tables/Weapon2.csv",
                   "#text:tables/Weapon3.csv", "#text:tables/Weapon4.csv"],
    "csv_Skin": "#text:tables/Skin.csv",
    "csv_Language": "#text:tables/Language.csv",
    "csv_InforText": "#text:tables/InforText.csv"
})");

// What a test asks of Start; the defaults give the test loadout on mission stage 12 with a
// director. Tests name just the fields they change, as in {.mode = kModeBossRaid, .stageEtc = 0}.
// Designated initializers must follow the declaration order, so moving a field here stops such
// calls from compiling.
struct Battle {
    int mode = kModeMission;
    int stage = 12;
    int stageEtc = 0;
    int difficulty = 0;
    bool testMode = true;
    bool director = true;
};

// The repository's tables, templates and assets, and no scenes.
const std::string& ContentWithoutScenes() {
    // Static, so the folder outlives the single tests and is shared by them. It is declared before
    // `path` because the lambda below puts its links inside it.
    static testing_support::TempDir dir;
    static const std::string path = [] {
        namespace fs = std::filesystem;
        // Read on the first call, while the content directory is still the repository's: SetUp
        // evaluates this function as an argument, before SetContentDir runs. Later calls return
        // the stored path and don't link again, which would throw because the links already exist.
        const fs::path source = engine::ContentDir();
        for (const char* part : {"tables", "templates", "assets"})
            fs::create_directory_symlink(source / part, fs::path(dir.Path()) / part);
        return dir.Path();
    }();
    return path;
}

// Members are public because PayOutThatIsNotStored, a free function, drives the fixture too. Many
// tests call TearDown and SetUp themselves to begin a second battle, so the two must work as a
// repeatable pair. After such a pair the Game_Script& from Start is dead, and record_, tables_ and
// host_ point to fresh values.
class BattleScreenTest : public testing::Test {
public:
    void SetUp() override {
        savedContent_ = engine::ContentDir();
        engine::SetContentDir(ContentWithoutScenes());
        previousPrefs_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        auto recording = std::make_unique<engine::RecordingHost>();
        // The raw pointer is taken before ownership moves to Host::Use. It serves to read the
        // recorded method names and is good until TearDown puts the former host back.
        host_ = recording.get();
        previousHost_ = engine::Host::Use(std::move(recording));
        engine::DebugLog::Clear();
        // A fixed seed makes the random rolls repeat from run to run, which the advert-chance test
        // needs for its bounds on a count of rolls.
        engine::Random::Seed(5);
        engine::Input::Reset();
        world_ = std::make_unique<engine::World>();
        tables_ = world_->CreateObject("Tables")->AddComponent<DataTableManager>();
        engine::FieldReader reader;
        ASSERT_TRUE(engine::Registry::Global()
                        .Find("DataTableManager")
                        ->ReadObject(tables_, kTableFields, reader));
        ASSERT_TRUE(tables_->Initialize());
        // Tests change this record before Start when the loadout should see it, since the screen
        // reads weapons, skins and upgrades while it starts.
        record_ = &DataManager::Instance()->gameData;
    }
    void TearDown() override {
        // The world goes first, so whatever its objects do while being destroyed still meets the
        // test's own host, prefs and content folder rather than the restored ones.
        world_.reset();
        // The time scale is global. A test that ends while paused would otherwise leave it at 0
        // and stop time in the next battle.
        engine::Time::timeScale = 1;
        engine::Input::Reset();
        engine::Host::Use(std::move(previousHost_));
        engine::Prefs::Use(std::move(previousPrefs_));
        engine::SetContentDir(savedContent_);
    }

    // The battle scene's objects: the director (unless left out) and the battle screen, then
    // the first frame.
    Game_Script& Start(const Battle& b) {
        // The mode, stage, entry and difficulty travel through the prefs, so they are written
        // before any battle object exists to read them.
        engine::Prefs::SetInt(pref::kMODE_TYPE, b.mode);
        engine::Prefs::SetInt(pref::kSTAGE, b.stage);
        engine::Prefs::SetInt(pref::kSTAGE_ETC, b.stageEtc);
        engine::Prefs::SetInt(pref::kDIFFICULT, b.difficulty);
        if (b.director) {
            director_ = world_->CreateObject("Director")->AddComponent<InGame_MapManager>();
            // A stage design of one wave of ten keeps the mission from clearing at once.
            director_->LevelDesign.resize(51);
            // Stage numbers index the list directly: 51 entries make 0 to 50 valid, and 50 is the
            // highest stage these tests start. The ten wave entries are empty templates; they are
            // there for their number.
            director_->LevelDesign[b.stage].EnemyW.resize(1);
            director_->LevelDesign[b.stage].EnemyW[0].EnemyOb.resize(10);
        }
        engine::SceneObject* holder = world_->CreateObject("Holder");
        holder->SetActive(false);  // so TESTMODE is set before the screen awakes
        engine::SceneObject* game =
            world_->Instantiate(engine::Template::Load("combat/hud/BattleScreen"), engine::Vec3{0},
                                engine::kIdentityQuat, &holder->transform());
        EXPECT_NE(game, nullptr);
        Game_Script* screen = game->GetComponent<Game_Script>();
        screen->TESTMODE = b.testMode;
        // Switching the holder on wakes the screen with TESTMODE already in place. The frame after
        // it runs the first update, so callers get a screen that has been through its first frame.
        holder->SetActive(true);
        Frame();
        return *screen;
    }
    void Frame(float dt = 1 / 60.f) { world_->Frame(dt); }
    static bool Shown(const Game_Script::ObjectRef& o) { return o && o->activeInHierarchy(); }
    // Searches the whole log, which SetUp clears. A test that checks several ways out therefore
    // needs a new SetUp between them, or an earlier line could satisfy a later check.
    static bool Loaded(const std::string& scene) {
        return engine::DebugLog::Contains("Scene '" + scene + "' couldn't be loaded");
    }
    // Writes the state directly instead of playing to the end. The one frame lets the screen
    // notice the change, open its panel and pay out, so tests can check the results right after
    // this call.
    void EndBattle(int state) {
        CurrentBattle().GameState = state;
        Frame();
    }
    // The shipped message service, kept across scenes in the game, so messages show.
    void AddEffects() {
        engine::Template t = engine::Template::Load("feedback/EffectManager");
        ASSERT_TRUE(t);
        world_->Instantiate(t);
    }
    // The newest system message on screen, or "".
    std::string LastMessage() const {
        // Each match overwrites the one before, so the last matching root wins. That is the newest
        // message as long as Roots() lists objects in the order they were made.
        std::string last;
        for (engine::SceneObject* o : world_->Roots())
            if (o->name.starts_with("SystemMessage"))
                if (auto* label = o->GetComponentInChildren<engine::UILabel>()) last = label->text;
        return last;
    }

    std::unique_ptr<engine::World> world_;
    DataTableManager* tables_ = nullptr;
    GameData* record_ = nullptr;
    InGame_MapManager* director_ = nullptr;
    engine::RecordingHost* host_ = nullptr;
    std::unique_ptr<engine::Host> previousHost_;
    std::unique_ptr<engine::PrefsBackend> previousPrefs_;
    std::string savedContent_;
};

}  // namespace

// --- Loadout and first frame ---

TEST_F(BattleScreenTest, the_test_loadout_ignores_the_save_record) {
    // Values that would show up if they were read: the first number is the weapon and the second
    // its level, so slot 0 would hold weapon 7 instead of the test loadout's 2.
    record_->WeaponInven_1[0] = {7, 4, 3};
    record_->SelectedSkin = {1, 1, 1, 1, 1};
    Game_Script& s = Start({});
    EXPECT_EQ(s.GUNNUM_, (Game_Script::Slots<int>{2, 4, 3, 5}));
    EXPECT_EQ(s.GTYPE1, (Game_Script::Slots<int>{0, 1, 2, 0}));
    EXPECT_EQ(s.GTYPE2, (Game_Script::Slots<int>{0, 0, 2, 0}));
    EXPECT_EQ(s.DAMAGE, (Game_Script::Slots<int>{100, 100, 100, 100}));
    EXPECT_FLOAT_EQ(s.ASPEED[2], 0.75f);
    EXPECT_FLOAT_EQ(s.ASPEED[0], 0.12f);
    EXPECT_EQ(s.AT_RANGE, (Game_Script::Slots<int>{40, 40, 5, 40}));
    EXPECT_EQ(s.CLIP_MAX[1], 90);
    EXPECT_EQ(CurrentBattle().Hp, 100);
    EXPECT_EQ(CurrentBattle().max_hp, 100);
    EXPECT_EQ(CurrentBattle().max_Shield, 100);
    EXPECT_FLOAT_EQ(CurrentBattle().Move_Speed, 6);
    EXPECT_FLOAT_EQ(CurrentBattle().Bomb_Damage, 300);
    // The picture name is built from the slot and then the weapon number: slot 1 holding weapon 4
    // shows "G_1_4".
    EXPECT_EQ(s.Sprite_Weapon[0]->spriteName, "G_0_2");
    EXPECT_EQ(s.Sprite_Weapon[1]->spriteName, "G_1_4");
    EXPECT_EQ(s.Sprite_Weapon[2]->spriteName, "G_2_3");
    EXPECT_EQ(engine::Prefs::GetInt(pref::kbgm), 1);
}

TEST_F(BattleScreenTest, the_save_loadout_adds_ten_percent_of_the_base_damage_per_level) {
    struct Case {
        int base, level, damage;
    };
    // The bonus is a tenth of the base per level with the fraction dropped: 55 at level 3 adds
    // 16.5, cut to 16, for 71; 360 at level 2 adds 72 for 432; 50 at level 9 adds 45 for 95.
    for (const Case c : {Case{55, 0, 55}, Case{55, 3, 71}, Case{360, 2, 432}, Case{50, 9, 95}}) {
        // Both tables get the same base so one expected number checks two paths: DAMAGE[1] comes
        // from the second weapon table and Bomb_Damage from the fourth. Row 1 is the weapon the
        // two inventory entries below equip.
        tables_->refWeapon_2[1].ITEM_DAMAGE = c.base;
        tables_->refWeapon_4[1].ITEM_DAMAGE = c.base;
        record_->WeaponInven_2[0] = {1, c.level, 1};
        record_->WeaponInven_4[0] = {1, c.level, 1};
        Game_Script& s = Start({.testMode = false, .director = false});
        EXPECT_EQ(s.DAMAGE[1], c.damage) << c.base << " at level " << c.level;
        EXPECT_FLOAT_EQ(CurrentBattle().Bomb_Damage, static_cast<float>(c.damage));
        // A new world and record for the next case. `s` refers into the world destroyed here and
        // must not be used after this.
        TearDown();
        SetUp();
    }
}

TEST_F(BattleScreenTest, the_save_loadout_takes_the_equipped_weapons_and_the_worn_skins) {
    record_->WeaponInven_1[0] = {2, 0, 1};  // the pump shotgun: 8 shells, fire mode 4
    Game_Script& s = Start({.testMode = false, .director = false});
    const RefWeapon& shotgun = tables_->refWeapon_1.at(2);
    EXPECT_EQ(s.GUNNUM_[0], 2);
    EXPECT_EQ(s.GTYPE2[0], shotgun.ITEM_GTYPE2);
    EXPECT_EQ(s.CLIP[0], shotgun.ITEM_CLIP);
    EXPECT_EQ(s.CLIP_NOW[0], shotgun.ITEM_CLIP);
    // The reserve starts at three clips, apart from the one loaded: a clip of 8 gives 24.
    EXPECT_EQ(s.CLIP_MAX[0], 3 * shotgun.ITEM_CLIP);
    const std::array<int, 3> skins = DataBaseScript::DataGet_SkinAbil();
    EXPECT_EQ(CurrentBattle().Hp, skins[0]);
    EXPECT_EQ(CurrentBattle().Shield, skins[1]);
    // The worn skins' speed counts in steps of 0.06 on top of the base 6, so a total of 10 gives
    // 6.6 and a total of 0 gives the test loadout's speed.
    EXPECT_FLOAT_EQ(CurrentBattle().Move_Speed, static_cast<float>(skins[2]) * 0.06f + 6);
    EXPECT_EQ(s.Sprite_Aim->spriteName, "CH17");  // fire mode 4 of slot 0
}

TEST_F(BattleScreenTest, skill_cooldowns_lose_a_twentieth_of_a_second_per_upgrade_point) {
    record_->UpgradeLv[13] = 4;
    record_->UpgradeLv[11] = 2;
    // The player must exist before Start, because the screen writes the shortened cooldowns into
    // it while starting.
    auto* player = world_->CreateObject("Player")->AddComponent<DemoFppCharaCS>();
    Start({.director = false});
    const float roll = DataBaseScript::DataGet_Upgrade_Data(13);
    const float kick = DataBaseScript::DataGet_Upgrade_Data(11);
    ASSERT_GT(roll, 0);
    // The upgrade's value is a percentage of the 5 second cooldown: a value of 20 takes off 20 × 5
    // / 100 = 1 second and leaves 4.
    EXPECT_FLOAT_EQ(player->Skill1_ColdDown, 5 - roll * 5 / 100);
    EXPECT_FLOAT_EQ(player->Skill3_ColdDown, 5 - kick * 5 / 100);
}

TEST_F(BattleScreenTest, the_special_upgrades_act_on_damage_dealt_hits_taken_gold_and_experience) {
    tables_->refWeapon_1[1].ITEM_DAMAGE = 55;
    record_->WeaponInven_1[0] = {1, 3, 1};  // 71 at level 3
    record_->UpgradeLv[4] = 3;              // attack +15 %
    record_->UpgradeLv[5] = 10;             // gold +50 %
    record_->UpgradeLv[6] = 10;             // defense: 50 % of each hit taken off
    record_->UpgradeLv[7] = 5;              // experience +15 %
    record_->gold = 1000;
    auto* player = world_->CreateObject("Player")->AddComponent<DemoFppCharaCS>();
    Game_Script& s = Start({.testMode = false});
    // The order of the bonuses matters. The weapon level comes first, 55 to 71, and the attack
    // upgrade then takes its 15 % of 71. Taken from the base 55 it would add only 8 and end at 79.
    EXPECT_EQ(s.DAMAGE[0], 81);  // 71 + trunc(10.65)
    EXPECT_FLOAT_EQ(CurrentBattle().Bomb_Damage, static_cast<float>(s.DAMAGE[3]));

    // With no shield left the whole blow lands on Hp, where the check looks for it.
    CurrentBattle().Shield = 0;
    const int hp = CurrentBattle().Hp;
    player->damaged(25);
    EXPECT_EQ(CurrentBattle().Hp, hp - 13);  // 25 − trunc(12.5)

    CurrentBattle().GetGold = 250;
    s.getexp = 90;
    EndBattle(kStateGameOver);
    // 1000 in the record plus 250 raised by half, 375. The result label below shows the raised
    // amount, so the panel and the record agree.
    EXPECT_EQ(record_->gold, 1375);
    EXPECT_EQ(record_->playerExp, 103);  // 90 + trunc(13.5)
    EXPECT_EQ(s.Label_ResultItem[0]->text, "+375");
    EXPECT_EQ(s.Label_ResultItem[6]->text, "+103");
}

// --- Hit feedback ---

TEST_F(BattleScreenTest, a_hit_on_a_monster_flashes_the_crosshair_mark_red_for_a_head) {
    Game_Script& s = Start({});
    auto* mark =
        s.transform().Find("HUD/HitMarker")->sceneObject().GetComponent<engine::UISprite>();
    EXPECT_FLOAT_EQ(mark->color.a, 0);
    engine::SceneObject* monster = world_->CreateObject("Monster");
    auto* zone = world_->CreateObject("Zone", &monster->transform())->AddComponent<HitMark>();
    zone->EnemyBodyOb = monster;
    DamagePackage pack;
    pack.Damage = 10;
    pack.type = kTypeBody;
    engine::SendMessage(&zone->sceneObject(), kOnHit, pack);
    // The zone passes the hit on when the message arrives, but the mark's colour and picture are
    // checked after a frame, when the HUD has been updated.
    Frame();
    EXPECT_GT(mark->color.a, 0.9f);
    EXPECT_EQ(mark->spriteName, "HitMarker");
    EXPECT_FLOAT_EQ(mark->color.g, 1);
    for (int i = 0; i < 20; ++i) Frame();  // a third of a second: faded
    EXPECT_FLOAT_EQ(mark->color.a, 0);

    pack.type = kTypeHead;
    engine::SendMessage(&zone->sceneObject(), kOnHit, pack);
    Frame();
    EXPECT_EQ(mark->spriteName, "HitMarker_Head");
    EXPECT_LT(mark->color.g, 0.5f);  // red
    pack.type = kTypeScene;          // scenery marks nothing
    // Wait until the head shot's mark has faded. Otherwise its leftover alpha would hide whether
    // the scenery hit drew anything.
    for (int i = 0; i < 20; ++i) Frame();
    engine::SendMessage(&zone->sceneObject(), kOnHit, pack);
    Frame();
    EXPECT_FLOAT_EQ(mark->color.a, 0);
}

TEST_F(BattleScreenTest, a_hit_taken_lights_the_edge_it_came_from_but_a_rolled_one_lights_none) {
    engine::SceneObject* body = world_->CreateObject("Player");
    body->tag = kTagPlayer;
    auto* player = body->AddComponent<DemoFppCharaCS>();
    auto* collider = body->AddComponent<engine::BoxCollider>();
    Game_Script& s = Start({});
    CurrentBattle().Shield = 0;
    engine::Transform* arcs = s.transform().Find("HUD/DamageArc");
    auto side = [&](const char* name) {
        return arcs->Find(name)->sceneObject().GetComponent<engine::UISprite>()->color.a;
    };
    // Places a blow at `from` and calls its trigger handler by hand, because this fixture adds no
    // physics service that would report the contact. The player stands at the origin, so `from` is
    // also the direction the blow comes from.
    auto strike = [&](engine::Vec3 from) {
        engine::SceneObject* blow = world_->CreateObject("Blow");
        blow->transform().localPosition = from;
        auto* bim = blow->AddComponent<Bim_Script>();
        bim->Close = true;
        bim->damage = 5;
        bim->OnTriggerEnter(*collider);
        Frame();
    };
    // The player looks along +Z: a blow from behind lights the bottom arc alone.
    strike({0, 1, -2});
    EXPECT_GT(side("Bottom"), 0.9f);
    EXPECT_FLOAT_EQ(side("Top"), 0);
    EXPECT_FLOAT_EQ(side("Left"), 0);
    // One blow of 5 from 100. With the shield at 0 none of it is absorbed.
    EXPECT_EQ(CurrentBattle().Hp, 95);
    for (int i = 0; i < 70; ++i) Frame();  // a second: faded
    EXPECT_FLOAT_EQ(side("Bottom"), 0);

    player->IsSkill = true;  // rolling: the blow misses and lights nothing
    strike({2, 1, 0});
    EXPECT_FLOAT_EQ(side("Right"), 0);
    player->IsSkill = false;
    // The same blow from the same side, now without the roll. It shows that the dark arc above was
    // due to IsSkill and not to a wrong direction.
    strike({2, 1, 0});
    EXPECT_GT(side("Right"), 0.9f);
}

// --- First-battle hints ---

TEST_F(BattleScreenTest, hints_go_one_by_one_as_they_are_followed_and_never_come_back) {
    auto* player = world_->CreateObject("Player")->AddComponent<DemoFppCharaCS>();
    Game_Script& s = Start({});
    engine::Transform* panel = s.transform().Find("HUD/Hints/Panel");
    auto* text = panel->Find("Text")->sceneObject().GetComponent<engine::UILabel>();
    // Captures `panel` and `text` by reference. The second half of the test points both at the new
    // screen, and this lambda then reads from there.
    auto shown = [&] { return panel->sceneObject().activeInHierarchy() ? text->text : ""; };
    EXPECT_EQ(shown(), tables_->GetLanguageData(ui_text::kHintFirst));  // move
    player->walkingCur = true;
    Frame();
    EXPECT_EQ(shown(), tables_->GetLanguageData(ui_text::kHintFirst + 1));  // look
    // Done out of turn: the reload is skipped when its turn comes.
    player->Reloading = true;
    Frame();
    EXPECT_EQ(shown(), tables_->GetLanguageData(ui_text::kHintFirst + 1));
    player->aimHorz += 40;
    Frame();
    EXPECT_EQ(shown(), tables_->GetLanguageData(ui_text::kHintFirst + 2));  // fire
    // One bit per hint in the order of the texts: move is bit 0, look bit 1, fire bit 2, reload
    // bit 3. 0b1011 has the first, second and fourth done, with fire still open, which is the hint
    // on show.
    EXPECT_EQ(engine::Prefs::GetInt(pref::kHINTS_DONE), 0b1011);

    // The next battle starts where this one stopped; all done, none shows.
    TearDown();
    SetUp();
    // SetUp installed an empty store, so the progress is written again by hand, as a store kept
    // between battles would hold it.
    engine::Prefs::SetInt(pref::kHINTS_DONE, 0b1011);
    Game_Script& next = Start({});
    panel = next.transform().Find("HUD/Hints/Panel");
    text = panel->Find("Text")->sceneObject().GetComponent<engine::UILabel>();
    EXPECT_EQ(shown(), tables_->GetLanguageData(ui_text::kHintFirst + 2));
    // Eight set bits cover the whole set of hints. They are changed in the middle of a battle, and
    // one frame is enough for the panel to close.
    engine::Prefs::SetInt(pref::kHINTS_DONE, 0xFF);
    Frame();
    EXPECT_FALSE(panel->sceneObject().activeInHierarchy());
}

TEST_F(BattleScreenTest, the_bomb_hint_goes_with_a_bomb_thrown_by_a_player_that_started_later) {
    Game_Script& s = Start({});
    // Set before the player is created, as the player takes its bomb count from this slot when it
    // starts.
    s.CLIP[kBombSlot] = 3;
    auto* player = world_->CreateObject("Player")->AddComponent<DemoFppCharaCS>();
    Frame();  // the player starts after the hints did, and takes its 3 bombs
    ASSERT_EQ(player->S2_HAVE, 3);
    // Bit 6 is the bomb hint. The count going from nothing to 3 as the player starts must not pass
    // for a throw; only the later drop from 3 to 2 sets the bit.
    EXPECT_FALSE(engine::Prefs::GetInt(pref::kHINTS_DONE) & (1 << 6));
    player->S2_HAVE = 2;  // one thrown
    Frame();
    EXPECT_TRUE(engine::Prefs::GetInt(pref::kHINTS_DONE) & (1 << 6));
}

TEST_F(BattleScreenTest, every_hint_fits_its_box_in_all_ten_languages) {
    Game_Script& s = Start({});
    auto* label =
        s.transform().Find("HUD/Hints/Panel/Text")->sceneObject().GetComponent<engine::UILabel>();
    s.transform().Find("HUD/Hints/Panel")->sceneObject().SetActive(true);
    for (int language = 0; language < 10; ++language) {
        engine::Prefs::SetInt(pref::kLanguage, language);
        for (int id = ui_text::kHintFirst; id <= ui_text::kHintLast; ++id) {
            label->text = tables_->GetLanguageData(id);
            ASSERT_FALSE(label->text.empty()) << id;
            Frame();
            // A stretched label fits the rectangle the layout gives it.
            const engine::Vec2 printed = label->PrintedSize();
            const engine::UIRect box = label->ScreenRect();
            EXPECT_LE(printed.x, box.width + 0.5f) << language << ": " << label->text;
            EXPECT_LE(printed.y, box.height + 0.5f) << language << ": " << label->text;
            // Shrunk no further than 70 % of its size, so it stays readable.
            EXPECT_GE(printed.y, 0.7f * 1.4f * static_cast<float>(label->fontSize) - 1)
                << language << ": " << label->text;
        }
    }
}

// --- Potions ---

class BattlePotionTest : public BattleScreenTest {
protected:
    // The base SetUp runs first because it creates the world that the UI service and the message
    // template are added to. The service is what lets a touch reach a button, and the template
    // lets refusals show as messages.
    void SetUp() override {
        BattleScreenTest::SetUp();
        world_->AddService(std::make_unique<engine::UIService>(*world_));
        engine::Touches::Reset();
        world_->Instantiate(engine::Template::Load("feedback/EffectManager"));
    }
    // A finger's tap on the middle of the potion button, where the screen draws it.
    void TapPotion(Game_Script& s) {
        engine::Transform* button = s.transform().Find("HUD/Safe/Potion");
        ASSERT_NE(button, nullptr);
        const auto* widget = button->sceneObject().GetComponent<engine::UIWidget>();
        ASSERT_TRUE(widget && widget->IsVisible());
        // Layout works in UI units and touches in pixels, so the centre is converted. Begin and
        // End both come before the one frame, which therefore sees a complete tap.
        const engine::Vec2 p = engine::UIScreen::UnitsToPixels(widget->ScreenRect().center());
        engine::Touches::Begin(1, p);
        engine::Touches::End(1, p);
        Frame();
    }
    void WaitOutMessage() {
        // 100 frames of 1/60 s are about 1.67 s.
        for (int i = 0; i < 100; ++i) Frame();  // past the message's 1.5 s lock
    }
    std::string Count(Game_Script& s) {
        return s.transform()
            .Find("HUD/Safe/Potion/Count")
            ->sceneObject()
            .GetComponent<engine::UILabel>()
            ->text;
    }
    // Looks for the exact text in the labels under every root object, switched-off ones included,
    // so the test needn't know where the message object sits.
    bool Said(const std::string& text) {
        for (engine::SceneObject* o : world_->Roots())
            for (const auto* label : o->GetComponentsInChildren<engine::UILabel>(true))
                if (label->text == text) return true;
        return false;
    }
};

TEST_F(BattlePotionTest, a_potion_heals_by_the_healing_upgrade_and_leaves_the_record_at_once) {
    record_->PotionHave = 5;
    record_->UpgradeLv[2] = 1;  // carries 3 of the 5
    record_->UpgradeLv[3] = 2;  // heals 160
    Game_Script& s = Start({.testMode = false, .director = false});
    EXPECT_EQ(Count(s), "3");
    CurrentBattle().max_hp = 400;
    CurrentBattle().Hp = 100;
    // The tap adds 160 to 100. The second tap further down would reach 420 and is cut to the
    // maximum of 400, yet still costs a potion.
    TapPotion(s);
    EXPECT_EQ(CurrentBattle().Hp, 260);
    EXPECT_EQ(Count(s), "2");
    EXPECT_EQ(record_->PotionHave, 4);
    // The spent potion is saved: a fresh load of the store has 4.
    DataManager::Instance()->LoadData();
    EXPECT_EQ(DataManager::Instance()->gameData.PotionHave, 4);
    // Taken again after the load, so the checks that follow read the loaded record.
    record_ = &DataManager::Instance()->gameData;
    TapPotion(s);
    EXPECT_EQ(CurrentBattle().Hp, 400);  // up to full, no further
    EXPECT_EQ(record_->PotionHave, 3);
}

TEST_F(BattlePotionTest, a_potion_is_refused_at_full_health_and_with_none_left) {
    record_->PotionHave = 1;
    Game_Script& s = Start({.testMode = false, .director = false});
    CurrentBattle().Hp = CurrentBattle().max_hp;
    TapPotion(s);
    EXPECT_TRUE(Said(tables_->GetInfortextData(infor_text::kHealthFull)));
    EXPECT_EQ(Count(s), "1");
    EXPECT_EQ(record_->PotionHave, 1);
    // The next refusal has a different text, and it can't appear while the first message still
    // holds its lock.
    WaitOutMessage();

    CurrentBattle().Hp = 10;
    TapPotion(s);
    EXPECT_EQ(Count(s), "0");
    // Health goes back to 10 after the last potion healed it, so the refused tap is judged at low
    // health: the refusal is then for the missing potion and not for full health.
    CurrentBattle().Hp = 10;
    TapPotion(s);
    EXPECT_EQ(CurrentBattle().Hp, 10);
    EXPECT_TRUE(Said(tables_->GetInfortextData(infor_text::kNoPotionLeft)));
    EXPECT_EQ(record_->PotionHave, 0);
}

// --- HUD ---

TEST_F(BattleScreenTest, the_hud_shows_health_ammunition_gold_and_the_mission_wave) {
    Game_Script& s = Start({});
    CurrentBattle().Hp = 40;
    CurrentBattle().Shield = 25;
    CurrentBattle().GetGold = 310;
    s.CLIP_NOW[0] = 12;
    // The wave counter starts at 0 while the label counts from 1, so 1 of 3 reads "WAVE 2/3". The
    // kill count and goal below are shown as they are.
    director_->WaveNumber = 1;
    director_->MaxWave = 3;
    director_->WaveKill = 4;
    director_->WaveGoal = 9;
    Frame();
    EXPECT_TRUE(Shown(s.UI_GAME));
    EXPECT_FALSE(Shown(s.UI_PAUSE));
    EXPECT_FLOAT_EQ(s.HP_BAR->value, 0.4f);
    EXPECT_FLOAT_EQ(s.Shield_BAR->value, 0.25f);
    EXPECT_EQ(s.HP_LABEL->text, "40/100");
    EXPECT_EQ(s.Shield_LABEL->text, "25/100");
    EXPECT_EQ(s.Label_Bullet[0]->text, "12/90");
    EXPECT_EQ(s.Label_Bullet[2]->text, "Unlimited");
    EXPECT_EQ(s.GoldLabel->text, "310");
    EXPECT_EQ(s.Label_Wave_->text, "WAVE 2/3");
    EXPECT_EQ(s.ClearNumber->text, "4/9");
}

TEST_F(BattleScreenTest, survival_counts_kills_and_the_raid_keeps_its_labels) {
    {
        Game_Script& s = Start({.mode = kModeSurvival});
        // The kill count is a static member, so it is reached through the class and belongs to no
        // single director. It is set after Start, and the next frame's label picks it up.
        InGame_MapManager::KilledMonster = 23;
        Frame();
        EXPECT_EQ(s.Label_Wave_->text, "");
        EXPECT_EQ(s.ClearNumber->text, "23");
    }
    TearDown();
    SetUp();
    Game_Script& s = Start({.mode = kModeBossRaid});
    EXPECT_EQ(s.Label_Wave_->text, "BOSS RAID");  // the template's own table text
    EXPECT_EQ(s.ClearNumber->text, "0/0");
    // activeSelf asks for the button's own switch. The panels are closed at this point, so
    // activeInHierarchy would be false whether or not the raid hides the button.
    for (const auto& button : s.UI_BTN_RESTART) EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(s.Btn_Next->activeSelf());
    // The raid's clear names no stage, and its two buttons left close up in the middle.
    EndBattle(kStateCleared);
    EXPECT_EQ(s.Stage_END_Label->text, "");
    const engine::Transform& row = *s.UI_CLEAR->transform().Find("Buttons");
    // The bounds start reversed, beyond any real position, so the first visible button replaces
    // both.
    float left = 1e9f, right = -1e9f;
    int shown = 0;
    for (const engine::Transform* button : row.children()) {
        if (!button->sceneObject().activeSelf()) continue;
        const engine::UIRect r =
            button->sceneObject().GetComponent<engine::UIWidget>()->ScreenRect();
        left = std::min(left, r.x);
        right = std::max(right, r.right());
        ++shown;
    }
    EXPECT_EQ(shown, 2);
    // For a row centred on the screen the left and right edges add up to the screen's width, since
    // their midpoint is half of it. The next check takes two buttons of 220 with a gap of 20, 460
    // in total, so a hole left by the hidden button fails it.
    EXPECT_NEAR(left + right, engine::UIScreen::SizeInUnits().x, 1.0f);
    EXPECT_NEAR(right - left, 2 * 220 + 20, 1.0f);
}

// --- Pause, back key, leaving ---

TEST_F(BattleScreenTest, pause_stops_time_and_the_back_key_resumes) {
    Game_Script& s = Start({});
    s.topause();
    EXPECT_EQ(CurrentBattle().GameState, kStatePaused);
    EXPECT_EQ(engine::Time::timeScale, 0);
    // Frames still run with the time scale at 0: the panels change over and the back key is read
    // while game time stands still.
    Frame();
    EXPECT_TRUE(Shown(s.UI_PAUSE));
    EXPECT_FALSE(Shown(s.UI_GAME));
    EXPECT_FALSE(Shown(s.ControllOb));
    engine::Input::TapKey(engine::Key::Escape);
    Frame();
    EXPECT_EQ(CurrentBattle().GameState, kStateRunning);
    EXPECT_EQ(engine::Time::timeScale, 1);
    engine::Input::TapKey(engine::Key::Escape);
    Frame();
    EXPECT_EQ(CurrentBattle().GameState, kStatePaused);
    s.toresume();
    // Going to the background pauses at once, with no frame in between. The resume just before
    // puts the battle back in the running state, so the check can't pass on the earlier pause.
    s.OnApplicationPause(true);  // going to the background
    EXPECT_EQ(CurrentBattle().GameState, kStatePaused);
}

TEST_F(BattleScreenTest, nothing_pauses_after_the_clear_is_declared_or_on_an_end_panel) {
    Game_Script& s = Start({});
    director_->GameClear = true;
    s.topause();
    EXPECT_EQ(CurrentBattle().GameState, kStateRunning);
    EXPECT_EQ(host_->methods.back(), "ShowPause");  // the advert is still asked for
    // Both end states are tried on the same screen. The back key and going to the background must
    // each leave the state and the time scale as they are, as a pause here would cover the
    // results.
    for (int end : {kStateGameOver, kStateCleared}) {
        EndBattle(end);
        engine::Input::TapKey(engine::Key::Escape);
        Frame();
        s.OnApplicationPause(true);
        EXPECT_EQ(CurrentBattle().GameState, end);
        EXPECT_EQ(engine::Time::timeScale, 1);
    }
}

// A store over memory that refuses every write once `readOnly` is set, as a store on a medium
// that turned read-only would.
class TurnsReadOnlyPrefs final : public engine::PrefsBackend {
public:
    // Switched by the test from outside, through a raw pointer it keeps after handing the store
    // over.
    bool readOnly = false;
    std::optional<engine::PrefValue> Get(std::string_view key) const override {
        return memory_->Get(key);
    }
    bool Set(std::string_view key, const engine::PrefValue& value) override {
        // While read-only the memory store isn't touched and the caller gets false, so reads go on
        // returning what was stored before the switch.
        return !readOnly && memory_->Set(key, value);
    }
    bool Delete(std::string_view key) override { return !readOnly && memory_->Delete(key); }
    bool DeleteAll() override { return !readOnly && memory_->DeleteAll(); }
    std::vector<engine::PrefEntry> Entries() const override { return memory_->Entries(); }
    // Begin and Commit pass through even while read-only. The refusal thus comes from the writes
    // inside a transaction and not from opening one.
    bool Begin() override { return memory_->Begin(); }
    bool Commit() override { return memory_->Commit(); }
    void Rollback() override { memory_->Rollback(); }
    std::string LastWriteError() const override { return readOnly ? "the store is read-only" : ""; }

private:
    std::unique_ptr<engine::PrefsBackend> memory_ = engine::MakeMemoryPrefs();
};

// A pay-out the store does not take (a full disk, a store turned read-only) is never taken
// for done: the player is told, the record holds only what is stored, and the next save
// writes again. Returns what went wrong, or "".
std::string PayOutThatIsNotStored(BattleScreenTest& t, GameData& record,
                                  const std::function<void()>& refuse,
                                  const std::function<void()>& allow, const char* reason) {
    // The baseline: 1000 gold is saved while the store still takes writes, so the later checks can
    // tell an unchanged store from an empty one. Failures come back as text instead of assertions,
    // which lets the same steps run inside RunOnSmallDisk and come out as its run.failure.
    record.gold = 1000;
    DataManager* dm = DataManager::Instance();
    if (!dm->SaveData()) return "the first save failed";
    t.AddEffects();
    Game_Script& s = t.Start({.stage = 12});
    // Refusing begins only after Start, so whatever the screen writes while starting still goes
    // through and the pay-out is what meets the refusal.
    refuse();
    CurrentBattle().GetGold = 250;
    s.getgem = 4;
    t.EndBattle(kStateGameOver);
    // Extra frames give the message time to appear, and would also show a pay-out tried again on a
    // later frame.
    for (int i = 0; i < 5; ++i) t.Frame();
    const std::string expected = DataTableManager::Instance->GetInfortextData(30);
    if (t.LastMessage() != expected) return "message \"" + t.LastMessage() + "\"";
    if (!engine::DebugLog::Contains(reason)) return std::string("no log line with ") + reason;
    // The record in memory must not keep the 250 gold and 4 gems the store refused. If it did, the
    // player would see and spend currency that is gone after a restart.
    if (record.gold != 1000 || record.gem != 0)
        return "the record shows " + std::to_string(record.gold) + " gold";
    const std::optional<GameData> stored = SafeStorePro2::GetClass<GameData>(pref::kgameData);
    if (!stored || stored->gold != 1000) return "the store changed";
    // The panel still lists what the battle earned; it is the record that stays behind.
    if (s.Label_ResultItem[0]->text != "+250") return "the result panel";
    allow();
    // A value the store doesn't hold yet, so finding 3 gems there afterwards proves that this save
    // really wrote.
    record.gem = 3;
    if (!dm->SaveData()) return "the next save, with room again, failed";
    if (SafeStorePro2::GetClass<GameData>(pref::kgameData)->gem != 3) return "not stored again";
    return {};
}

TEST_F(BattleScreenTest, a_pay_out_on_a_full_disk_shows_a_message_and_invents_no_currency) {
    testing_support::TempDir dir;
    const testing_support::SmallDiskRun run =
        testing_support::RunOnSmallDisk(dir.Path(), 1 << 20, [&] {
            // Opened inside the callback, when the small disk is in place, so the database file
            // lies on the disk that FillDisk then fills up.
            engine::Prefs::Use(engine::OpenSqlitePrefs(dir.Path("prefs.sqlite")));
            return PayOutThatIsNotStored(
                *this, *record_, [&] { testing_support::FillDisk(dir.Path()); },
                [&] { std::filesystem::remove(dir.Path("filler")); }, "the disk is full");
        });
    // Where the small disk can't be set up the test is skipped, as nothing would have been
    // checked.
    if (run.skipped) GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(run.failure, "");
}

TEST_F(BattleScreenTest, a_pay_out_to_a_store_turned_read_only_shows_a_message_and_invents_none) {
    auto store = std::make_unique<TurnsReadOnlyPrefs>();
    TurnsReadOnlyPrefs* readOnly = store.get();
    // This replaces the store that SetUp installed and starts out empty. PayOutThatIsNotStored
    // begins with a save, which puts the baseline into it.
    engine::Prefs::Use(std::move(store));
    EXPECT_EQ(PayOutThatIsNotStored(
                  *this, *record_, [&] { readOnly->readOnly = true; },
                  [&] { readOnly->readOnly = false; }, "the store is read-only"),
              "");
}

// Game over and clear are final: a clear still counted down when the player dies (the
// mission's 9 s, the raid's 7 s) changes nothing, and nothing turns a clear into a game over.
TEST_F(BattleScreenTest, a_death_during_the_clear_countdown_stays_a_game_over_and_pays_once) {
    for (int mode : {kModeMission, kModeBossRaid}) {
        SCOPED_TRACE(mode);
        record_->gold = 100;
        Game_Script& s = Start({.mode = mode, .stage = 12});
        if (mode == kModeMission) {
            // Reaching the goal and calling CheckGameClear starts the mission's countdown without
            // any monster in the world; the raid has its own call for the same step.
            InGame_MapManager::KilledMonster = director_->GoalMonsterNumber;
            director_->CheckGameClear();
        } else {
            s.BossClear_Wait();
        }
        // Two seconds in, both countdowns are still running. The ten seconds after the death then
        // go past both the 9 s and the 7 s mark.
        for (int i = 0; i < 2 * 60; ++i) Frame();
        CurrentBattle().GetGold = 40;
        EndBattle(kStateGameOver);  // the player's health ran out
        for (int i = 0; i < 10 * 60; ++i) Frame();
        EXPECT_EQ(CurrentBattle().GameState, kStateGameOver);
        EXPECT_TRUE(Shown(s.UI_OVER));
        EXPECT_FALSE(Shown(s.UI_CLEAR));
        EXPECT_FALSE(Shown(s.Btn_Next));
        // 100 before the battle plus 40 earned. A second pay-out when the countdown ends would
        // make it 180.
        EXPECT_EQ(record_->gold, 140);
        TearDown();
        SetUp();
    }
    Game_Script& s = Start({});
    EndBattle(kStateCleared);
    s.toexit_inpause();  // the give-up button cannot turn a clear into a game over
    Frame();
    EXPECT_EQ(CurrentBattle().GameState, kStateCleared);
    EXPECT_TRUE(Shown(s.UI_CLEAR));
}

TEST_F(BattleScreenTest, each_way_out_loads_its_scene_and_forfeits_or_pays_as_it_should) {
    // One way out: `leave` is the button's handler, `scene` the scene it should ask for or nullptr
    // if it stays in the battle, and `pays` whether the earnings survive it.
    struct Case {
        int mode;
        void (Game_Script::*leave)();
        const char* scene;
        bool pays;
    };
    const Case cases[] = {
        {kModeMission, &Game_Script::torestart, "8_Loading_togame", false},
        {kModeSurvival, &Game_Script::torestart, "13_Loading_togame_survival", false},
        {kModeExplore, &Game_Script::torestart, "14_Loading_togame_explore", false},
        {kModeBossRaid, &Game_Script::torestart, "15_Loading_togame_bossraid", false},
        {kModeMission, &Game_Script::toexit, "9_Loading_tolobby", false},
        // The inventory is offered on the end panels, after the pay-out: it forfeits nothing.
        {kModeMission, &Game_Script::toinven, "5_Weapon", true},
        {kModeMission, &Game_Script::toexit_inpause, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene ? c.scene : "toexit_inpause");
        Game_Script& s = Start({.mode = c.mode});
        CurrentBattle().GetGold = 120;
        s.getgem = 3;
        // Each handler is called from the pause, with time stopped, so that the check below proves
        // it sets time running again. A loading scene entered at time scale 0 would stand still.
        s.topause();
        (s.*c.leave)();
        EXPECT_EQ(engine::Time::timeScale, 1);
        Frame();
        if (c.scene) {
            EXPECT_TRUE(Loaded(c.scene));
        }
        if (c.leave == &Game_Script::toinven) {
            EXPECT_EQ(engine::Prefs::GetInt(pref::kbgm), 0);
        }
        // Whatever ends the battle later pays only what has not been forfeited.
        EndBattle(kStateGameOver);
        // The requested scene doesn't exist in this content, so the battle is still there to be
        // ended. For toexit_inpause the battle is over already, and exactly 120 gold shows that
        // ending it again pays nothing more.
        EXPECT_TRUE(Shown(s.UI_OVER));
        EXPECT_EQ(record_->gold, c.pays ? 120 : 0);
        EXPECT_EQ(record_->gem, c.pays ? 3 : 0);
        TearDown();
        SetUp();
    }
}

TEST_F(BattleScreenTest, the_next_stage_button_raises_the_stage) {
    Game_Script& s = Start({.stage = 7});
    s.tonext();
    Frame();
    EXPECT_EQ(engine::Prefs::GetInt(pref::kSTAGE), 8);
    EXPECT_TRUE(Loaded("8_Loading_togame"));
}

TEST_F(BattleScreenTest, the_interstitial_gate_asks_by_chance) {
    auto* gate = world_->CreateObject("Ads")->AddComponent<FullAD_InGame_KTB>();
    Game_Script& s = Start({});
    ASSERT_EQ(FullAD_InGame_KTB::instance.Get(), gate);
    EXPECT_TRUE(gate->ActiveAds);
    auto asks = [&] {
        int n = 0;
        for (const std::string& m : host_->methods) n += m == "ReceiveAD";
        return n;
    };
    // A roll at or below PersentAds asks for the advert. 99 lets each of the 20 exits through and
    // -1 none, so the running total stays at 20. With 0 only a roll of 0 asks: 2000 tries expect
    // about 20 more, and the bounds allow 1 to 59.
    gate->PersentAds = 99;
    for (int i = 0; i < 20; ++i) s.toexit();
    EXPECT_EQ(asks(), 20);
    gate->PersentAds = -1;
    for (int i = 0; i < 20; ++i) s.toexit();
    EXPECT_EQ(asks(), 20);
    gate->PersentAds = 0;  // a roll of 0 still asks: about 1 in 100
    for (int i = 0; i < 2000; ++i) gate->ShowAds();
    EXPECT_GT(asks(), 20);
    EXPECT_LT(asks(), 20 + 60);
}

// --- Switches, slots, crosshair ---

TEST_F(BattleScreenTest, settings_switches_flip_their_keys_and_pictures) {
    Game_Script& s = Start({});
    s.tographic(2);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kQUALITY), 2);
    EXPECT_EQ(s.Sprite_Pause_Graphic[2]->spriteName, "BB_UI_Button_Green2");
    EXPECT_EQ(s.Sprite_Pause_Graphic[0]->spriteName, "BB_UI_Button_Gray");
    // `flip` is the button's handler and `sprite` the member holding its picture, so one loop can
    // check the five switches against their keys.
    struct Case {
        void (Game_Script::*flip)();
        std::string_view key;
        engine::Ref<engine::UISprite> Game_Script::*sprite;
    };
    for (const Case c :
         {Case{&Game_Script::todamagetext, pref::kQUALITY2, &Game_Script::Sprite_Pause_DamageText},
          Case{&Game_Script::tobgm, pref::kbgmoff, &Game_Script::Sprite_Pause_BGM},
          Case{&Game_Script::toeffect, pref::kEFFECT_, &Game_Script::Sprite_Pause_EFFECTSOUND},
          Case{&Game_Script::toblood, pref::kQUALITY3, &Game_Script::Sprite_Pause_Blood},
          Case{&Game_Script::tojoystick, pref::kJOYSTICK, &Game_Script::Sprite_Pause_Joystick}}) {
        // Starting from 7 shows that the switch tests for zero and doesn't subtract from 1: the
        // first flip gives 0 and the second 1. The picture runs the other way round, "On" for 0
        // and "Off" for 1.
        engine::Prefs::SetInt(c.key, 7);  // anything but 0 flips to 0
        (s.*c.flip)();
        EXPECT_EQ(engine::Prefs::GetInt(c.key), 0) << c.key;
        EXPECT_EQ((s.*c.sprite)->spriteName, "OnOffSwitch_On") << c.key;
        (s.*c.flip)();
        EXPECT_EQ(engine::Prefs::GetInt(c.key), 1) << c.key;
        EXPECT_EQ((s.*c.sprite)->spriteName, "OnOffSwitch_Off") << c.key;
    }
}

TEST_F(BattleScreenTest, the_stick_switch_is_on_while_the_stick_follows_the_touch) {
    auto* controls = world_->CreateObject("Controls")->AddComponent<engine::TouchController>();
    controls->sticks.resize(1);
    Game_Script& s = Start({});
    // The controls are attached after the screen has started, so SetJoyStick is called by hand to
    // apply the stored setting to them. They were given one stick above, which makes index 0
    // valid.
    s.TC_Script = controls;
    s.SetJoyStick();
    // A switch shows "on" while its key is 0, and "JOYSTICK" 0 lets the stick follow the
    // touch: so the switch's label must name the following stick, not the fixed one.
    const auto* label = s.Sprite_Pause_Joystick->transform()
                            .parent()
                            ->Find("Label")
                            ->sceneObject()
                            .GetComponent<Language_Set_Csv>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->CSVNUM, ui_text::kLabelFloatingJoystick);
    EXPECT_EQ(tables_->GetLanguageData(ui_text::kLabelFloatingJoystick), "Floating joystick");
    EXPECT_TRUE(controls->GetStick(0).dynamic);
    EXPECT_EQ(s.Sprite_Pause_Joystick->spriteName, "OnOffSwitch_On");
    s.tojoystick();
    EXPECT_EQ(engine::Prefs::GetInt(pref::kJOYSTICK), 1);
    EXPECT_FALSE(controls->GetStick(0).dynamic);
    EXPECT_EQ(s.Sprite_Pause_Joystick->spriteName, "OnOffSwitch_Off");
}

TEST_F(BattleScreenTest, the_slot_in_hand_pressed_again_changes_nothing) {
    engine::SceneObject* playerObject = world_->CreateObject("Player");
    auto* animator = playerObject->AddComponent<engine::Animator>();
    auto* player = playerObject->AddComponent<DemoFppCharaCS>();
    player->PLAYERANI = animator;
    Game_Script& s = Start({});
    // Slot 0 is in hand from the start. The trigger count staying at 0 shows that no change
    // animation was begun, though the button keeps its highlight.
    s.ChangeGun(0);
    EXPECT_EQ(animator->TriggerCount("Change"), 0);
    EXPECT_EQ(s.Sprite_UWB[0]->spriteName, "ButtonPressed_Green");
    // Refused while the flag is set, and the press isn't kept for later: after the flag is cleared
    // the slot changes only because ChangeGun is called again, which gives exactly one trigger.
    player->IsChange = true;  // a reload or change under way refuses too
    s.ChangeGun(1);
    EXPECT_EQ(s.State_Weapon, 0);
    player->IsChange = false;
    s.ChangeGun(1);
    EXPECT_EQ(animator->TriggerCount("Change"), 1);
    EXPECT_EQ(s.State_Weapon, 1);
    EXPECT_EQ(s.Sprite_UWB[1]->spriteName, "ButtonPressed_Green");
    EXPECT_EQ(s.Sprite_UWB[0]->spriteName, "ButtonDefault");
}

TEST_F(BattleScreenTest, the_crosshair_follows_the_fire_mode_and_code_6_keeps_it) {
    Game_Script& s = Start({});
    // Indexed by fire mode; modes 1 and 5 share a picture.
    const char* frames[] = {"CH16", "CH9", "CH7", "CH15", "CH17", "CH9"};
    for (int mode = 0; mode < 6; ++mode) {
        s.GTYPE2[1] = mode;
        s.SETUI_SPRITE_AIM(1);
        EXPECT_EQ(s.Sprite_Aim->spriteName, frames[mode]);
    }
    // Mode 3 first puts up CH15, which differs from the CH9 the loop ended on. Finding CH15 after
    // code 6 then means the picture was left alone.
    s.GTYPE2[1] = 3;
    s.SETUI_SPRITE_AIM(1);
    s.GTYPE2[1] = 6;
    s.SETUI_SPRITE_AIM(1);
    EXPECT_EQ(s.Sprite_Aim->spriteName, "CH15");
    s.SETBTN_ETC(1);
    EXPECT_TRUE(s.BTN_SCOPE->activeSelf());
    s.SETBTN_ETC(2);
    EXPECT_TRUE(s.BTN_SCOPE->activeSelf());
    // The scope button was up after the two calls before, so this one has to hide it; the check
    // can't pass on a button that was hidden from the start.
    s.SETBTN_ETC(0);
    EXPECT_FALSE(s.BTN_SCOPE->activeSelf());
}

// --- End of battle ---

TEST_F(BattleScreenTest, a_lost_mission_pays_everything_once_but_changes_no_record) {
    // Below the stage being played, so a loss wrongly counted as a clear would raise it to 12 and
    // be caught.
    record_->Maxstageclear = 3;
    record_->gold = 1000;
    Game_Script& s = Start({.stage = 12});
    CurrentBattle().GetGold = 250;
    s.getgem = 4, s.getexp = 90, s.getkey = 1, s.headshot = 6;
    s.getmat = {5, 2};
    s.getbox = {1, 1};
    s.getskinmat[7] = 3;
    InGame_MapManager::KilledMonster = 17;
    // Play time is recorded in whole seconds with the fraction dropped: 64.8 gives 64, not 65.
    director_->StreamTime = 64.8f;
    EndBattle(kStateGameOver);
    // The state stays at game over for these frames. The exact sums below, and the single
    // "ShowDie" at the end, show that the end is handled on one frame and not repeated.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(record_->gold, 1250);
    EXPECT_EQ(record_->gem, 4);
    EXPECT_EQ(record_->block_gray, 5);
    EXPECT_EQ(record_->block_gold, 2);
    EXPECT_EQ(record_->scroll[0], 1);
    EXPECT_EQ(record_->scroll[1], 1);
    EXPECT_EQ(record_->playerExp, 90);
    EXPECT_EQ(record_->key, 1);
    EXPECT_EQ(record_->skin_soul[7], 3);
    EXPECT_EQ(record_->Infor_KillMonster, 17);
    EXPECT_EQ(record_->Infro_HeadShot, 6);
    EXPECT_EQ(record_->Infor_PlayTime, 64);
    EXPECT_EQ(record_->Maxstageclear, 3);
    EXPECT_EQ(s.Label_ResultItem[0]->text, "+250");
    EXPECT_EQ(s.Label_ResultItem[7]->text, "+1");
    EXPECT_EQ(s.Label_Result_Text->text, "MISSION FAILED");
    EXPECT_EQ(s.Stage_END_Label->text, "STAGE 12");
    EXPECT_TRUE(Shown(s.UI_OVER));
    EXPECT_TRUE(Shown(s.UI_ITEM));
    EXPECT_FALSE(Shown(s.UI_GAME));
    EXPECT_FALSE(Shown(s.OB_Result_Killmon));
    EXPECT_EQ(s.View, 1);
    EXPECT_FALSE(engine::DebugLog::Contains("RankEnd"));
    int dies = 0;
    for (const std::string& m : host_->methods) dies += m == "ShowDie";
    EXPECT_EQ(dies, 1);
}

TEST_F(BattleScreenTest, a_mission_clear_records_the_stage_per_difficulty) {
    struct Case {
        int difficulty;
        int GameData::*best;
        const char* report;  // nullptr: no leaderboard
    };
    // Difficulties 0 to 2 report the cleared stage to the board of the same number. 3 and 4 keep
    // their own best stage in the record but report nothing.
    const Case cases[] = {
        {0, &GameData::Maxstageclear, "RankEnd 0 : 12"},
        {1, &GameData::Maxstageclear_normal, "RankEnd 1 : 12"},
        {2, &GameData::Maxstageclear_hard, "RankEnd 2 : 12"},
        {3, &GameData::Maxstageclear_hell, nullptr},
        {4, &GameData::Maxstageclear_firehell, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        Game_Script& s = Start({.stage = 12, .difficulty = c.difficulty});
        CurrentBattle().GetGold = 40;
        EndBattle(kStateCleared);
        Frame();
        EXPECT_EQ(record_->*c.best, 12);
        EXPECT_EQ(record_->gold, 40);
        EXPECT_TRUE(Shown(s.NewScore_Ob));
        EXPECT_TRUE(Shown(s.Btn_Next));
        EXPECT_TRUE(Shown(s.UI_CLEAR));
        // Checked in both directions: with no board expected, no "RankEnd" line at all may appear.
        // The log is cleared by SetUp, so a line from the previous case can't count.
        EXPECT_EQ(engine::DebugLog::Contains("RankEnd"), c.report != nullptr);
        if (c.report) {
            EXPECT_TRUE(engine::DebugLog::Contains(c.report));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(BattleScreenTest, a_lower_clear_keeps_the_record_and_stage_50_offers_no_next) {
    record_->Maxstageclear = 30;
    Game_Script& low = Start({.stage = 12});
    EndBattle(kStateCleared);
    EXPECT_EQ(record_->Maxstageclear, 30);
    EXPECT_FALSE(Shown(low.NewScore_Ob));
    TearDown();
    SetUp();
    // A second screen on a new record: stage 50 still counts as the best clear, but there is no
    // stage after it for the button to lead to.
    Game_Script& last = Start({.stage = 50});
    EndBattle(kStateCleared);
    EXPECT_FALSE(Shown(last.Btn_Next));
    EXPECT_EQ(record_->Maxstageclear, 50);
}

TEST_F(BattleScreenTest, game_overs_report_kills_to_the_board_of_their_entry) {
    struct Case {
        int mode, etc;
        const char* report;  // nullptr: no report
    };
    // Survival entries 0 and 3 go to the boards 5 above their number, and 4 and 9 to those 9
    // above: 4 gives 13, 9 gives 18. Explore entry 2 goes to 11. Survival 10 and explore 3 lie
    // past the last entry with a board, and a lost raid reports nothing.
    const Case cases[] = {
        {kModeSurvival, 0, "RankEnd 5 : 31"},
        {kModeSurvival, 3, "RankEnd 8 : 31"},
        {kModeSurvival, 4, "RankEnd 13 : 31"},
        {kModeSurvival, 9, "RankEnd 18 : 31"},
        {kModeSurvival, 10, nullptr},
        {kModeExplore, 2, "RankEnd 11 : 31"},
        {kModeExplore, 3, nullptr},
        {kModeBossRaid, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.etc));
        Game_Script& s = Start({.mode = c.mode, .stageEtc = c.etc});
        InGame_MapManager::KilledMonster = 31;
        EndBattle(kStateGameOver);
        EXPECT_EQ(engine::DebugLog::Contains("RankEnd"), c.report != nullptr);
        if (c.report) {
            EXPECT_TRUE(engine::DebugLog::Contains(c.report));
        }
        if (c.mode == kModeBossRaid) {
            EXPECT_EQ(s.Label_Result_Text->text, "RAID FAILED");
            EXPECT_FALSE(s.Stage_END_Label->sceneObject().activeSelf());
        } else {
            EXPECT_EQ(s.Label_Result_Text->text, "GAME OVER");
            EXPECT_TRUE(Shown(s.OB_Result_Killmon));
            EXPECT_EQ(s.Label_Result_Killmon->text, "31");
        }
        TearDown();
        SetUp();
    }
}

TEST_F(BattleScreenTest, the_raid_clears_seven_seconds_after_the_boss_dies_and_reports_the_time) {
    Game_Script& s = Start({.mode = kModeBossRaid, .stageEtc = 0});
    s.BossClear_Wait();
    EXPECT_TRUE(engine::DebugLog::Contains("clear boss"));
    // 360 frames are 6 s, still before the clear. The 62 frames that follow bring it to 422 / 60 =
    // 7.03 s, just past the 7 s mark.
    for (int i = 0; i < 6 * 60; ++i) Frame();
    EXPECT_EQ(CurrentBattle().GameState, kStateRunning);
    const float time = director_->StreamTime;
    for (int i = 0; i < 62; ++i) Frame();
    EXPECT_EQ(CurrentBattle().GameState, kStateCleared);
    EXPECT_TRUE(engine::DebugLog::Contains("clear boss end"));
    Frame();
    EXPECT_TRUE(Shown(s.UI_CLEAR));
    EXPECT_FALSE(Shown(s.Btn_Next));  // a raid clear offers no mission stage
    EXPECT_GE(time, 6);
    // Board 12 takes the raid's time in whole seconds: a little over 7 s is reported as 7.
    EXPECT_TRUE(engine::DebugLog::Contains("RankEnd 12 : 7"));
}

// --- Texts ---

TEST_F(BattleScreenTest, the_panels_texts_fit_their_boxes_in_all_ten_languages) {
    for (int language = 0; language < 10; ++language) {
        SCOPED_TRACE(language);
        engine::Prefs::SetInt(pref::kLanguage, language);
        engine::SceneObject* game =
            world_->Instantiate(engine::Template::Load("combat/hud/BattleScreen"));
        ASSERT_NE(game, nullptr);
        // These panels are closed in the template. Their labels must be switched on to take their
        // text in the frame that follows.
        for (const char* panel :
             {"Pause", "Clear", "Over", "Items", "Items/Window/Killmon", "Clear/NewScore"})
            game->transform().Find(panel)->sceneObject().SetActive(true);
        Frame();  // each table label takes its text on its first frame
        // Inside the box, and not shrunk below 60 % of its size (a line is about 1.4 em).
        auto expectFits = [](const engine::UILabel& label) {
            const engine::Vec2 printed = label.PrintedSize();
            EXPECT_LE(printed.x, label.size.x + 0.5f) << label.text;
            EXPECT_LE(printed.y, label.size.y + 0.5f) << label.text;
            // For a font size of 30 a line is about 42 units high, so at least 0.6 × 42 − 1 = 24.2
            // must remain. The 1 allows for rounding.
            EXPECT_GE(printed.y, 0.6f * 1.4f * static_cast<float>(label.fontSize) - 1)
                << label.text;
        };
        const auto texts = game->GetComponentsInChildren<Language_Set_Csv>(true);
        // Guards the loop below, which would pass without checking anything if the search found no
        // labels.
        ASSERT_GE(texts.size(), 20u);
        for (const Language_Set_Csv* text : texts) {
            const auto* label = text->sceneObject().GetComponent<engine::UILabel>();
            ASSERT_NE(label, nullptr);
            ASSERT_FALSE(label->text.empty()) << text->CSVNUM;
            expectFits(*label);
        }
        // The texts the screen writes itself: the end titles, the stage line, the knife's
        // ammunition.
        const std::pair<const char*, std::string> written[] = {
            {"Over/Title", tables_->GetLanguageData(38)},
            {"Over/Title", tables_->GetLanguageData(58)},
            {"Over/Title", tables_->GetLanguageData(174)},
            {"Items/Window/Stage", tables_->GetLanguageData(173) + " 50"},
            {"HUD/Slots/Slot2/Ammo", tables_->GetLanguageData(ui_text::kAmmoUnlimited)}};
        for (const auto& [path, text] : written) {
            auto* label =
                game->transform().Find(path)->sceneObject().GetComponent<engine::UILabel>();
            ASSERT_FALSE(text.empty()) << path;
            label->text = text;
            expectFits(*label);
        }
        // Removed before the next language, with a frame for the removal to take effect, so that
        // one battle screen exists at a time.
        world_->Destroy(game);
        Frame();
    }
}

// --- Layout ---

TEST_F(BattleScreenTest,
       every_button_is_a_thumbs_size_apart_from_the_others_and_clear_of_a_cutout) {
    struct Case {
        int width, height;
        float sideMargin;  // reference units from the left and right edges
    };
    // 80 units are 120 px on a phone 1080 px high, about 9 mm. A 19.5:9 phone keeps its
    // buttons clear of a camera cutout at either side; a 16:9 screen only of the very edge.
    for (const Case c : {Case{1280, 720, 12}, Case{2340, 1080, 72}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Set before the template is created, so the layout is worked out for this size. The size
        // is global, and the end of the test puts the default back for the tests that follow.
        engine::Screen::SetSize(c.width, c.height);
        engine::SceneObject* game =
            world_->Instantiate(engine::Template::Load("combat/hud/BattleScreen"));
        ASSERT_NE(game, nullptr);
        // The scope button is hidden for some weapons and the panels are closed, so they are
        // opened here to be measured. They lie over one another on screen, which is why the
        // overlap check compares buttons within one panel only.
        for (const char* part : {"Pause", "Clear", "Over", "HUD/Actions/Scope"})
            game->transform().Find(part)->sceneObject().SetActive(true);
        Frame();
        const engine::Vec2 screen = engine::UIScreen::SizeInUnits();
        for (const char* panel : {"HUD", "Pause", "Clear", "Over"}) {
            std::vector<std::pair<std::string, engine::UIRect>> buttons;
            for (const auto* button : game->transform()
                                          .Find(panel)
                                          ->sceneObject()
                                          .GetComponentsInChildren<engine::UIButton>(true)) {
                const auto* widget = button->sceneObject().GetComponent<engine::UIWidget>();
                ASSERT_NE(widget, nullptr);
                buttons.emplace_back(button->sceneObject().name, widget->ScreenRect());
            }
            ASSERT_GE(buttons.size(), 4u) << panel;
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                const auto& [name, r] = buttons[i];
                // The smaller side counts, so a wide but flat button doesn't pass.
                EXPECT_GE(std::min(r.width, r.height), 80) << panel << "/" << name;
                EXPECT_GE(r.x, c.sideMargin) << panel << "/" << name;
                EXPECT_LE(r.right(), screen.x - c.sideMargin) << panel << "/" << name;
                EXPECT_GE(r.y, 12) << panel << "/" << name;
                EXPECT_LE(r.bottom(), screen.y - 12) << panel << "/" << name;
                // Running j below i compares each pair once and no button with itself.
                for (std::size_t j = 0; j < i; ++j) {
                    const engine::UIRect overlap = r.Intersect(buttons[j].second);
                    // Both sides of the shared rectangle must be above 0 for an overlap; buttons
                    // that merely touch along an edge share no area and pass.
                    EXPECT_FALSE(overlap.width > 0 && overlap.height > 0)
                        << panel << ": " << name << " overlaps " << buttons[j].first;
                }
            }
        }
        world_->Destroy(game);
        Frame();
    }
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}
