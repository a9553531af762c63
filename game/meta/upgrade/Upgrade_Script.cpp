/*
 * Switches between upgrade pages by keeping the page number in Upgrade_State and redrawing from
 * it. The stored preference is read once on arrival; tabs change the number here without writing
 * it back.
 */
#include "game/meta/upgrade/Upgrade_Script.h"

#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/data/feedback/FrameManager.h"
#include "game/meta/equipment/EquipmentText.h"
#include "game/services/ADManager.h"

void Upgrade_Script::Start() {
    if (FrameManager::instance) FrameManager::instance->SetFrame();
    Upgrade_State = engine::Prefs::GetInt(pref::kUPGRADE);
    Refresh();
}

// Choosing the page already shown is not skipped: the placement is requested again and the page
// redrawn.
void Upgrade_Script::SelectUpgrade(int s_num) {
    ADManager::Instance().ShowYS();
    Upgrade_State = s_num;
    Refresh();
}

void Upgrade_Script::Refresh() {
    // Clears everything first, so the previous page and tab need not be remembered.
    for (auto& page : UI_UPGRADE)
        if (page) page->SetActive(false);
    for (auto& tab : Sprite_Upside)
        if (tab) tab->color = equipment::kWhite;
    // A page number the screen does not have shows nothing rather than reading past the lists.
    if (Upgrade_State < 0) return;
    const auto i = static_cast<std::size_t>(Upgrade_State);
    if (i < UI_UPGRADE.size() && UI_UPGRADE[i]) UI_UPGRADE[i]->SetActive(true);
    if (i < Sprite_Upside.size() && Sprite_Upside[i]) Sprite_Upside[i]->color = equipment::kGreen;
}

void Upgrade_Script::Describe(engine::TypeBuilder<Upgrade_Script>& t) {
    t.Field("Upgrade_State", &Upgrade_Script::Upgrade_State);
    t.Field("UI_UPGRADE", &Upgrade_Script::UI_UPGRADE);
    t.Field("Sprite_Upside", &Upgrade_Script::Sprite_Upside);
    t.Message("SelectUpgrade", &Upgrade_Script::SelectUpgrade);
}
