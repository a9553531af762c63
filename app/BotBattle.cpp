#include "app/BotBattle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

#include "app/BotPilot.h"
#include "app/Services.h"
#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/combat/Game_Script.h"
#include "game/combat/director/InGame_MapManager.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"
#include "game/meta/SceneNames.h"
#include "game/meta/Select_Script.h"
#include "game/meta/loading.h"

namespace app {
namespace {

constexpr float kStep = 1.0f / 60.0f;  // s of battle per frame

class QuietHost : public engine::Host {
public:
    void RunMethod(std::string_view) override {}
};

// Puts the store and host in use before back, however the fight ends.
class FightEnvironment {
public:
    // The battle is seen on the headless screen whatever screen the caller has, so that what
    // the human pilot's view shows is the same in every process.
    FightEnvironment()
        : store_(engine::Prefs::Use(engine::MakeMemoryPrefs())),
          host_(engine::Host::Use(std::make_unique<QuietHost>())),
          width_(engine::Screen::width()),
          height_(engine::Screen::height()) {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
    ~FightEnvironment() {
        engine::Screen::SetSize(width_, height_);
        engine::Host::Use(std::move(host_));
        engine::Prefs::Use(std::move(store_));
    }

private:
    std::unique_ptr<engine::PrefsBackend> store_;
    std::unique_ptr<engine::Host> host_;
    int width_, height_;
};

// The NextScene array of the loading screen `loadingScene` (loaded into `world` for it), or
// nullopt with `problem` set.
template <class Screen>
std::optional<std::vector<std::string>> LoadingScreenScenes(engine::World& world,
                                                            const char* loadingScene,
                                                            std::string& problem) {
    if (!world.scenes().LoadNow(loadingScene)) {
        problem = std::string("the loading screen ") + loadingScene + " could not be loaded";
        return std::nullopt;
    }
    Screen* screen = world.FindOfType<Screen>();
    if (!screen) {
        problem = std::string("the loading screen ") + loadingScene + " has no loading component";
        return std::nullopt;
    }
    return screen->NextScene;
}

// The battle scene the loading screen of the battle's mode loads for its hand-over values.
std::string PickedScene(engine::World& world, const BotBattle& b, std::string& problem) {
    if (b.mode == kModeMission) {
        auto names = LoadingScreenScenes<loading_togame>(world, scene::kLoadingToGame, problem);
        if (!names) return {};
        const int stage = b.stage.value_or(0);
        std::string picked = BattleSceneOfStage(*names, stage);
        if (picked.empty())
            problem = std::string(scene::kLoadingToGame) + " has no battle scene for stage " +
                      std::to_string(stage);
        return picked;
    }
    const char* loadingScene = b.mode == kModeSurvival   ? scene::kLoadingSurvival
                               : b.mode == kModeExplore  ? scene::kLoadingExplore
                               : b.mode == kModeBossRaid ? scene::kLoadingBossRaid
                                                         : nullptr;
    if (!loadingScene) {
        problem = "no loading screen picks a battle scene for mode " + std::to_string(b.mode);
        return {};
    }
    auto names = LoadingScreenScenes<loading_togame_etc>(world, loadingScene, problem);
    if (!names) return {};
    const int entry = b.entry.value_or(0);
    std::string picked = BattleSceneOfEntry(*names, entry);
    if (picked.empty())
        problem = std::string(loadingScene) + " has no battle scene for entry " +
                  std::to_string(entry) + " (it has " + std::to_string(names->size()) + ")";
    return picked;
}

// A scene given by name always gets a stage (its map's first one when none is given).
void WriteHandOverKeys(const BotBattle& b, int stage) {
    if (b.stage || !b.scene.empty()) engine::Prefs::SetInt(pref::kSTAGE, stage);
    engine::Prefs::SetInt(pref::kMODE_TYPE, b.mode);
    if (b.entry) engine::Prefs::SetInt(pref::kSTAGE_ETC, *b.entry);
    if (b.difficulty) engine::Prefs::SetInt(pref::kDIFFICULT, *b.difficulty);
}

void TakeWinnings(BotResult& r, const BattleTally& tally) {
    r.kills = InGame_MapManager::KilledMonster;
    r.shots = tally.shots;
    r.hits = tally.hits;
    r.damageTaken = tally.damageTaken;
    r.gold = CurrentBattle().GetGold;
    r.healthLeft = CurrentBattle().Hp;
    const Game_Script* battle = Game_Script::Current();
    if (!battle) return;
    r.headShots = battle->headshot;
    r.exp = battle->getexp;
    r.drops.gems = battle->getgem;
    r.drops.grayBlocks = battle->getmat[0];
    r.drops.goldBlocks = battle->getmat[1];
    r.drops.normalBoxes = battle->getbox[0];
    r.drops.premiumBoxes = battle->getbox[1];
    r.drops.keys = battle->getkey;
    for (int n : battle->getskinmat) r.drops.souls += n;
}

void TakeLoadout(BotLoadout& loadout) {
    const Game_Script* battle = Game_Script::Current();
    if (!battle) return;
    std::copy(battle->GUNNUM_.begin(), battle->GUNNUM_.end(), loadout.weapons.begin());
    std::copy(battle->DAMAGE.begin(), battle->DAMAGE.end(), loadout.damage.begin());
    loadout.hp = CurrentBattle().max_hp;
    loadout.shield = CurrentBattle().max_Shield;
}

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\', out += c;
        else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else
            out += c;
    }
    return out + "\"";
}

}  // namespace

BotBattle MissionBattle(int stage, int difficulty) {
    BotBattle b;
    b.mode = kModeMission;
    b.stage = stage;
    b.difficulty = difficulty;
    return b;
}

BotBattle SurvivalBattle(int entry) {
    BotBattle b;
    b.mode = kModeSurvival;
    b.entry = entry;
    return b;
}

BotBattle ExploreBattle(int entry) {
    BotBattle b;
    b.mode = kModeExplore;
    b.entry = entry;
    return b;
}

BotBattle RaidBattle(int difficulty) {
    BotBattle b;
    b.mode = kModeBossRaid;
    b.entry = 0;
    b.difficulty = difficulty;
    b.keyCost = Select_Script::BossRaidCost(difficulty);
    return b;
}

BotResult FightBattle(const BotBattle& b) {
    BotResult r;
    r.seed = b.seed;
    // A fresh in-memory store for every fight: the player's own save is never touched, and
    // the battle starts the same way each time.
    FightEnvironment environment;
    engine::Prefs::SetInt(pref::kQUALITY2, 0);  // damage numbers on: each hit shows one
    engine::Random::Seed(b.seed);

    engine::World world;
    InstallServices(world, ServiceOptions{true, nullptr});
    // The record the battle takes its loadout from, kept across the scene loads.
    DataManager* owner = DataManager::Instance();
    if (owner) {
        if (b.record)
            owner->gameData = *b.record;
        else
            SetUpNewRecord(owner->gameData);
        if (owner->gameData.key < b.keyCost) {
            r.problem =
                "the record holds " + std::to_string(static_cast<long long>(owner->gameData.key)) +
                " keys and the raid on difficulty " + std::to_string(b.difficulty.value_or(0)) +
                " costs " + std::to_string(b.keyCost) + ": the stage select refuses it";
            return r;
        }
        // Saved with the battle's result, as after the stage select.
        owner->gameData.key -= b.keyCost;
        owner->SaveData();
    }

    r.scene = b.scene.empty() ? PickedScene(world, b, r.problem) : b.scene;
    if (r.scene.empty()) return r;
    // A mission scene named without a stage is handed stage 1; its director plays the first
    // stage of its own map when it holds no waves for that one, and says so in "STAGE".
    WriteHandOverKeys(b, b.stage.value_or(1));
    r.mode = engine::Prefs::GetInt(pref::kMODE_TYPE);
    r.entry = engine::Prefs::GetInt(pref::kSTAGE_ETC);
    r.difficulty = engine::Prefs::GetInt(pref::kDIFFICULT);

    // The loading screens read above use no random numbers, but the seed starts the battle
    // itself, so a battle picked by its loading screen and one named plainly fight alike.
    engine::Random::Seed(b.seed);
    if (!world.scenes().LoadNow(r.scene)) {
        r.problem = "the scene " + r.scene + " could not be loaded";
        return r;
    }
    BotPilot* pilot = world.CreateObject("BalanceBot")->AddComponent<BotPilot>();
    pilot->pilot = r.pilot = b.pilot;
    pilot->seed = b.seed;
    const long maxFrames = static_cast<long>(std::ceil(b.maxSeconds / kStep));
    r.result = "timeout";
    while (r.frames < maxFrames) {
        world.Frame(kStep);
        ++r.frames;
        engine::Host::Current().Update();
        if (r.frames == 1) {
            TakeLoadout(r.loadout);
            r.healthFull = CurrentBattle().max_hp;
            r.stage = engine::Prefs::GetInt(pref::kSTAGE);  // as the director settled it
        }
        if (CurrentBattle().GameState == kStateCleared) {
            r.result = "clear";
            break;
        }
        if (CurrentBattle().GameState == kStateGameOver) {
            r.result = "dead";
            break;
        }
    }
    r.seconds = static_cast<double>(r.frames) * kStep;
    TakeWinnings(r, pilot->tally);
    // The battle screen pays out on its next frame after the end.
    if (r.result != "timeout") world.Frame(kStep);
    if (DataManager* kept = DataManager::Instance()) r.record = kept->gameData;
    return r;
}

std::string BotResultLine(const BotResult& r) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(r.frames) * kStep);
    std::ostringstream line;
    line << "{\"scene\": " << JsonString(r.scene) << ", \"stage\": " << r.stage
         << ", \"mode\": " << r.mode << ", \"entry\": " << r.entry
         << ", \"difficulty\": " << r.difficulty << ", \"seed\": " << r.seed << ", \"result\": \""
         << r.result << "\", \"seconds\": " << seconds << ", \"kills\": " << r.kills
         << ", \"shots\": " << r.shots << ", \"hits\": " << r.hits
         << ", \"headShots\": " << r.headShots << ", \"damageTaken\": " << r.damageTaken
         << ", \"gold\": " << r.gold << ", \"exp\": " << r.exp
         << ", \"drops\": {\"gems\": " << r.drops.gems << ", \"grayBlocks\": " << r.drops.grayBlocks
         << ", \"goldBlocks\": " << r.drops.goldBlocks
         << ", \"normalBoxes\": " << r.drops.normalBoxes
         << ", \"premiumBoxes\": " << r.drops.premiumBoxes << ", \"keys\": " << r.drops.keys
         << ", \"souls\": " << r.drops.souls << "}";
    // The perfect pilot's line stays as it always was, for regression.
    if (r.pilot == Pilot::Human)
        line << ", \"pilot\": \"human\", \"healthLeft\": " << r.healthLeft
             << ", \"healthFull\": " << r.healthFull;
    line << "}";
    return line.str();
}

}  // namespace app
