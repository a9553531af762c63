#pragma once
// The models the player shows: which weapon object of the holder is visible (WeaponOb_Set),
// which model of one weapon object or armor part is visible (Skin_Set), the armor skin worn
// on the body (PlayerSkinSet) and a gun model picked by a preference (Gun_Active).
#include <array>
#include <vector>

#include "engine/core/Hash.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// {slot, weapon number}, sent to the weapon holder by the player's weapon change.
inline constexpr engine::Msg kSetGun_Setting{"SetGun_Setting"};
// An integer model number, to a weapon object or an armor part.
inline constexpr engine::Msg kSetGun{"SetGun"};

// On the weapon holder: one weapon object per slot (category).
class WeaponOb_Set : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> WeaponOb;
    bool TESTMODE = false;  // shows weapon 0 of slot 0 instead of the equipped rifle

    // Shows only WeaponOb[slot], with model `number` on it.
    void SetGun_Setting(std::array<int, 2> gunn);

    void Awake() override;
    static void Describe(engine::TypeBuilder<WeaponOb_Set>& t);
};

// On each weapon object and armor part: one model per weapon or skin number.
class Skin_Set : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> SkinOb;

    void SetGun(int getgun);  // shows only SkinOb[getgun]

    static void Describe(engine::TypeBuilder<Skin_Set>& t);
};

// The armor skin on the player's body: part 0 is the body's material, parts 1 to 4 are
// models on the part objects.
class PlayerSkinSet : public engine::Component {
public:
    bool TestMode = false;  // reads "SKIN1".."SKIN5" instead of the save record
    std::vector<engine::Ref<engine::MeshRenderer>> Ob_Skinob;  // the body's renderers
    std::vector<engine::Material> PlayerSkin;                  // body material per skin number
    std::vector<engine::Handle<engine::SceneObject>> SkinOb;   // five part objects
    std::array<int, 5> skinnum{};                              // skin number of each part

    void SetSkinOb(std::array<int, 2> GetSkinData);  // {part, skin number}
    void SetSkin(int SkinNum);                       // the body's material

    void Start() override;
    static void Describe(engine::TypeBuilder<PlayerSkinSet>& t);
};

// Shows only the gun model named by the preference "SelectedGun" (nothing writes it).
class Gun_Active : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> GunOb;

    void Start() override;
    static void Describe(engine::TypeBuilder<Gun_Active>& t);
};
