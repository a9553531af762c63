#pragma once
// The battle screen's potion button. A battle carries the potions the player owns, up to the
// potion capacity bought on the upgrade screen, and the button shows how many are left. A
// press (or the 4 key) drinks one while the battle runs: health rises by the potion healing
// bought there, up to full, and the potion leaves the save record at once, saved, so a
// restart or an exit does not give it back. At full health, or with none left, the press is
// refused with a message in colour 2 and the refusal sound, and nothing is spent.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

class BattlePotion : public engine::Component {
public:
    static inline engine::Ref<BattlePotion> instance;  // the current battle's button

    engine::Ref<engine::UILabel> Label_Count;   // potions left to drink in this battle
    engine::Ref<engine::UISprite> Sprite_Icon;  // greyed while no potion is left
    int Carried = 0;  // potions left in this battle; set on the first frame

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The button: drinks a potion, or says why not.
    void UsePotion();

    static void Describe(engine::TypeBuilder<BattlePotion>& t);
};
