/*
 * Drives two fading battle indicators: a mark that confirms a hit, and four side sprites that show
 * where damage came from. Static calls reach the current instance and raise a timer or a strength;
 * each Update lowers it and writes it to the sprites as alpha. For damage, the source is noted
 * first, taken once, then passed to Show with the viewer.
 */
#include "game/combat/HitFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISprite.h"

namespace {

const engine::Color kBodyHit{1, 1, 1, 1};
const engine::Color kHeadHit{1, 0.25f, 0.2f, 1};

void SetAlpha(engine::UISprite& sprite, float alpha) {
    sprite.color.a = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace

// --- HitMarker ---

void HitMarker::Awake() {
    instance = this;
    if (Sprite_Mark) SetAlpha(*Sprite_Mark, 0);
}

void HitMarker::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

// Restarts the full display time on each hit; without a marker in the scene it does nothing.
void HitMarker::Report(bool head) {
    HitMarker* marker = instance.Get();
    if (!marker) return;
    // A body hit in the same flash keeps the head mark: the head is the news.
    marker->Head = head || (marker->Head && marker->Shown > 0);
    marker->Shown = kSeconds;
}

void HitMarker::Update() {
    Shown = std::max(0.0f, Shown - engine::Time::deltaTime);
    if (!Sprite_Mark) return;
    Sprite_Mark->spriteName = Head ? "HitMarker_Head" : "HitMarker";
    const engine::Color tint = Head ? kHeadHit : kBodyHit;
    // The alpha falls in a straight line from 1 to 0 over kSeconds.
    Sprite_Mark->color = {tint.r, tint.g, tint.b, Shown / kSeconds};
}

void HitMarker::Describe(engine::TypeBuilder<HitMarker>& t) {
    t.Field("Sprite_Mark", &HitMarker::Sprite_Mark);
}

// --- DamageArc ---

void DamageArc::Awake() {
    instance = this;
    for (auto& side : Sprite_Side)
        if (side) SetAlpha(*side, 0);
}

void DamageArc::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void DamageArc::NoteSource(engine::Vec3 source) { noted_ = source; }

// Sides run front, right, back, left. Height and distance play no part: a source 45 degrees to the
// right gives about 0.71 front and right, 0 for the others.
std::array<float, 4> DamageArc::SidesFor(const engine::Transform& viewer, engine::Vec3 source) {
    const engine::Vec3 d = source - viewer.position();
    const float x = glm::dot(d, viewer.right()), z = glm::dot(d, viewer.forward());
    std::array<float, 4> sides{};
    if (std::abs(x) + std::abs(z) < 1e-3f) return sides;  // from where the player stands
    const float angle = std::atan2(x, z);                 // 0 in front, a quarter turn right
    for (int k = 0; k < 4; ++k)
        sides[k] = std::max(0.0f, std::cos(angle - static_cast<float>(k) * 1.5707964f));
    return sides;
}

std::optional<engine::Vec3> DamageArc::TakeSource() {
    const std::optional<engine::Vec3> source = noted_;
    // Cleared so that one noted source serves one hit; a later take without a new note is empty,
    // and Show ignores it.
    noted_.reset();
    return source;
}

void DamageArc::Show(const engine::Transform& viewer, std::optional<engine::Vec3> source) {
    DamageArc* arc = instance.Get();
    if (!arc || !source) return;
    const std::array<float, 4> sides = SidesFor(viewer, *source);
    // The larger value wins, so a new hit never dims a side still lit by an earlier one.
    for (int k = 0; k < 4; ++k) arc->Strength[k] = std::max(arc->Strength[k], sides[k]);
}

void DamageArc::Update() {
    for (int k = 0; k < 4; ++k) {
        Strength[k] = std::max(0.0f, Strength[k] - engine::Time::deltaTime / kSeconds);
        if (Sprite_Side[k]) SetAlpha(*Sprite_Side[k], Strength[k]);
    }
}

void DamageArc::Describe(engine::TypeBuilder<DamageArc>& t) {
    t.Field("Sprite_Side", &DamageArc::Sprite_Side);
}
