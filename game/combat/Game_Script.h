#pragma once
// The battle controller: the shared state every component of a battle reads and changes.
//
// Class-wide (one set per program, kept across scene loads; every battle scene sets them
// anew on creation and on its first frame): whether the battle runs, the mode, the player's
// health, shield, move speed and bomb damage, and the gold won. Per battle (instance
// fields, reached through `Game_Script::instance`): the four weapon slots, the slot in hand
// and the other winnings.
//
// Weapon slots: one per weapon category, 0 to 3. Slots 0 to 2 are held in the hand;
// slot 3 holds the bombs (its CLIP is the number of bombs) and is never in hand.
//
// GameState: 0 running, 1 paused (time scale 0), 9 game over, 10 cleared. 9 and 10 are
// final for the scene. The player's actions, the monsters and the director run only at 0.
// The battle screen (first frame, pause, the end of battle) and the loadout that fills the
// slots are built on top of this state.
#include <array>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

inline constexpr int kWeaponSlots = 4;
inline constexpr int kBombSlot = 3;  // the slot whose CLIP counts bombs
inline constexpr int kSkinSoulKinds = 100;

// The battle's GameState values.
inline constexpr int kStateRunning = 0;
inline constexpr int kStatePaused = 1;
inline constexpr int kStateGameOver = 9;
inline constexpr int kStateCleared = 10;

// The battle's GameMode values, from the hand-over key "MODE_TYPE".
inline constexpr int kModeMission = 0;
inline constexpr int kModeSurvival = 1;
inline constexpr int kModeExplore = 2;
inline constexpr int kModeBossRaid = 3;

class Game_Script : public engine::Component {
public:
    template <class T>
    using Slots = std::array<T, kWeaponSlots>;

    // Class-wide battle state.
    static inline engine::Ref<Game_Script> instance;  // the current scene's controller
    static inline int GameState = kStateRunning;
    static inline float Move_Speed = 0;   // units/s
    static inline float Bomb_Damage = 0;  // from weapon slot 3
    static inline int Hp = 0;
    static inline int max_hp = 0;
    static inline int Shield = 0;
    static inline int max_Shield = 0;
    static inline int GetGold = 0;  // gold won in this battle
    static inline int GameMode = kModeMission;

    // Weapon slots, one entry per category.
    Slots<int> GUNNUM_{};   // weapon number within its category
    Slots<int> GTYPE1{};    // animation set
    Slots<int> GTYPE2{};    // fire mode; also picks the crosshair
    Slots<int> BTYPE{};     // projectile template index, or number of pellets
    Slots<int> DAMAGE{};    // damage per hit, with the weapon's level bonus
    Slots<float> ASPEED{};  // s between two shots
    Slots<int> CLIP{};      // magazine size; for slot 3 the number of bombs
    Slots<int> CLIP_NOW{};  // rounds in the magazine
    Slots<int> CLIP_MAX{};  // reserve rounds outside the magazine
    Slots<int> AT_RANGE{};  // units; reach of the hitscan and melee rays
    Slots<int> SP{};        // 1: the weapon has a scope (zoom button)
    Slots<int> SP_VALUE{};  // degrees; the scope's field of view
    int State_Weapon = 0;   // the slot in hand, 0 to 2

    // Winnings of this battle (gold is the class-wide GetGold).
    int getgem = 0;
    int getexp = 0;
    int getkey = 0;
    std::array<int, 2> getmat{};                   // [0] gray blocks, [1] gold blocks
    std::array<int, 2> getbox{};                   // [0] normal boxes, [1] premium boxes
    std::array<int, kSkinSoulKinds> getskinmat{};  // skin souls, by skin index
    int headshot = 0;

    // Becomes the scene's controller; the class-wide state starts a fresh battle.
    void Awake() override;
    void OnDestroy() override;

    // A full magazine and three magazines in reserve for every slot, from CLIP.
    void FillAmmunition();
    // The controller of the current scene, or nullptr outside a battle.
    static Game_Script* Current() { return instance.Get(); }
    static bool Running() { return GameState == kStateRunning; }

    static void Describe(engine::TypeBuilder<Game_Script>& t);
};
