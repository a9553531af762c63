#pragma once
// The weapon draw: a box bought with gold, gems or a box token (or free after a rewarded
// video) gives one weapon of a random category into the first empty slot of that category;
// its rarity follows the box kind. A reveal card shows the weapon for six seconds while the
// screen's controls are hidden. Payment, inventory and statistics change and are saved in one
// step; the card and the wait are presentation only.
#include <array>
#include <vector>

#include "engine/core/Hash.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

// {category, weapon number}, to the reveal card.
inline constexpr engine::Msg kSetUI_Weapon{"SetUI_Weapon"};

class Weapon_Draw : public engine::Component {
public:
    static inline engine::Ref<Weapon_Draw> instance;

    int Price_Normal = 1000;  // gold for a normal box
    int Price_Primium = 100;  // gems for a premium box
    engine::Ref<engine::UILabel> Label_Price_Normal, Label_Price_Primium;
    engine::Template WeaponDrawOb;               // the reveal card
    engine::Handle<engine::SceneObject> SHOPUI;  // the controls, hidden during the reveal

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void todraw_n();              // Price_Normal gold, normal odds
    void todraw_p();              // Price_Primium gems, premium odds
    void todraw_n_t();            // a normal box token
    void todraw_p_t();            // a premium box token
    void todraw_n_reelcastads();  // free, after a rewarded video

    // Room for one more weapon in every category (slot 99 empty in all four).
    static bool CheckAllInven();
    // The first empty slot of category `wtype` (1 when there is none).
    static int CheckArray_Weapon(int wtype);
    // A weapon number of category `tp` at the rarity of a normal or premium box (0 when the
    // tables have none of that rarity); rarities 2 to 5 report achievements 5 to 8.
    static int DrawNormal(int tp);
    static int DrawPremium(int tp);

    engine::Routine Drawing();

    static void Describe(engine::TypeBuilder<Weapon_Draw>& t);

private:
    enum class Pay { Gold, Gems, NormalToken, PremiumToken, Free };
    // A whole draw: the checks, the roll, the card, the payment and the save.
    void Draw(Pay pay, bool premium);
};

// The reveal card: picture, name, rarity glow and stars of the drawn weapon.
class Weapon_Draw_Item : public engine::Component {
public:
    engine::Ref<engine::UISprite> Sprite_Weapon;
    engine::Ref<engine::UILabel> Label_Weapon;
    engine::Ref<engine::UISprite> Sprite_Glow;
    std::vector<engine::Ref<engine::UISprite>> Sprite_Star;  // five
    float lifeTime = 6;  // seconds on screen, then the card goes

    void Start() override;
    void SetUI_Weapon(std::array<int, 2> getdata);

    static void Describe(engine::TypeBuilder<Weapon_Draw_Item>& t);
};

// A marker component of the draw screen.
class Weapon_Draw_Manager : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Weapon_Draw_Manager>&) {}
};
