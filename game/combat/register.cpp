/*
 * Fills the engine's registry with the combat component types, pairing each type with a text name
 * so that scene data can ask for it by that name. The work is one function that makes a flat run
 * of calls on the registry passed in; it keeps no state of its own, tests no condition and returns
 * no result. The includes above bring in the types the calls name. A new combat component
 * therefore needs both its header here and its own line in the list.
 */
#include "game/combat/register.h"

#include "engine/core/Registry.h"
#include "game/combat/BattleKeys.h"
#include "game/combat/BattlePotion.h"
#include "game/combat/Bim_Script.h"
#include "game/combat/Bullet_Clip.h"
#include "game/combat/Cam_Box_.h"
#include "game/combat/CollisionBullets.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/DemoFppGameCS.h"
#include "game/combat/Explosions.h"
#include "game/combat/FirstBattleHints.h"
#include "game/combat/Game_Script.h"
#include "game/combat/Game_Sensity.h"
#include "game/combat/GunCS.h"
#include "game/combat/GunSfx_InGame.h"
#include "game/combat/HitFeedback.h"
#include "game/combat/HitMark.h"
#include "game/combat/HudButtonRow.h"
#include "game/combat/HudSafeArea.h"
#include "game/combat/Player_Bullet.h"
#include "game/combat/SmallEffects.h"
#include "game/combat/Player_Send_Function.h"
#include "game/combat/TouchRotation.h"
#include "game/combat/TrainingLoadout.h"
#include "game/combat/TrainingOverlay.h"
#include "game/combat/MuzzleAim.h"
#include "game/combat/TrainingTarget.h"
#include "game/combat/ViewModelCamera.h"
#include "game/combat/ViewModelRig.h"
#include "game/combat/WeaponModels.h"
#include "game/combat/auto_fire.h"
#include "game/combat/director/InGame_MapManager.h"
#include "game/combat/director/SurvivalMode.h"
#include "game/combat/feedback/DamageText_Script.h"
#include "game/combat/feedback/Dissolve.h"
#include "game/combat/feedback/FloatingText.h"
#include "game/combat/fps_CharacterPack_viewscript.h"
#include "game/combat/monsters/Enemy_Control.h"
#include "game/combat/monsters/Enemy_Control_2.h"
#include "game/combat/monsters/Enemy_Control_Boss.h"
#include "game/combat/monsters/HpBarFacing.h"
#include "game/combat/pickups/Item_Box.h"

// Each string repeats its type's C++ name letter for letter, and no string occurs twice. Since
// scene files refer to these strings, renaming a class must leave its string as it is, or the
// scenes that use the old name must change with it.
void RegisterCombatComponents(engine::Registry& registry) {
    registry.Add<Game_Script>("Game_Script");
    registry.Add<HudSafeArea>("HudSafeArea");
    registry.Add<HudButtonRow>("HudButtonRow");
    registry.Add<BattlePotion>("BattlePotion");
    registry.Add<FirstBattleHints>("FirstBattleHints");
    registry.Add<DemoFppCharaCS>("DemoFppCharaCS");
    registry.Add<DemoFppGameCS>("DemoFppGameCS");
    registry.Add<Game_Sensity>("Game_Sensity");
    registry.Add<Cam_Box_>("Cam_Box_");
    registry.Add<ViewModelRig>("ViewModelRig");
    registry.Add<ViewModelCamera>("ViewModelCamera");
    registry.Add<TouchRotation>("TouchRotation");
    registry.Add<Player_Send_Function>("Player_Send_Function");
    registry.Add<fps_CharacterPack_viewscript>("fps_CharacterPack_viewscript");
    registry.Add<BattleKeys>("BattleKeys");
    registry.Add<TrainingLoadout>("TrainingLoadout");
    registry.Add<TrainingOverlay>("TrainingOverlay");
    // HitMark and HitMarker are two separate types whose names differ by two letters; a scene that
    // names one does not get the other.
    registry.Add<HitMark>("HitMark");
    registry.Add<HitMarker>("HitMarker");
    registry.Add<DamageArc>("DamageArc");
    registry.Add<GunCS>("GunCS");
    registry.Add<auto_fire>("auto_fire");
    registry.Add<GunSfx_InGame>("GunSfx_InGame");
    registry.Add<Bullet_Clip>("Bullet_Clip");
    registry.Add<WeaponOb_Set>("WeaponOb_Set");
    registry.Add<Skin_Set>("Skin_Set");
    registry.Add<PlayerSkinSet>("PlayerSkinSet");
    registry.Add<Gun_Active>("Gun_Active");
    // The three BulletCS names are independent entries: the suffixes "_Rocket" and "1" are part of
    // the name, not options of a shared entry.
    registry.Add<BulletCS>("BulletCS");
    registry.Add<BulletCS_Rocket>("BulletCS_Rocket");
    registry.Add<BulletCS1>("BulletCS1");
    registry.Add<Player_Bullet>("Player_Bullet");
    registry.Add<Launch_Forward>("Launch_Forward");
    registry.Add<Bomb_Script>("Bomb_Script");
    registry.Add<Bombdam_Rocket>("Bombdam_Rocket");
    registry.Add<OnTrigerDamage>("OnTrigerDamage");
    registry.Add<OnTrigerDamage_Melee>("OnTrigerDamage_Melee");
    registry.Add<Bim_Script>("Bim_Script");
    registry.Add<GroundDie>("GroundDie");
    registry.Add<hit>("hit");
    registry.Add<Slash>("Slash");
    registry.Add<Billboard>("Billboard");
    registry.Add<Des_Sec>("Des_Sec");
    registry.Add<DestroyObject>("DestroyObject");
    registry.Add<FireParticles4>("FireParticles4");
    registry.Add<MuzzleAim>("MuzzleAim");
    registry.Add<TrainingTarget>("TrainingTarget");
    registry.Add<Enemy_Control_2>("Enemy_Control_2");
    registry.Add<Enemy_Control>("Enemy_Control");
    registry.Add<Enemy_Control_Boss>("Enemy_Control_Boss");
    registry.Add<HpBarFacing>("HpBarFacing");
    registry.Add<InGame_MapManager>("InGame_MapManager");
    // The trailing underscore is all that tells SurvivalMode_ from SurvivalMode. Both are
    // registered, so dropping it in a scene file still names a registered type, but a different
    // one.
    registry.Add<SurvivalMode_>("SurvivalMode_");
    registry.Add<SurvivalMode>("SurvivalMode");
    registry.Add<TimeManger_>("TimeManger_");
    // This and the next three types all come from Item_Box.h, so one include serves four entries.
    // "mag" is lower case because the class is.
    registry.Add<Item_Box>("Item_Box");
    registry.Add<mag>("mag");
    registry.Add<Item_Material>("Item_Material");
    registry.Add<ItemManager>("ItemManager");
    registry.Add<DamageText_Script>("DamageText_Script");
    registry.Add<Text_Damage>("Text_Damage");
    registry.Add<DissolveOnClick>("DissolveOnClick");
    registry.Add<DissolveOnCollision>("DissolveOnCollision");
    registry.Add<DissolveOnSceneLoad>("DissolveOnSceneLoad");
    registry.Add<FloatingText>("FloatingText");
    // One type per line keeps the list easy to compare with the includes, though a header may
    // supply several types.
    registry.Add<TimedDestroy>("TimedDestroy");
}
