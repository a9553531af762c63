/*
 * Builds one text from the current battle, the battle controller, the loadout and the player, and
 * shows it on a label and in an ImGui window. `Text` reads everything afresh on each call and
 * leaves out the parts whose source object is absent, so both displays work from the same code and
 * keep no state.
 */
#include "game/combat/TrainingOverlay.h"

#include <imgui.h>

#include <cstdio>

#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/Game_Script.h"
#include "game/combat/TrainingLoadout.h"

namespace {

const char* FireModeName(int mode) {
    switch (mode) {
        case 0:
            return "single shot";
        case 1:
            return "projectile";
        case 2:
            return "melee swing";
        case 3:
            return "melee object";
        case 4:
            return "pellet spread";
        case 5:
            return "quiet projectile";
        // Any mode outside 0 to 5 ends here, so the caller can pass `GTYPE2` unchecked.
        default:
            return "none";
    }
}

}  // namespace

std::string TrainingOverlay::Text() const {
    // Shared by each `snprintf` below, which cuts longer text at 159 characters plus the
    // terminator; each result is appended before the next overwrites it.
    char line[160];
    std::string text;
    std::snprintf(line, sizeof line, "HP %d/%d   SHIELD %d/%d\n", CurrentBattle().Hp,
                  CurrentBattle().max_hp, CurrentBattle().Shield, CurrentBattle().max_Shield);
    text += line;
    if (const Game_Script* battle = Game_Script::Current()) {
        const int s = battle->State_Weapon;
        // Guards the per-slot arrays read below. The slot is shown counted from 1, so index 0
        // reads "SLOT 1".
        if (s >= 0 && s < kWeaponSlots) {
            const std::string name = loadout ? loadout->WeaponName(s) : std::string();
            std::snprintf(line, sizeof line, "SLOT %d  %s  (%s)\nAMMO %d / %d\n", s + 1,
                          name.c_str(), FireModeName(battle->GTYPE2[s]), battle->CLIP_NOW[s],
                          battle->CLIP_MAX[s]);
            text += line;
        }
    }
    if (const DemoFppCharaCS* player = DemoFppCharaCS::instance.Get()) {
        std::snprintf(line, sizeof line, "BOMBS %d%s\n", player->S2_HAVE,
                      player->Reloading ? "   RELOADING" : "");
        text += line;
    }
    if (CurrentBattle().GameState == kStateGameOver) text += "GAME OVER\n";
    return text;
}

void TrainingOverlay::LateUpdate() {
    if (Label) Label->text = Text();
}

void TrainingOverlay::OnGUI() {
    // Below the on-screen read-out and right of the move stick at any screen size (both are
    // laid out in units of the screen's height), so none of them covers another.
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    // The position applies only when ImGui has none stored for the window, so a dragged window
    // stays put.
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.25f, screen.y * 0.52f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Training")) ImGui::TextUnformatted(Text().c_str());
    // ImGui needs `End` for every `Begin`, even when that returned false for a collapsed window.
    ImGui::End();
}

void TrainingOverlay::Describe(engine::TypeBuilder<TrainingOverlay>& t) {
    t.Field("Label", &TrainingOverlay::Label);
    t.Field("loadout", &TrainingOverlay::loadout);
}
