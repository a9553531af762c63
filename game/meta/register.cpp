/*
 * Makes the meta game's component types known to the engine's registry by name and connects the
 * reward hooks of the services to the screens that carry them out. Registration only records
 * types; it creates no component. The hooks look up their target when they are called, so they can
 * be installed before any of those screens exists.
 */
#include "game/meta/register.h"

#include "engine/core/Registry.h"
#include "game/meta/LobbyDisplays.h"
#include "game/meta/Lobby_Script.h"
#include "game/meta/Map_Manager.h"
#include "game/meta/NavButtons.h"
#include "game/meta/NextScene_Alpha.h"
#include "game/meta/PlayerInfor.h"
#include "game/meta/Select_Script.h"
#include "game/meta/StageButtons.h"
#include "game/meta/StartupOnce.h"
#include "game/meta/equipment/EquipmentButtons.h"
#include "game/meta/equipment/Equipment_Script.h"
#include "game/meta/equipment/Weapon_Draw.h"
#include "game/meta/loading.h"
#include "game/meta/mine/MineManager.h"
#include "game/meta/mine/MineScreen.h"
#include "game/meta/shop/Coupon_Test.h"
#include "game/meta/shop/RewardManager.h"
#include "game/meta/shop/RewardScene.h"
#include "game/meta/shop/Shop_Script.h"
#include "game/meta/upgrade/UpgradePages.h"
#include "game/meta/upgrade/Upgrade_Script.h"
#include "game/services/MetaRewards.h"

// Each string equals its class name, and a new component type needs its own line here as well as
// its header above. Calling this again would also assign the three hooks again.
void RegisterMetaComponents(engine::Registry& registry) {
    registry.Add<loading>("loading");
    registry.Add<loading_togame>("loading_togame");
    registry.Add<loading_togame_etc>("loading_togame_etc");
    registry.Add<NextScene_Alpha>("NextScene_Alpha");
    registry.Add<Button_ToScene>("Button_ToScene");
    registry.Add<Button_ToShop>("Button_ToShop");
    registry.Add<Button_ToUpgrade>("Button_ToUpgrade");
    registry.Add<ToBackBtn>("ToBackBtn");
    registry.Add<Main_DataReset>("Main_DataReset");
    registry.Add<Main_DontDes>("Main_DontDes");
    // These two names differ only in case and belong to two separate types, so neither line is a
    // duplicate of the other.
    registry.Add<fps60>("fps60");
    registry.Add<FPS60>("FPS60");
    registry.Add<Lobby_Script>("Lobby_Script");
    registry.Add<PlayerInfor>("PlayerInfor");
    registry.Add<PlayerInfor1>("PlayerInfor1");
    registry.Add<UI_TOPFORM>("UI_TOPFORM");
    registry.Add<Lobby_Player_Infor>("Lobby_Player_Infor");
    registry.Add<Lobby_Information>("Lobby_Information");
    registry.Add<Lobby_Event>("Lobby_Event");
    registry.Add<UI_MOVE>("UI_MOVE");
    registry.Add<Select_Script>("Select_Script");
    registry.Add<Map_Manager>("Map_Manager");
    registry.Add<BTN_Worldmap>("BTN_Worldmap");
    registry.Add<UIButtonMessageStage>("UIButtonMessageStage");
    registry.Add<Equipment_Script>("Equipment_Script");
    registry.Add<BTN_Weapon>("BTN_Weapon");
    registry.Add<UIButtonMessageInt>("UIButtonMessageInt");
    registry.Add<BTN_Skin>("BTN_Skin");
    registry.Add<BTN_SkinSoul>("BTN_SkinSoul");
    registry.Add<BTN_Material>("BTN_Material");
    registry.Add<SetGradeStar>("SetGradeStar");
    registry.Add<GetWeaponData>("GetWeaponData");
    registry.Add<Weapon_Draw>("Weapon_Draw");
    registry.Add<Weapon_Draw_Item>("Weapon_Draw_Item");
    registry.Add<Weapon_Draw_Manager>("Weapon_Draw_Manager");
    registry.Add<Upgrade_Script>("Upgrade_Script");
    registry.Add<Upgrade_Potion>("Upgrade_Potion");
    registry.Add<Upgrade_Skill_1>("Upgrade_Skill_1");
    registry.Add<Upgrade_Speacial>("Upgrade_Speacial");
    // The manager is registered beside the screens that use it, but those reach it through
    // MineManager::Instance and test that for null, so the order of these lines does not matter to
    // them.
    registry.Add<MineManager>("MineManager");
    registry.Add<Mine_Script>("Mine_Script");
    registry.Add<Mine_Shop>("Mine_Shop");
    registry.Add<Mine_Lobby>("Mine_Lobby");
    registry.Add<Mine_Axe>("Mine_Axe");
    registry.Add<Shop_Script>("Shop_Script");
    registry.Add<RewardManager>("RewardManager");
    registry.Add<RewardScene>("RewardScene");
    registry.Add<Coupon_Test>("Coupon_Test");

    // The rewards the services pay that these screens carry out.
    MetaRewards& rewards = MetaRewards::Installed();
    // `rewards` is a reference to the installed object, so the assignments reach the services; a
    // copy would lose them. The lambda captures nothing and fetches the instance on each call, so
    // it holds no pointer to a destroyed RewardManager. Without one the line is dropped.
    rewards.log = [](const std::string& text) {
        if (RewardManager* log = RewardManager::instance.Get()) log->GetData(text);
    };
    // Bound directly to the function, with no instance lookup, unlike the hooks on either side.
    rewards.inventoryHasRoom = &Weapon_Draw::CheckAllInven;
    // Does nothing when no Weapon_Draw instance exists at the time of the call.
    rewards.freeWeaponDraw = [] {
        if (Weapon_Draw* draw = Weapon_Draw::instance.Get()) draw->todraw_n_reelcastads();
    };
}
