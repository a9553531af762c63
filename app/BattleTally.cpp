/*
 * Each Observe call compares the battle's current values with those kept from the previous call
 * and adds the differences to running totals. A change of battle pointer resets the kept values,
 * not the totals.
 */
#include "app/BattleTally.h"

#include "engine/core/Time.h"
#include "game/combat/Game_Script.h"
#include "game/combat/director/InGame_MapManager.h"
#include "game/combat/monsters/MonsterKit.h"

namespace app {

BattleTally::BattleTally() : hitsAtStart_(monster::hitsTaken) {}

void BattleTally::Observe() {
    const Game_Script* battle = Game_Script::Current();
    if (battle != battle_) {
        battle_ = battle;
        lastSlot_ = lastRounds_ = lastHealth_ = -1;
        lastKills_ = 0;
        startSeconds_ = engine::Time::time;
        if (battle) lastResult = "running";
    }
    hits = monster::hitsTaken - hitsAtStart_;
    if (!battle) return;

    const int slot = battle->State_Weapon;
    const int rounds = battle->CLIP_NOW[slot];
    // Only a fall within the same slot counts: 30 then 27 adds 3 shots, while a reload or a weapon
    // change just sets a new baseline.
    if (slot == lastSlot_ && rounds < lastRounds_) shots += lastRounds_ - rounds;
    lastSlot_ = slot;
    lastRounds_ = rounds;

    const int health = CurrentBattle().Hp + CurrentBattle().Shield;
    if (lastHealth_ >= 0 && health < lastHealth_) damageTaken += lastHealth_ - health;
    lastHealth_ = health;

    const int killed = InGame_MapManager::KilledMonster;
    if (killed > lastKills_) kills += killed - lastKills_;
    lastKills_ = killed;

    // Taken before lastResult is renewed, so the frame that ends a battle still records its time
    // and health and later frames do not.
    const bool over = lastResult == "clear" || lastResult == "dead";
    lastResult = CurrentBattle().GameState == kStateCleared    ? "clear"
                 : CurrentBattle().GameState == kStateGameOver ? "dead"
                                                               : "running";
    if (over) return;  // the result screen's time is no part of the battle
    battleSeconds = engine::Time::time - startSeconds_;
    healthLeft = CurrentBattle().Hp;
}

}  // namespace app
