#pragma once
// The buttons and small displays of the equipment screen: a slot of the weapon grid
// (BTN_Weapon), a tab or action button that sends a number (UIButtonMessageInt), a skin of
// the skin grid (BTN_Skin), the soul counter that unlocks an outfit (BTN_SkinSoul), a
// material counter (BTN_Material), a star row (SetGradeStar) and the weapon object of the
// model that shows one weapon model (GetWeaponData). The grid buttons draw themselves on
// their first frame and whenever they are shown again, from the controller's category or
// part and selection.
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/meta/ButtonMessage.h"

class BTN_Weapon : public ButtonMessage {
public:
    int num = 0;  // slot 0 to 99
    engine::Handle<engine::SceneObject> StarOb, FrameOb;
    engine::Ref<engine::UISprite> Sprite_Item;   // weapon picture
    engine::Ref<engine::UISprite> Sprite_Color;  // frame, green when selected
    engine::Ref<engine::UILabel> Label_Plus;     // level
    bool ACTIVE_BUTTON = false;                  // an occupied slot sends its click
    bool FirstRun = false;

    void Start() override;
    void OnEnable() override;
    void Refresh();

    static void Describe(engine::TypeBuilder<BTN_Weapon>& t);

protected:
    int MessageArgument() const override { return num; }
    bool ClickAllowed() override { return ACTIVE_BUTTON; }
};

class UIButtonMessageInt : public ButtonMessage {
public:
    int num = 0;

    static void Describe(engine::TypeBuilder<UIButtonMessageInt>& t);

protected:
    int MessageArgument() const override { return num; }
};

class BTN_Skin : public ButtonMessage {
public:
    int num = 0;  // skin index
    engine::Handle<engine::SceneObject> StarOb;
    engine::Handle<engine::SceneObject> FrameOb;  // worn marker
    engine::Handle<engine::SceneObject> LockOb;
    engine::Handle<engine::SceneObject> SoulOb;  // the soul counter of an outfit not yet owned
    engine::Ref<engine::UISprite> Sprite_Item, Sprite_Color;
    engine::Ref<engine::UILabel> Label_Plus;
    bool ACTIVE_BUTTON = false;  // the part has a skin of this index
    bool FirstRun = false;
    bool Haveit = false;

    void Start() override;
    void OnEnable() override;
    void Refresh();

    static void Describe(engine::TypeBuilder<BTN_Skin>& t);

protected:
    int MessageArgument() const override { return num; }
    bool ClickAllowed() override { return ACTIVE_BUTTON; }
};

// Souls collected for an outfit (armor part 0): enough of them own it for good; the souls
// are not spent.
class BTN_SkinSoul : public engine::Component {
public:
    int thisnum = 0;  // outfit index
    engine::Ref<engine::UILabel> Label_Num;
    engine::Handle<engine::SceneObject> UI_LOCK, UI_UNLOCK;

    // Counted on the first frame (the tables are parsed by then) and whenever shown again.
    void Start() override;
    void OnEnable() override;
    void Refresh();

    static void Describe(engine::TypeBuilder<BTN_SkinSoul>& t);

private:
    bool started_ = false;
};

class BTN_Material : public engine::Component {
public:
    int thisnum = 0;  // material number
    engine::Ref<engine::UILabel> Label_Num;

    void Start() override;
    void OnEnable() override;

    static void Describe(engine::TypeBuilder<BTN_Material>& t);

private:
    bool started_ = false;
};

class SetGradeStar : public engine::Component {
public:
    std::vector<engine::Ref<engine::UISprite>> Sprite_Star;  // five

    // Every star "star_empty", then the first `starnum` "star_full".
    void SetStar(int starnum);

    static void Describe(engine::TypeBuilder<SetGradeStar>& t);
};

class GetWeaponData : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> WeaponOb;  // one model per weapon number

    void SetGun(int getgun);  // shows only WeaponOb[getgun]

    static void Describe(engine::TypeBuilder<GetWeaponData>& t);
};
