#pragma once
// What the battle screen tells the player about hits, beyond the numbers over the monsters:
//
// `HitMarker` (on the crosshair) flashes a mark for every hit of the player's weapons and
// bombs on a monster's body zone, larger and red for a head hit, and fades in a quarter of a
// second. The hit zones report each hit (`HitMarker::Report`).
//
// `DamageArc` (at the screen edges) lights a red arc on the side a hit came from: the top for
// in front, the bottom for behind, left and right, fading over a second. The hitting object
// notes where it is (`DamageArc::NoteSource`) before it sends the player "damaged", whose
// argument is only the damage; the player takes the note with the hit (`TakeSource`) and
// lights the arc only when the hit lands (`Show`), so a hit the roll avoids lights nothing.
#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace engine {
class UISprite;
}

class HitMarker : public engine::Component {
public:
    static inline engine::Ref<HitMarker> instance;  // the current battle's crosshair mark
    static constexpr float kSeconds = 0.25f;        // of the fade

    engine::Ref<engine::UISprite> Sprite_Mark;
    float Shown = 0;    // s of the fade left
    bool Head = false;  // the last hit was on a head

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A hit of the player's on a monster: `head` for a head zone.
    static void Report(bool head);

    static void Describe(engine::TypeBuilder<HitMarker>& t);
};

class DamageArc : public engine::Component {
public:
    static inline engine::Ref<DamageArc> instance;
    static constexpr float kSeconds = 1.0f;  // of the fade

    // The arcs: [0] top (in front), [1] right, [2] bottom (behind), [3] left.
    std::array<engine::Ref<engine::UISprite>, 4> Sprite_Side;
    std::array<float, 4> Strength{};  // 0 to 1 per side, fading

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Where the hit about to be sent comes from.
    static void NoteSource(engine::Vec3 source);
    // The source noted for the hit being received, once (nothing for a hit without one).
    static std::optional<engine::Vec3> TakeSource();
    // A hit from `source` landed: light the side it came from, as seen by `viewer`.
    static void Show(const engine::Transform& viewer, std::optional<engine::Vec3> source);
    // The share of each side's arc for a hit from `source`, seen from `viewer` (yaw only).
    static std::array<float, 4> SidesFor(const engine::Transform& viewer, engine::Vec3 source);

    static void Describe(engine::TypeBuilder<DamageArc>& t);

private:
    static inline std::optional<engine::Vec3> noted_;
};
