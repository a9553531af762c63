/*
 * Draws pickups to the player and credits what they hold. An Item_Box starts inactive, flies once
 * its magnet flag is set, and is taken either on contact with the collection zone or on arrival at
 * the player; both ways end in Take, which credits and then destroys it. A mag shares the flight
 * but gives nothing, and an Item_Material passes its number to the player it touches. ItemManager
 * keeps the shared instance pointer.
 */
#include "game/combat/pickups/Item_Box.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/Game_Script.h"
#include "game/data/feedback/EffectManager_Ingame.h"

namespace {

constexpr float kArrived = 0.3f;  // units from "PlayerPos" at which a flying pickup has arrived
constexpr int kSoundAmmunition = 2;
constexpr int kSoundItem = 3;
constexpr int kSoundHeal = 5;
constexpr engine::Msg kHeal_Player{"Heal_Player"};

// Moves `self` the fraction `timer` of the way to `target`'s position (kept in `pos`).
void Attract(engine::Transform& self, const engine::Handle<engine::SceneObject>& target,
             engine::Vec3& pos, float timer) {
    // Without a target, pos keeps its last value, so callers must check the target before they
    // trust the distance to it.
    if (!target) return;
    pos = target->transform().position();
    // Each call covers a share of the distance still left: with timer 0.1, 10 units become 9, then
    // 8.1. The steps shrink near the player, which is why arrival is judged by a radius.
    self.SetPosition(glm::mix(self.position(), pos, timer));
}

void PlaySound(int index) {
    if (EffectManager_Ingame* e = EffectManager_Ingame::instance.Get()) e->AudioPlay(index);
}

}  // namespace

// --- Item_Box ---

void Item_Box::Awake() {
    // May find nothing yet; Update looks again while the magnet is on.
    playerob = engine::Find(kPlayerPos);
    magnet = EVERY_MAG;
    StartRoutine("ColliderOn");
}

// The wait blocks collection and trigger contacts, not the flight: a pickup with EVERY_MAG already
// moves during it.
engine::Routine Item_Box::ColliderOn() {
    co_await engine::Seconds(kPickupInactiveSeconds);
    ACTIVE_THIS = true;
}

void Item_Box::Update() {
    // Keeps a pickup that was already taken from being moved or credited again.
    if (!magnet || IsDestroyed() || sceneObject().IsDestroyed()) return;
    if (!playerob) playerob = engine::Find(kPlayerPos);
    Attract(transform(), playerob, pos, timer);
    // One that flew onto the player within its first second sits in the collection zone
    // without a new contact to hear: it is taken where it arrived instead.
    if (ACTIVE_THIS && playerob && glm::distance(transform().position(), pos) < kArrived) Take();
}

// Checks nothing itself: a caller must first make sure that the pickup is active and not
// destroyed.
void Item_Box::Take() {
    engine::Log("GET ITEM");
    Collect();
    engine::Destroy(&sceneObject());
}

void Item_Box::OnTriggerEnter(engine::Collider& other) {
    if (!ACTIVE_THIS || IsDestroyed() || sceneObject().IsDestroyed()) return;
    // The magnet zone merely starts the flight, and the flag is not cleared when the pickup leaves
    // the zone.
    if (other.sceneObject().CompareTag(kTagMag)) magnet = true;
    if (other.sceneObject().CompareTag(kTagItemEatBox)) Take();
}

// Without a running Game_Script the rewards kept there are skipped, yet the sound plays and the
// pickup is used up. Gold goes to CurrentBattle() and does not depend on it.
void Item_Box::Collect() {
    Game_Script* battle = Game_Script::Current();
    switch (TypeThis) {
        case kPickupGold:
            CurrentBattle().GetGold += ItemNum;
            PlaySound(kSoundItem);
            break;
        case kPickupGem:
            if (battle) battle->getgem += ItemNum;
            PlaySound(kSoundItem);
            break;
        case kPickupBlock:
            // ItemNum is an amount for gold and gems, but from here on an index into a list for
            // blocks, boxes and souls, so it is checked against the list's size.
            if (battle && ItemNum >= 0 && ItemNum < static_cast<int>(battle->getmat.size()))
                battle->getmat[ItemNum] += 1;
            PlaySound(kSoundItem);
            break;
        case kPickupBox:
            if (battle && ItemNum >= 0 && ItemNum < static_cast<int>(battle->getbox.size()))
                battle->getbox[ItemNum] += 1;
            PlaySound(kSoundItem);
            break;
        case kPickupSoul:
            if (battle && ItemNum >= 0 && ItemNum < static_cast<int>(battle->getskinmat.size()))
                battle->getskinmat[ItemNum] += Souls;
            PlaySound(kSoundItem);
            break;
        case kPickupAmmunition:
            if (battle) {
                const int slot = battle->State_Weapon;
                // Ammunition goes to the weapon in hand, a quarter of its CLIP value: 40 adds 10.
                // A State_Weapon outside the slots adds none.
                if (slot >= 0 && slot < kWeaponSlots)
                    battle->CLIP_MAX[slot] += battle->CLIP[slot] / 4;
            }
            PlaySound(kSoundAmmunition);
            break;
        case kPickupMedic:
            // The healing itself is left to the player object's handler for this message.
            if (DemoFppCharaCS* player = DemoFppCharaCS::instance.Get())
                player->sceneObject().SendMessage(kHeal_Player, engine::Delivery::Required);
            PlaySound(kSoundHeal);
            break;
        case kPickupKey:
            if (battle) battle->getkey += 1;
            PlaySound(kSoundItem);
            break;
        default:
            break;  // an unknown kind goes without effect or sound
    }
}

void Item_Box::Describe(engine::TypeBuilder<Item_Box>& t) {
    t.Field("TypeThis", &Item_Box::TypeThis);
    t.Field("ItemNum", &Item_Box::ItemNum);
    t.Field("Souls", &Item_Box::Souls);
    t.Field("timer", &Item_Box::timer);
    t.Field("EVERY_MAG", &Item_Box::EVERY_MAG);
    // Awake starts this routine by name; without the entry the pickup could not become active.
    t.Routine("ColliderOn", &Item_Box::ColliderOn);
}

// --- mag ---

void mag::Start() {
    // Looked up once; if nothing is found, Attract leaves the object where it is.
    playerob = engine::Find(kPlayerPos);
    magnet = EVERY_MAG;
}

void mag::Update() {
    if (magnet) Attract(transform(), playerob, pos, timer);
}

void mag::OnTriggerEnter(engine::Collider& other) {
    if (other.sceneObject().CompareTag(kTagMag)) magnet = true;
}

void mag::Describe(engine::TypeBuilder<mag>& t) {
    t.Field("timer", &mag::timer);
    t.Field("EVERY_MAG", &mag::EVERY_MAG);
}

// --- Item_Material ---

void Item_Material::OnTriggerEnter(engine::Collider& other) {
    // Turns away a further contact after the pickup has been destroyed.
    if (IsDestroyed() || !other.sceneObject().CompareTag("Player")) return;
    other.sceneObject().SendMessage(kGETITEM, ITEMNUM, engine::Delivery::Required);
    engine::Destroy(&sceneObject());
}

void Item_Material::Describe(engine::TypeBuilder<Item_Material>& t) {
    t.Field("ITEMNUM", &Item_Material::ITEMNUM);
}

// --- ItemManager ---

void ItemManager::Start() { instance = this; }

void ItemManager::OnDestroy() {
    // Clears the pointer only if it still names this manager, so one that has since taken its
    // place stays registered.
    if (instance.Get() == this) instance = nullptr;
}

void ItemManager::Describe(engine::TypeBuilder<ItemManager>& t) {
    t.Field("Item", &ItemManager::Item);
}
