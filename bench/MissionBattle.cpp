/*
 * Finds the mission wave with the most monsters, then runs it as a battle that a benchmark steps
 * frame by frame. Search loads the mission scenes into throwaway worlds; the constructor enters
 * the winning one, cuts its stage down to that wave, runs a frame to spawn it and makes the
 * monsters undying. BenchPlayer steers the player from the monsters' positions, and the query
 * methods read the same Wave. The prefs and the random seed are process-wide, so the order of the
 * constructor's steps matters.
 */
#include "bench/MissionBattle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "app/Registration.h"
#include "app/Services.h"
#include "engine/core/Content.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/DemoFppGameCS.h"
#include "game/combat/Game_Script.h"
#include "game/combat/director/InGame_MapManager.h"
#include "game/combat/monsters/Enemy_Control.h"
#include "game/combat/monsters/Enemy_Control_2.h"
#include "game/combat/monsters/Enemy_Control_Boss.h"
#include "game/data/DataManager.h"
#include "game/data/GameData.h"
#include "game/data/PrefKeys.h"

namespace bench_battle {

// The wave's monsters, gathered once after the spawn (they cannot die), and the point each
// one's body zone is aimed at.
struct Wave {
    std::vector<engine::Handle<engine::SceneObject>> monsters;

    void Gather(const engine::World& world) {
        monsters.clear();
        for (Enemy_Control_2* m : world.FindAllOfType<Enemy_Control_2>())
            monsters.emplace_back(&m->sceneObject());
        for (Enemy_Control* m : world.FindAllOfType<Enemy_Control>())
            monsters.emplace_back(&m->sceneObject());
        for (Enemy_Control_Boss* m : world.FindAllOfType<Enemy_Control_Boss>())
            monsters.emplace_back(&m->sceneObject());
    }
    template <class F>
    void ForEach(F&& fn) const {
        // A handle whose object is gone tests false and is skipped, so the counts built on this
        // can fall below monsters.size(). The point passed on is one unit above the object's
        // origin.
        for (const auto& m : monsters)
            if (m) fn(m->transform().position() + engine::Vec3(0, 1, 0));
    }
};

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kDegrees = 57.29578f;
// 1,073,741,824, which still fits an int; doubling it would overflow.
constexpr int kUndying = 1 << 30;  // hit points no weapon gets through within a benchmark

void RegisterOnce();

// Stands in for the touch controls: keeps the player where the battle put it, looking at the
// middle of the crowd with the trigger held, and keeps the magazine and the shield full.
class BenchPlayer : public engine::Component {
public:
    long shots = 0;
    const Wave* wave = nullptr;

    void Start() override {
        for (DemoFppGameCS* host : world().FindAllOfType<DemoFppGameCS>()) host->enabled = false;
        if (DemoFppCharaCS* chara = DemoFppCharaCS::instance.Get()) chara->touchCtrl = nullptr;
    }

    void Update() override {
        DemoFppCharaCS* chara = DemoFppCharaCS::instance.Get();
        Game_Script* battle = Game_Script::Current();
        if (!chara || !battle) return;
        // At least 1, so a record without any shield capacity still has a shield at each frame.
        CurrentBattle().Shield = std::max(CurrentBattle().max_Shield, 1);
        const int slot = battle->State_Weapon;
        // The rounds missing since the last refill are the shots fired: a magazine of 30 now at 28
        // adds 2. The count must come before the refill on the next line, which wipes out the
        // difference.
        shots += battle->CLIP[slot] - battle->CLIP_NOW[slot];
        battle->CLIP_NOW[slot] = battle->CLIP[slot];

        engine::Vec3 sum(0.0f);
        int count = 0;
        if (wave)
            wave->ForEach([&](engine::Vec3 p) {
                sum += p;
                ++count;
            });
        if (count > 0) {
            const engine::Vec3 eye = chara->playerViewCam
                                         ? chara->playerViewCam->transform().position()
                                         : chara->transform().position() + engine::Vec3(0, 1.6f, 0);
            const engine::Vec3 to = sum / static_cast<float>(count) - eye;
            // Yaw 0 looks along +z and 90 along +x.
            float yaw = std::atan2(to.x, to.z) * kDegrees;
            // Moves yaw by whole turns to the value nearest the current aim, so the view never
            // swings the long way round. With aimHorz at 350 and yaw at 10, 340 / 360 rounds to 1
            // and yaw becomes 370: a turn of 20 degrees, not 340.
            yaw += 360.0f * std::round((chara->aimHorz - yaw) / 360.0f);
            const float flat = std::sqrt(to.x * to.x + to.z * to.z);
            // Pitch is negative upwards: a target as far above the eye as it is away gives -45.
            chara->Aim(yaw, -std::atan2(to.y, std::max(flat, 0.01f)) * kDegrees);
        }
        chara->SetWalkSpeed(0, 0);
        chara->SetTriggerState(true);
        chara->UpdateChara();
    }

    static void Describe(engine::TypeBuilder<BenchPlayer>&) {}
};

void RegisterOnce() {
    // The static's initializer runs once per process, so the search and every battle can call this
    // freely.
    static const bool done = [] {
        app::RegisterAllComponents();
        engine::Registry::Global().Add<BenchPlayer>("BenchPlayer");
        return true;
    }();
    (void)done;
}

// The hand-over keys and settings a player's first battle of `stage` starts with.
void EnterStage(int stage) {
    // Clears first, so nothing an earlier world stored carries over into this battle.
    engine::Prefs::DeleteAll();
    engine::Prefs::SetInt(pref::kSTAGE, stage);
    engine::Prefs::SetInt(pref::kMODE_TYPE, kModeMission);
    engine::Prefs::SetInt(pref::kDIFFICULT, 0);
    // The first-run settings: medium graphics, no damage numbers, blood, sounds on.
    engine::Prefs::SetInt(pref::kQUALITY, 1);
    engine::Prefs::SetInt(pref::kQUALITY2, 1);
    engine::Prefs::SetInt(pref::kQUALITY3, 0);
    engine::Prefs::SetInt(pref::kautofire, 1);
}

BusiestWave Search() {
    RegisterOnce();
    BusiestWave best;
    const std::regex missionFile(R"(Mission_\d+\.json)");
    std::vector<std::string> scenes;
    for (const auto& entry : std::filesystem::directory_iterator(engine::ContentPath("scenes"))) {
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, missionFile)) scenes.push_back(file.substr(0, file.size() - 5));
    }
    // Directory order is unspecified, and on a full tie the first wave found wins; sorting makes
    // that choice the same on every run. The order is by text, so Mission_10 comes before
    // Mission_2.
    std::sort(scenes.begin(), scenes.end());
    for (const std::string& scene : scenes) {
        EnterStage(0);
        engine::World world;
        app::InstallServices(world, app::ServiceOptions{true, nullptr});
        if (!world.scenes().LoadNow(scene)) continue;
        const InGame_MapManager* director = world.FindOfType<InGame_MapManager>();
        if (!director) continue;
        for (int stage = 0; stage < static_cast<int>(director->LevelDesign.size()); ++stage) {
            const auto& waves = director->LevelDesign[stage].EnemyW;
            for (int w = 0; w < static_cast<int>(waves.size()); ++w) {
                const int n = static_cast<int>(waves[w].EnemyOb.size());
                // A later stage wins a tie: 12 monsters in stage 7 replace 12 in stage 3, while an
                // equal stage keeps the earlier find. An empty wave may be stored here too, but
                // leaves monsters at 0, which the check after the loops catches.
                if (n > best.monsters || (n == best.monsters && stage > best.stage))
                    best = {scene, stage, w, n};
            }
        }
    }
    if (best.monsters == 0) {
        std::fprintf(stderr, "bench: no mission scene under %s holds a wave of monsters\n",
                     engine::ContentPath("scenes").c_str());
        std::abort();
    }
    return best;
}

}  // namespace

const BusiestWave& FindBusiestWave() {
    // Lives until the program ends, so a MissionBattle can keep a reference to it.
    static const BusiestWave found = Search();
    return found;
}

// The search runs in the initializer list and leaves the prefs set for stage 0, so EnterStage must
// come after it. wave_ and waveOnField_ are declared before world_, so the world is destroyed
// first and BenchPlayer's raw pointer to the wave stays valid as long as the world does.
MissionBattle::MissionBattle(engine::Window* window)
    : wave_(FindBusiestWave()), waveOnField_(std::make_unique<Wave>()) {
    RegisterOnce();
    EnterStage(wave_.stage);
    // A fixed seed, set after the search, starts each battle from the same random sequence whether
    // or not the search has just run.
    engine::Random::Seed(7);
    app::InstallServices(world_, app::ServiceOptions{true, window});
    // A new player's record and gear, as the loading screen finds them after the first run.
    if (DataManager* owner = DataManager::Instance()) {
        SetUpNewRecord(owner->gameData);
        owner->SaveData();
    }
    if (!world_.scenes().LoadNow(wave_.scene)) {
        std::fprintf(stderr, "bench: the scene %s does not load\n", wave_.scene.c_str());
        std::abort();
    }
    // The stage opens on its busiest wave: the director spawns it on its first frame.
    InGame_MapManager* director = world_.FindOfType<InGame_MapManager>();
    EnemyManager& stage = director->LevelDesign[wave_.stage];
    // The list holds a copy of the chosen wave, made before the assignment discards the others.
    stage.EnemyW = {stage.EnemyW[wave_.wave]};
    BenchPlayer* player = world_.CreateObject("BenchPlayer")->AddComponent<BenchPlayer>();
    // Spawns the wave. The hit points and the gathering below need the monsters to exist; until
    // player->wave is set, BenchPlayer fires without aiming.
    Frame();
    for (Enemy_Control_2* m : world_.FindAllOfType<Enemy_Control_2>()) m->hp = m->Max_hp = kUndying;
    for (Enemy_Control* m : world_.FindAllOfType<Enemy_Control>()) m->hp = m->Max_hp = kUndying;
    for (Enemy_Control_Boss* m : world_.FindAllOfType<Enemy_Control_Boss>())
        m->hp = m->max_hp = kUndying;
    waveOnField_->Gather(world_);
    player->wave = waveOnField_.get();
}

// Defined here because the header only declares Wave, and unique_ptr needs the complete type to
// delete it.
MissionBattle::~MissionBattle() = default;

void MissionBattle::Frame() { world_.Frame(kFrame); }

// Checks before each frame, so a wave already close costs none. Without a player it returns at
// once.
void MissionBattle::LetTheWaveCloseIn(float distance, int maxFrames) {
    const DemoFppCharaCS* chara = DemoFppCharaCS::instance.Get();
    for (int i = 0; i < maxFrames && chara; ++i) {
        int near = 0, all = 0;
        const engine::Vec3 me = chara->transform().position();
        waveOnField_->ForEach([&](engine::Vec3 p) {
            ++all;
            near += glm::distance(p, me) <= distance ? 1 : 0;
        });
        // Three quarters, in whole numbers: of 8 monsters 6 must be near (24 >= 24), and 5 are not
        // enough. An empty field never counts as closed in.
        if (all > 0 && near * 4 >= all * 3) return;
        Frame();
    }
}

int MissionBattle::MonstersAlive() const {
    int n = 0;
    waveOnField_->ForEach([&](engine::Vec3) { ++n; });
    return n;
}

int MissionBattle::MonstersOnScreen() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return 0;
    int n = 0;
    waveOnField_->ForEach([&](engine::Vec3 p) {
        const engine::Vec3 v = camera->WorldToViewportPoint(p);
        // Viewport coordinates run from 0 to 1 across the view; z > 0 drops points behind the
        // camera. Walls are not considered, so a hidden monster still counts.
        n += (v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) ? 1 : 0;
    });
    return n;
}

long MissionBattle::ShotsFired() const {
    const BenchPlayer* player = world_.FindOfType<BenchPlayer>();
    // The total up to BenchPlayer's last Update; rounds fired after it are added on the next
    // frame.
    return player ? player->shots : 0;
}

}  // namespace bench_battle
