#pragma once
// The equipment screen's controller: top tabs choose the panel (0 weapons, 1 armor skins,
// 2 and 3 further grids set in the scene), side tabs the weapon category or armor part, a
// paged grid of slot buttons the item, and an information panel shows it with its actions.
// The model on the screen wears the previewed skins (SkinInven) and holds the selected
// weapon; on the skin panel it stands with empty hands, so nothing hides the armor. Every change to
// the record is saved at once; selection and preview live only while the screen is open.
#include <array>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Hash.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

// The highlight colour code of a level bonus and of a skin's featured figures.
inline constexpr const char* kBonusColor = "[99FF66]";
// {part, skin number}, to the model's skin set.
inline constexpr engine::Msg kSetSkinOb{"SetSkinOb"};
// Star count, to a star row.
inline constexpr engine::Msg kSetStar{"SetStar"};

class Equipment_Script : public engine::Component {
public:
    using Objects = std::vector<engine::Handle<engine::SceneObject>>;
    using Sprites = std::vector<engine::Ref<engine::UISprite>>;
    using Label = engine::Ref<engine::UILabel>;

    static inline engine::Ref<Equipment_Script> instance;

    int Max_Skin_Upgrade = 10;  // highest skin level
    int StartTab = 0;           // top tab the screen opens on: the armor screens open on skins
    int StartPart = 0;          // armor part a screen that opens on skins opens on
    engine::Handle<engine::SceneObject> PlayerObject;  // the model; receives "SetSkinOb"
    engine::Handle<engine::SceneObject> WeaponObject;  // its weapon holder; "SetGun_Setting"
    engine::Ref<engine::Animator> PlayerAni;
    std::vector<engine::AnimatorControllerRef> Ani_All;  // pose set per weapon category
    engine::AnimatorControllerRef Ani_Stand;  // the pose of the skin panel: empty hands at rest

    int T_State = 0;          // top tab
    int S_State = 0;          // weapon category or armor part
    int NUM_State = 0;        // page of the grid
    int NowSelectedNum = 0;   // selected slot or skin index
    int WeaponSellState = 0;  // 1 while the sale confirmation shows

    engine::Handle<engine::SceneObject> UI_W_NOTSELL, UI_W_SELL, UI_W_SELL_ETCBTN;
    Sprites T_BTN_SPRITE;
    Sprites S_BTN_SPRITE_1, S_BTN_SPRITE_2, S_BTN_SPRITE_3, S_BTN_SPRITE_4;
    Objects UI_SIDE_BTN;
    Label Label_TopText, Label_BotNum;
    engine::Handle<engine::SceneObject> BTN_RIGHT, BTN_LEFT;
    Objects UI_INVEN_PARENT;
    Objects UI_INVEN_1, UI_INVEN_2, UI_INVEN_3, UI_INVEN_4;
    Objects UI_INFOR;
    std::array<int, 6> SkinInven{};  // skins shown on the model, by part

    // Weapon panel.
    Label Label_1_W_Lv, Label_1_W_Name;
    engine::Handle<engine::SceneObject> Ob_Star_W;
    Label Label_1_W_Dps, Label_1_W_Damage, Label_1_W_FireRate, Label_1_W_Clip, Label_1_W_Speacial,
        Label_1_W_Price_Upgrade, Label_1_W_Price_Sell;
    engine::Handle<engine::SceneObject> BTN_W_EQUIP, BTN_W_EQUIPED, BTN_W_UPGRADE, BTN_W_SELL;
    int Price_W_Upgrade = 0;  // gold
    int Price_W_Sell = 0;     // gold

    // Skin panel.
    Label Label_S_Lv, Label_S_Name, Label_S_HP, Label_S_SHIELD, Label_S_MOVESPEED,
        Label_S_CSPEACIAL, Label_S_Price_Upgrade, Label_S_Price_Buy;
    engine::Ref<engine::UISprite> Sprite_S_Price_Type;
    engine::Handle<engine::SceneObject> BTN_S_EQUIP, BTN_S_EQUIPED, BTN_S_UPGRADE, BTN_S_BUY;
    int Price_S_Buy_Type = 0;     // 0 gold, 1 gems, 2 not for sale
    int price_s_buy = 0;          // BUY_PRICE
    int price_s_upgrade = 0;      // gold for the next level
    int price_s_ins_upgrade = 0;  // UPGRADE_PRICE

    void Awake() override;
    void Start() override;  // opens the screen
    void OnDestroy() override;

    // Tabs, selection and paging.
    void SelectTBTN(int t);
    void SelectSBTN(int t);
    void SelectI_Btn(int t);
    void toright();
    void toleft();
    // Weapon actions.
    void toselect_weapon();
    void toupgrade_w();
    void tosell_inven();
    void tox_weaponsell();
    void tosell_w();
    // Skin panel.
    void SelectSBTN_C(int t);
    void Select_S_Btn(int s);
    void toselect_Skin();
    void toupgrade_s();
    void buy_s();

    // Shows top tab t with its first category or part, without the placement and sound.
    void ShowTab(int t);
    // Shows armor part t on its worn skin, without the sound.
    void ShowPart(int t);

    // Refresh pieces.
    void RefreshTabs();
    void RefreshGrid();
    void RefreshTitle();
    void RefreshPose();  // also shows the weapon holder on the weapon panel only
    void RefreshHeldWeapon();
    void RefreshWeaponPanel();
    void RefreshSkinPanel();
    void RefreshSellState();
    void DressModel();
    // Puts the worn skins back into SkinInven and dresses the model in them.
    void DressWorn();

    // The skin panel's figure line: v with its level bonus, highlighted or plain.
    static std::string SkinFigure(int v, int lv, bool highlighted, bool percent);
    // Whether figure 0 health, 1 shield or 2 move speed is featured for armor part p.
    static bool Highlighted(int part, int figure);
    // Skins the grid offers for armor part p (0 for another part).
    static int SkinCount(int part);
    // The picture-frame prefix of armor part p's skins.
    static const char* SkinPrefix(int part);

    static void Describe(engine::TypeBuilder<Equipment_Script>& t);

private:
    const Objects* Pages() const;  // the pages of the grid of T_State
    // The pages the pager counts: all of them, but on the skin grid only those that hold a
    // skin of the part shown.
    int PagesInUse() const;
    // The page of the grid of T_State that holds the button of slot or skin n (0 where none
    // does).
    int PageOf(int n) const;
};
