#pragma once
// Pickups. An `Item_Box` lies where a monster dropped it; one second after it appears it
// reacts to the player's zones: the magnet zone ("Mag") starts its flight to "PlayerPos",
// the collection zone ("ItemEatBox") adds its content to the battle's winnings, plays its
// sound and removes it. Contacts begun during the first second are not repeated: a pickup
// that appears inside a zone reacts to it only after the zone is left and entered again.
//
// Kinds (`TypeThis`): 0 gold, 1 gems, 2 block (ItemNum 0 gray, 1 gold), 3 box (0 normal,
// 1 premium), 4 skin souls (ItemNum = skin index, `Souls` of them), 5 ammunition (a quarter
// magazine of reserve rounds for the weapon in hand), 6 medical kit, 7 key (always one); any other
// kind is removed without effect.
//
// While attracted it covers the fraction `timer` of the remaining way every frame; one that
// has arrived at "PlayerPos" once its second is over is collected there (a pickup that flies
// from the start reaches the collection zone before it may react to it).
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

inline constexpr const char* kPlayerPos = "PlayerPos";
inline constexpr const char* kTagMag = "Mag";
inline constexpr const char* kTagItemEatBox = "ItemEatBox";
inline constexpr float kPickupInactiveSeconds = 1.0f;

enum PickupKind {
    kPickupGold = 0,
    kPickupGem = 1,
    kPickupBlock = 2,
    kPickupBox = 3,
    kPickupSoul = 4,
    kPickupAmmunition = 5,
    kPickupMedic = 6,
    kPickupKey = 7,
};

class Item_Box : public engine::Component {
public:
    int TypeThis = 0;
    int ItemNum = 1;     // amount (gold, gems) or index (blocks, boxes, souls)
    int Souls = 1;       // souls a soul pickup is worth: the dearer the outfit, the more
    float timer = 0.1f;  // fraction of the remaining way per frame, 0 to 1
    bool magnet = false;
    engine::Handle<engine::SceneObject> playerob;
    engine::Vec3 pos{0.0f};
    bool EVERY_MAG = false;  // flies to the player from the start
    bool ACTIVE_THIS = false;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine ColliderOn();

    // Adds this pickup's content to the battle and plays its sound.
    void Collect();
    // Collects it and removes it.
    void Take();

    static void Describe(engine::TypeBuilder<Item_Box>& t);
};

// A magnet mover without content: it flies to the player once the magnet zone touches it
// (at any time) or from the start with EVERY_MAG, and is never collected.
class mag : public engine::Component {
public:
    float timer = 0.1f;
    bool magnet = false;
    engine::Handle<engine::SceneObject> playerob;
    engine::Vec3 pos{0.0f};
    bool EVERY_MAG = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<mag>& t);
};

inline constexpr engine::Msg kGETITEM{"GETITEM"};  // int

// A pickup that hands its number to the player object it touches (`GETITEM`).
class Item_Material : public engine::Component {
public:
    int ITEMNUM = 0;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<Item_Material>& t);
};

// A registry of pickup templates for scene use.
class ItemManager : public engine::Component {
public:
    static inline engine::Ref<ItemManager> instance;
    std::vector<engine::Template> Item;

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ItemManager>& t);
};
