/*
 * Shows one model out of a list by hiding all of them and then activating the chosen one. A weapon
 * change passes through two levels: WeaponOb_Set shows the slot's object and sends it "SetGun",
 * which Skin_Set answers by showing the numbered model. PlayerSkinSet sends the same message to
 * the armor parts, but changes the body by its material. The armor's starting numbers come from
 * the save record or, in test mode, from preferences.
 */
#include "game/combat/WeaponModels.h"

#include "engine/core/Message.h"
#include "engine/store/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"

namespace {
using ObjectList = std::vector<engine::Handle<engine::SceneObject>>;

// An index outside the list, or an empty handle at it, leaves the whole list hidden.
void ShowOnly(const ObjectList& objects, int index) {
    for (const auto& o : objects)
        if (o) o->SetActive(false);
    if (index >= 0 && index < static_cast<int>(objects.size()) && objects[index])
        objects[index]->SetActive(true);
}

engine::SceneObject* At(const ObjectList& objects, int index) {
    return index >= 0 && index < static_cast<int>(objects.size()) ? objects[index].Get() : nullptr;
}
}  // namespace

void WeaponOb_Set::Awake() {
    int number = 0;
    if (!TESTMODE) {
        const GameData& record = DataManager::Instance()->gameData;
        // With an empty inventory the number stays 0, the same model that test mode shows.
        if (!record.WeaponInven_1.empty()) number = record.WeaponInven_1[0].WeaponNum;
    }
    SetGun_Setting({0, number});
}

void WeaponOb_Set::SetGun_Setting(std::array<int, 2> gunn) {
    ShowOnly(WeaponOb, gunn[0]);
    engine::SendMessage(At(WeaponOb, gunn[0]), kSetGun, gunn[1], engine::Delivery::Required);
}

void WeaponOb_Set::Describe(engine::TypeBuilder<WeaponOb_Set>& t) {
    t.Field("WeaponOb", &WeaponOb_Set::WeaponOb);
    t.Field("TESTMODE", &WeaponOb_Set::TESTMODE);
    t.Message("SetGun_Setting", &WeaponOb_Set::SetGun_Setting);
}

void Skin_Set::SetGun(int getgun) { ShowOnly(SkinOb, getgun); }

void Skin_Set::Describe(engine::TypeBuilder<Skin_Set>& t) {
    t.Field("SkinOb", &Skin_Set::SkinOb);
    t.Message("SetGun", &Skin_Set::SetGun);
}

void PlayerSkinSet::Start() {
    if (TestMode) {
        for (int i = 0; i < 5; ++i) skinnum[i] = engine::Prefs::GetInt(pref::kSKIN[i]);
    } else {
        const auto& worn = DataManager::Instance()->gameData.SelectedSkin;
        // A record with fewer than five entries leaves the remaining parts at skin 0.
        for (int i = 0; i < 5; ++i) skinnum[i] = i < static_cast<int>(worn.size()) ? worn[i] : 0;
    }
    for (int i = 0; i < 5; ++i) SetSkinOb({i, skinnum[i]});
}

void PlayerSkinSet::SetSkinOb(std::array<int, 2> GetSkinData) {
    const int part = GetSkinData[0];
    const int number = GetSkinData[1];
    switch (part) {
        case 0:
            SetSkin(number);
            break;
        case 1:
        case 2:
        case 3:
            // Parts 1 to 3 are model objects and the list starts at 0, so part 2 goes to
            // SkinOb[1].
            engine::SendMessage(At(SkinOb, part - 1), kSetGun, number);
            break;
        case 4:  // the two shoulders
            // One skin number drives both objects, which is how four model parts cover the five
            // entries of SkinOb.
            engine::SendMessage(At(SkinOb, 3), kSetGun, number);
            engine::SendMessage(At(SkinOb, 4), kSetGun, number);
            break;
        default:
            break;
    }
}

void PlayerSkinSet::SetSkin(int SkinNum) {
    // An unknown number keeps the material now worn, whereas a model list given one would go
    // blank.
    if (SkinNum < 0 || SkinNum >= static_cast<int>(PlayerSkin.size())) return;
    for (const auto& renderer : Ob_Skinob)
        if (renderer) renderer->material = PlayerSkin[SkinNum];
}

void PlayerSkinSet::Describe(engine::TypeBuilder<PlayerSkinSet>& t) {
    t.Field("TestMode", &PlayerSkinSet::TestMode);
    t.Field("Ob_Skinob", &PlayerSkinSet::Ob_Skinob);
    t.Field("PlayerSkin", &PlayerSkinSet::PlayerSkin);
    t.Field("SkinOb", &PlayerSkinSet::SkinOb);
    t.Field("skinnum", &PlayerSkinSet::skinnum);
    t.Message("SetSkinOb", &PlayerSkinSet::SetSkinOb);
    t.Message("SetSkin", &PlayerSkinSet::SetSkin);
}

void Gun_Active::Start() { ShowOnly(GunOb, engine::Prefs::GetInt(pref::kSelectedGun)); }

void Gun_Active::Describe(engine::TypeBuilder<Gun_Active>& t) {
    t.Field("GunOb", &Gun_Active::GunOb);
}
