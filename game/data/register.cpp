/*
 * Binds each component class of this subsystem to the string by which scene files refer to it. The
 * function holds no state and only fills the registry it is given, so it has to run before a scene
 * that uses these names is loaded. A new component needs its header included above and a line of
 * its own below.
 */
#include "game/data/register.h"

#include "engine/core/Registry.h"
#include "game/data/DataBaseScript.h"
#include "game/data/DataManager.h"
#include "game/data/DataTableManager.h"
#include "game/data/DebugManager.h"
#include "game/data/LV_Manager.h"
#include "game/data/debug/Test.h"
#include "game/data/feedback/BackGroundManager.h"
#include "game/data/feedback/EFFECT_GAME.h"
#include "game/data/feedback/EffectManager.h"
#include "game/data/feedback/EffectManager_Ingame.h"
#include "game/data/feedback/FrameManager.h"
#include "game/data/feedback/Label_Message.h"
#include "game/data/feedback/MessagePopup.h"
#include "game/data/localization/FontManager.h"
#include "game/data/localization/Language_Core.h"
#include "game/data/localization/Language_Set.h"
#include "game/data/localization/Language_Set_Csv.h"
#include "game/data/localization/Language_Set_Csv_infor.h"
#include "game/data/localization/Language_Test.h"
#include "game/data/localization/TipText.h"
#include "game/data/music/BGM_GAME.h"
#include "game/data/music/BGM_MANAGER.h"
#include "game/data/music/BGM_SET.h"

// Each string is spelled like its class, but the two are independent: renaming a class leaves
// scene files valid as long as its string stays, while changing a string breaks the scenes that
// use the old one.
void RegisterDataComponents(engine::Registry& registry) {
    registry.Add<DataBaseScript>("DataBaseScript");
    registry.Add<DataManager>("DataManager");
    registry.Add<DataTableManager>("DataTableManager");
    registry.Add<DebugManager>("DebugManager");
    registry.Add<LV_Manager>("LV_Manager");
    registry.Add<Test>("Test");
    registry.Add<BackGroundManager>("BackGroundManager");
    registry.Add<EFFECT_GAME>("EFFECT_GAME");
    registry.Add<EffectManager>("EffectManager");
    registry.Add<EffectManager_Ingame>("EffectManager_Ingame");
    registry.Add<FrameManager>("FrameManager");
    registry.Add<Label_Message>("Label_Message");
    registry.Add<MessagePopup>("MessagePopup");
    registry.Add<FontManager>("FontManager");
    registry.Add<Language_Core>("Language_Core");
    // The three text labels that follow have similar names but different fields, so swapping their
    // strings would attach the wrong component to a scene's label.
    registry.Add<Language_Set>("Language_Set");
    registry.Add<Language_Set_Csv>("Language_Set_Csv");
    registry.Add<Language_Set_Csv_infor>("Language_Set_Csv_infor");
    registry.Add<Language_Test>("Language_Test");
    registry.Add<TipText>("TipText");
    registry.Add<BGM_GAME>("BGM_GAME");
    registry.Add<BGM_MANAGER>("BGM_MANAGER");
    registry.Add<BGM_SET>("BGM_SET");
}
