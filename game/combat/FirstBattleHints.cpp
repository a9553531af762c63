/*
 * Turns what the player does in the running battle into one flag per hint, stores newly done hints
 * as bits of one preference, and shows the text of the lowest bit still unset. Start takes the
 * values that later frames are compared with, so it has to come before the first Update. Only the
 * stored bits outlive the battle.
 */
#include "game/combat/FirstBattleHints.h"

#include <cmath>

#include "engine/store/Prefs.h"
#include "engine/ui/UILabel.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/Game_Script.h"
#include "game/combat/GunCS.h"
#include "game/data/DataTableManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/TextIds.h"

namespace {

constexpr float kLookDegrees = 25;  // a turn of the view this large counts as looking around

}  // namespace

bool FirstBattleHints::Done(int hint) {
    // One bit per hint: with 5 stored (binary 101), hints 0 and 2 are done and hint 1 is not.
    return (engine::Prefs::GetInt(pref::kHINTS_DONE) >> hint) & 1;
}

void FirstBattleHints::MarkDone(int hint) {
    engine::Prefs::SetInt(pref::kHINTS_DONE,
                          engine::Prefs::GetInt(pref::kHINTS_DONE) | (1 << hint));
}

void FirstBattleHints::Start() {
    if (const DemoFppCharaCS* player = DemoFppCharaCS::instance.Get()) {
        startYaw_ = player->aimHorz;
        lastBombs_ = player->S2_HAVE;
        lastKickStream_ = player->Skill3_ColdDown_Stream;
    }
    if (const Game_Script* battle = Game_Script::Current()) startSlot_ = battle->State_Weapon;
    ShowNext();
}

std::array<bool, FirstBattleHints::kHints> FirstBattleHints::Followed() {
    std::array<bool, kHints> did{};
    const DemoFppCharaCS* player = DemoFppCharaCS::instance.Get();
    const Game_Script* battle = Game_Script::Current();
    if (!player || !battle) return did;
    const GunCS* gun = GunCS::instance.Get();
    did[0] = player->walkingCur;
    // Compared with the yaw at the start, not the last frame, so a slow turn adds up: from 10,
    // both 35 and -15 count.
    did[1] = std::abs(player->aimHorz - startYaw_) >= kLookDegrees;
    did[2] = gun && gun->isFiring;
    did[3] = player->Reloading;
    did[4] = battle->State_Weapon != startSlot_;
    did[5] = player->IsSkill;
    // Counted from frame to frame: the player may start, and be handed its bombs, after this.
    did[6] = player->S2_HAVE < lastBombs_;
    // Updated after the comparison: a rise from 0 to 3 does not count, a later fall to 2 does.
    lastBombs_ = player->S2_HAVE;
    // The kick's counter starts again from 0 when it kicks.
    did[7] = player->Skill3_ColdDown_Stream < lastKickStream_;
    lastKickStream_ = player->Skill3_ColdDown_Stream;
    return did;
}

void FirstBattleHints::Update() {
    if (!CurrentBattle().Running()) return;
    const std::array<bool, kHints> did = Followed();
    bool changed = false;
    // Hints not on screen are marked too, so a player who fires during the move hint never sees
    // the fire hint.
    for (int h = 0; h < kHints; ++h)
        if (did[h] && !Done(h)) {
            MarkDone(h);
            changed = true;
        }
    if (changed || (Showing >= 0 && Done(Showing))) ShowNext();
}

void FirstBattleHints::ShowNext() {
    Showing = -1;
    for (int h = 0; h < kHints && Showing < 0; ++h)
        if (!Done(h)) Showing = h;
    if (Panel) Panel->SetActive(Showing >= 0);
    if (Showing < 0 || !Label_Hint) return;
    const DataTableManager* tables = DataTableManager::Instance;
    Label_Hint->text = tables ? tables->GetLanguageData(ui_text::kHintFirst + Showing) : "";
}

void FirstBattleHints::Describe(engine::TypeBuilder<FirstBattleHints>& t) {
    t.Field("Panel", &FirstBattleHints::Panel);
    t.Field("Label_Hint", &FirstBattleHints::Label_Hint);
}
