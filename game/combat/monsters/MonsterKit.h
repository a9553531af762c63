#pragma once
// Small pieces every monster controller uses: settings read at the moment of use, facing by
// yaw, copies of templates, the flash colour of its renderers, the battle's effect lists and
// the drop test.
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace monster {

inline constexpr const char* kPlayerTarget = "PlayerTarget";
inline constexpr float kCorpseSeconds = 6.0f;  // a dead monster stays this long
inline constexpr float kFlashSeconds = 0.2f;
inline const engine::Color kFlashRed{1.0f, 0.0f, 0.0f, 1.0f};
inline const engine::Color kFlashGray{0.5f, 0.5f, 0.5f, 1.0f};  // the low-gore flash
inline const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Indices into EffectManager_Ingame's lists.
inline constexpr int kTextDamage = 1;
inline constexpr int kTextHeadShot = 2;
inline constexpr int kTextDamageBloodless = 3;
inline constexpr int kEffectDeath = 1;
inline constexpr int kEffectDeathBloodless = 7;

// A preference setting that is on (not 0), read now.
bool SettingOn(std::string_view key);

// Turns `self` about +Y only, to look at (target x, own y, target z).
void FaceYaw(engine::Transform& self, engine::Vec3 target);

// A copy of `t` at the pose; nothing (and null) when the template is unset.
engine::SceneObject* Spawn(const engine::Template& t, engine::Vec3 position, engine::Quat rotation);
engine::SceneObject* Spawn(const engine::Template& t);  // at the template's own place

// The battle's effect templates; an empty template where the list has no such entry.
const engine::Template& EffectText(int index);
const engine::Template& EffectIngame(int index);
const engine::Template& ObjectItem(int index);

// The colour of the first renderer of `object` (or white).
engine::Color ColourOf(const engine::SceneObject* object);
// Sets the colour of the renderers of these objects.
void Paint(const std::vector<engine::Handle<engine::SceneObject>>& objects, engine::Color colour);

// Hits taken by every monster and boss of this run (tools such as the balance bot read it;
// it plays no part in the battle).
inline long hitsTaken = 0;

// A drop of chance `percent` happens for a roll in [0, 9999] when percent x 100 >= roll.
inline bool DropHappens(int percent, int roll) { return percent * 100 >= roll; }

// Animator and agent helpers that do nothing without the component.
void SetBool(engine::Animator* a, std::string_view name, bool value);
void SetTrigger(engine::Animator* a, std::string_view name);
// Sends the agent to `point` when it is active and enabled.
void GoTo(engine::NavMeshAgent* agent, engine::Vec3 point);

}  // namespace monster
