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
}
