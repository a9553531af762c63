/*
 * Looks up upgrade figures and applies percentages, truncating the share before adding it: 25 at
 * -50 is 25 - 12 = 13.
 */
#include "game/combat/BattleUpgrades.h"

#include "game/data/DataBaseScript.h"

namespace battle_upgrades {

int Value(int upgrade) { return DataBaseScript::DataGet_Upgrade_Data(upgrade); }

int WithPercent(int amount, int percent) {
    return amount +
           static_cast<int>(static_cast<float>(amount) * static_cast<float>(percent) / 100);
}

}  // namespace battle_upgrades
