/*
 * Drives a monster whose strength depends on its level and, for some, on phases of its health.
 * Level scaling rewrites the health, reward and drop fields in place, and the later code simply
 * reads them. Each hit may first move a phased monster to its next phase, then takes off the
 * damage, and a fatal one goes through Die to GetItems, which pays out and drops the loot. The
 * attack routine runs across two waits, so hits, phase changes and death can happen in the middle
 * of it; ATTACKING and state are what keep it consistent.
 */
#include "game/combat/monsters/Enemy_Control_2.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "game/combat/Game_Script.h"
#include "game/combat/director/InGame_MapManager.h"
#include "game/combat/feedback/DamageText_Script.h"
#include "game/combat/monsters/MonsterKit.h"
#include "game/data/PrefKeys.h"

namespace {

constexpr int kDropRollRange = 10000;  // drop rolls are uniform in [0, 9999]
constexpr float kDropSideways = 1.5f;  // units
constexpr float kDropUp = 1.5f;        // units

// The boss of the boss raid by "DIFFICULT" (0 to 2); the values replace the editor's before
// the level scales them.
struct RaidPreset {
    int Lv, GetGold, GetExp, GemPersent, Block_GRAY_Persent, Block_GOLD_Persent, Box_Normal_Persent,
        Box_Magic_Persent;
};
// The values are matched to the fields by position, so a new field needs its value at the same
// place in each row. The row index is the difficulty.
constexpr RaidPreset kRaidPresets[] = {
    {1, 10, 5, 10, 10, 0, 10, 1},
    {25, 50, 25, 50, 50, 0, 50, 5},
    {50, 100, 50, 100, 100, 0, 100, 30},
};

// x + 2 % of x per level, computed as the game always has: an integer product, one
// single-precision multiply, truncated.
int ScaleReward(int x, int level) {
    // Truncation means small values gain nothing at low levels: 10 at level 4 adds 0.8, cut to 0,
    // while at level 7 it adds 1.4, cut to 1, giving 11.
    return x + static_cast<int>(static_cast<float>(level * x) * 0.02f);
}

}  // namespace

// Does not check its argument: `difficulty` must be 0 to 2, which Start tests before the call.
// Keys and souls have no preset and keep the editor's chances.
void Enemy_Control_2::ApplyRaidPreset(int difficulty) {
    const RaidPreset& p = kRaidPresets[difficulty];
    Lv = p.Lv;
    GetGold = p.GetGold;
    GetExp = p.GetExp;
    GemPersent = p.GemPersent;
    Block_GRAY_Persent = p.Block_GRAY_Persent;
    Block_GOLD_Persent = p.Block_GOLD_Persent;
    Box_Normal_Persent = p.Box_Normal_Persent;
    Box_Magic_Persent = p.Box_Magic_Persent;
}

void Enemy_Control_2::Start() {
    if (CurrentBattle().GameMode == kModeBossRaid && InBossMode) {
        const int difficulty = engine::Prefs::GetInt("DIFFICULT");
        // The preset has to come before GIVELV, which scales these very fields. Difficulty 1 sets
        // level 25, 50 gold and 25 experience; scaling then makes them 75 and 37 (25 + 12.5,
        // truncated). Any other difficulty keeps the editor's values, but they are still scaled by
        // the editor's level.
        if (difficulty >= 0 && difficulty <= 2) ApplyRaidPreset(difficulty);
        GIVELV(Lv);
    }
    ATTACKING = false;
    HitZoneMonster::Start();
    // Remembered so that Damaged_RGB can return a tinted monster to its own colour; without parts
    // to paint the default white stays.
    if (!rgbob.empty()) Color_Normal = monster::ColourOf(rgbob[0].Get());
}

void Enemy_Control_2::GIVELV(int getlv_) {
    Lv = getlv_;
    // Health 100 at level 3 gains 22.5, cut to 22, and becomes 122. The result is stored over the
    // base, so a second call would scale the already scaled health and rewards again.
    hp = hp + static_cast<int>(static_cast<float>(getlv_ * hp) * 0.075f);
    Max_hp = hp;
    // BulletPersent and MedicPersent are not in the list, so ammunition and medical kits drop
    // equally often at each level.
    for (int* x : {&GetExp, &GetGold, &GemPersent, &Block_GRAY_Persent, &Block_GOLD_Persent,
                   &Box_Normal_Persent, &Box_Magic_Persent, &Key_Persent, &SoulPersent})
        *x = ScaleReward(*x, getlv_);
}

void Enemy_Control_2::ScalePay(int percent) {
    // Multiplying first matters in whole numbers: 15 at 50 % is 750 / 100 = 7, whereas 50 / 100
    // taken first would give 0.
    GetGold = GetGold * percent / 100;
    GetExp = GetExp * percent / 100;
}

void Enemy_Control_2::ScaleDrops(int percent) {
    for (int* x : {&GemPersent, &Block_GRAY_Persent, &Block_GOLD_Persent, &Box_Normal_Persent,
                   &Box_Magic_Persent, &Key_Persent})
        *x = *x * percent / 100;
}

bool Enemy_Control_2::Thinking() const {
    return HitZoneMonster::Thinking() && CurrentBattle().GameState == kStateRunning;
}

engine::Routine Enemy_Control_2::attack() {
    // ATTACKING stays set through the wind-up and the recovery, so a second call in that time
    // cannot start an overlapping attack, even if the interval is already over.
    if (at_interval_pre >= at_interval && !ATTACKING) {
        ATTACKING = true;
        StopHere();
        Face();
        at_interval_pre = 0;
        if (!Tower) monster::SetTrigger(playerani.Get(), "Attack_E");
        if (Range_View && !Death && bim_ranage) bim_ranage->SetActive(true);
        co_await engine::Seconds(At_DelayAnimation);

        // Hidden before the death test, so the range marker also goes away when the monster was
        // killed during the wind-up.
        if (Range_View && bim_ranage) bim_ranage->SetActive(false);
        if (state != kMonsterDead) {
            engine::SceneObject* released = nullptr;
            if (bim_pos)
                released = monster::Spawn(bim, bim_pos->transform().position(),
                                          bim_pos->transform().rotation());
            else
                released = monster::Spawn(bim, transform().position(), transform().rotation());
            if (released) released->SendMessage(kGetDamageInt, Damage);
            state = kMonsterRecover;
            SetRunning(false);
        }
        co_await engine::Seconds(at_aftertime);

        // Cleared a second time, so nothing the timer gained during the wind-up and recovery
        // counts towards the next interval.
        at_interval_pre = 0;
        ATTACKING = false;
        // Death during the recovery must stay final, hence the second test.
        if (state != kMonsterDead) state = kMonsterChase;
        co_return;
    }
    if (at_interval_pre < at_interval) {
        if (dist < attackdist) {
            SetRunning(false);
            Face();
        } else {
            // Out of reach while cooling down: it runs in place and attacks from here.
            SetRunning(true);
        }
    } else {
        Face();  // another attack is under way
    }
}

// --- Damage ---

void Enemy_Control_2::ShowDamageNumber(int damage) {
    if (monster::SettingOn(pref::kQUALITY2)) return;
    const bool bloodless = monster::SettingOn(pref::kQUALITY3);
    const engine::Template& t =
        monster::EffectText(bloodless ? monster::kTextDamageBloodless : monster::kTextDamage);
    if (!t) return;
    // A random shift of up to 0.2 units each way keeps the numbers of quick successive hits from
    // lying exactly on top of each other.
    const float x = engine::Random::Range(-0.2f, 0.2f);
    const float y = engine::Random::Range(-0.2f, 0.2f);
    const engine::Vec3 anchor = Text_Pos ? Text_Pos->transform().position()
                                         : transform().position() + engine::Vec3(0, 2, 0);
    if (engine::SceneObject* number =
            monster::Spawn(t, anchor + engine::Vec3(x, y, 0), transform().rotation()))
        number->SendMessage(kSetDamageText, damage, engine::Delivery::Required);
}

void Enemy_Control_2::Hit(int damage, bool head_) {
    ++monster::hitsTaken;
    Wake();
    // A phase therefore starts one hit late: at 700 of 1000 a hit of 100 leaves 600, below the 65
    // % mark, but phase 1 begins only with the next hit.
    if (Type_Monster == 1) Check_Phase();  // on the health before this hit
    hp -= damage;
    SetHpBar();
    ShowDamageNumber(damage);
    if (hp <= 0) Die(head_, false);
    StartRoutine(Damaged_RGB(), "Damaged_RGB");
}

void Enemy_Control_2::Hit_Knock(int damage, bool head_, int knockpower_) {
    ++monster::hitsTaken;
    // An immune monster is not pushed but takes the damage all the same.
    if (!Immune_Knock) StartRoutine(Knockback(knockpower_), "Knockback");
    Wake();
    if (Type_Monster == 1) Check_Phase();
    hp -= damage;
    ShowDamageNumber(damage);
    SetHpBar();
    if (hp <= 0) Die(head_, true);
    StartRoutine(Damaged_RGB(), "Damaged_RGB");
}

void Enemy_Control_2::Die(bool head_, bool knocked) {
    // attack tests this flag before it shows the range marker, so none appears for a dead monster.
    Death = true;
    GetItems();
    const bool bloodless = monster::SettingOn(pref::kQUALITY3);
    if (head_) {
        monster::Spawn(monster::EffectText(monster::kTextHeadShot));
        if (Game_Script* battle = Game_Script::Current()) battle->headshot += 1;
    }
    monster::SetTrigger(playerani.Get(), "Death_E");
    if (!knocked) {
        monster::Spawn(monster::EffectIngame(bloodless ? monster::kEffectDeathBloodless
                                                       : monster::kEffectDeath),
                       transform().position(), transform().rotation());
    } else if (head_) {
        monster::Spawn(monster::EffectIngame(monster::kEffectDeath), transform().position(),
                       transform().rotation());
    }
    engine::Destroy(&sceneObject(), monster::kCorpseSeconds);
    if (!Tower && ThisRigid) ThisRigid->isKinematic = true;
    // Has to stand before `state` is set to kMonsterDead below; after that assignment the
    // colliders would never be removed.
    if (state != kMonsterDead)
        for (auto& c : col)
            if (c) engine::Destroy(c.Get());
    if (HpBar_Par) HpBar_Par->SetActive(false);
    state = kMonsterDead;
    if (!monster::SettingOn(pref::kEFFECT_) && sfx_die)
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(sfx_die);
    if (!knocked && Range_View && bim_ranage) bim_ranage->SetActive(false);
}

engine::Routine Enemy_Control_2::Damaged_RGB() {
    monster::Paint(rgbob,
                   monster::SettingOn(pref::kQUALITY3) ? monster::kFlashGray : monster::kFlashRed);
    co_await engine::Seconds(monster::kFlashSeconds);
    monster::Paint(rgbob, Color_Normal);
}

// --- Phases ---

void Enemy_Control_2::Check_Phase() {
    if (Max_hp == 0) return;
    // Divided as floats, since whole numbers would give 0 for any health below the maximum. The
    // zero test above keeps the division defined.
    const float r = static_cast<float>(hp) / static_cast<float>(Max_hp);
    if (r <= 0.65f && r > 0.3f && phase == 0) {
        phase = 1;
        SetAbilityChange();
    } else if (r <= 0.3f && r > 0.0f && phase == 1) {
        phase = 2;
        SetAbilityChange();
    }
}

void Enemy_Control_2::SetAbilityChange() {
    // Phase 1 uses entry 0 and phase 2 entry 1. If the list is too short, `phase` has still
    // advanced but the monster keeps its present abilities.
    const int index = phase - 1;
    if (index < 0 || index >= static_cast<int>(Phase_Ability.size())) return;
    const PhaseAbilty& p = Phase_Ability[index];
    Speed = p.p_speed;
    // The agent has a speed of its own, so changing `Speed` alone would not alter the walk.
    if (navMeshAgent) navMeshAgent->speed = Speed;
    at_interval = p.p_at_interval;
    At_DelayAnimation = p.p_at_waittime;
    activedist = p.p_activedist;
    attackdist = p.p_attackdist;
    bim = p.p_bim;
    // The old marker is hidden before the handle is replaced; afterwards attack could only reach
    // the new one, and a marker shown for a running wind-up would stay visible.
    if (bim_ranage) bim_ranage->SetActive(false);
    bim_ranage = p.p_bim_range;
}

// --- Rewards ---

void Enemy_Control_2::GetItems() {
    if (InBossMode)
        if (Game_Script* battle = Game_Script::Current()) battle->BossClear_Wait();
    if (InGame_MapManager* director = InGame_MapManager::instance.Get()) director->KillMon();
    CurrentBattle().GetGold += GetGold;
    if (Game_Script* battle = Game_Script::Current()) battle->getexp += GetExp;

    struct Drop {
        int chance;
        const engine::Template* item;
    };
    const Drop drops[] = {
        {GemPersent, &monster::ObjectItem(1)},
        {Block_GRAY_Persent, &monster::ObjectItem(2)},
        {Block_GOLD_Persent, &monster::ObjectItem(3)},
        {Box_Normal_Persent, &monster::ObjectItem(4)},
        {Box_Magic_Persent, &monster::ObjectItem(5)},
        {SoulPersent, &SoulObject},
        {BulletPersent, &monster::ObjectItem(6)},
        {MedicPersent, &monster::ObjectItem(7)},
        {Key_Persent, &monster::ObjectItem(8)},
    };
    // Sized from the table, so a new row in `drops` gets its roll and its turn in the loop without
    // further changes.
    int rolls[std::size(drops)];
    // All the rolls are drawn before any position, so one item dropping does not shift the random
    // numbers that decide the others.
    for (int& roll : rolls) roll = engine::Random::Range(0, kDropRollRange);
    const engine::Vec3 here = transform().position();
    const engine::Quat facing = transform().rotation();
    for (std::size_t i = 0; i < std::size(drops); ++i) {
        // An item whose template is empty is skipped even when its roll succeeds. Each item has
        // its own roll, so one kill can drop several.
        if (!monster::DropHappens(drops[i].chance, rolls[i]) || !*drops[i].item) continue;
        const float x = engine::Random::Range(-kDropSideways, kDropSideways);
        const float y = engine::Random::Range(0.0f, kDropUp);
        const float z = engine::Random::Range(-kDropSideways, kDropSideways);
        monster::Spawn(*drops[i].item, here + engine::Vec3(x, y, z), facing);
    }
    // The bomb needs no roll; it appears one unit above the monster's position.
    if (WithBomb) monster::Spawn(BombOb, here + engine::Vec3(0, 1, 0), facing);
}

void Enemy_Control_2::Describe(engine::TypeBuilder<Enemy_Control_2>& t) {
    using E = Enemy_Control_2;
    // `phase`, `ATTACKING` and `Color_Normal` are not registered below, as they are working state
    // that the code sets while the monster lives.
    t.Inherit<HitZoneMonster>();
    t.Field("Type_Monster", &E::Type_Monster);
    t.Field("InBossMode", &E::InBossMode);
    t.Field("Range_View", &E::Range_View);
    t.Field("WithBomb", &E::WithBomb);
    t.Field("Lv", &E::Lv);
    t.Field("Damage", &E::Damage);
    t.Field("at_aftertime", &E::at_aftertime);
    t.Field("GetExp", &E::GetExp);
    t.Field("GemPersent", &E::GemPersent);
    t.Field("MedicPersent", &E::MedicPersent);
    t.Field("BulletPersent", &E::BulletPersent);
    t.Field("Block_GRAY_Persent", &E::Block_GRAY_Persent);
    t.Field("Block_GOLD_Persent", &E::Block_GOLD_Persent);
    t.Field("Box_Normal_Persent", &E::Box_Normal_Persent);
    t.Field("Box_Magic_Persent", &E::Box_Magic_Persent);
    t.Field("Key_Persent", &E::Key_Persent);
    t.Field("SoulPersent", &E::SoulPersent);
    t.Field("SoulObject", &E::SoulObject);
    t.Field("BombOb", &E::BombOb);
    t.Field("Phase_Ability", &E::Phase_Ability);
    t.Field("bim_ranage", &E::bim_ranage);
    // Registered under the same name as kGIVELV, so the level can also be given by message.
    t.Message("GIVELV", &E::GIVELV);
}
