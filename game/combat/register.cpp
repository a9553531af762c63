#include "game/combat/register.h"

#include "engine/core/Registry.h"
#include "game/combat/Game_Script.h"
#include "game/combat/director/InGame_MapManager.h"
#include "game/combat/director/SurvivalMode.h"
#include "game/combat/feedback/DamageText_Script.h"
#include "game/combat/feedback/Dissolve.h"
#include "game/combat/monsters/Enemy_Control.h"
#include "game/combat/monsters/Enemy_Control_2.h"
#include "game/combat/monsters/Enemy_Control_Boss.h"
#include "game/combat/pickups/Item_Box.h"
#include "game/combat/HitMark.h"

void RegisterCombatComponents(engine::Registry& registry) {
    registry.Add<Game_Script>("Game_Script");
    registry.Add<HitMark>("HitMark");
    registry.Add<Enemy_Control_2>("Enemy_Control_2");
    registry.Add<Enemy_Control>("Enemy_Control");
    registry.Add<Enemy_Control_Boss>("Enemy_Control_Boss");
    registry.Add<InGame_MapManager>("InGame_MapManager");
    registry.Add<SurvivalMode_>("SurvivalMode_");
    registry.Add<SurvivalMode>("SurvivalMode");
    registry.Add<TimeManger_>("TimeManger_");
    registry.Add<Item_Box>("Item_Box");
    registry.Add<mag>("mag");
    registry.Add<Item_Material>("Item_Material");
    registry.Add<ItemManager>("ItemManager");
    registry.Add<DamageText_Script>("DamageText_Script");
    registry.Add<Text_Damage>("Text_Damage");
    registry.Add<DissolveOnClick>("DissolveOnClick");
    registry.Add<DissolveOnCollision>("DissolveOnCollision");
    registry.Add<DissolveOnSceneLoad>("DissolveOnSceneLoad");
}
