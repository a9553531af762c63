// The animation folder's component types and the "#controller:" asset kind.
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Assets.h"
#include "engine/core/Registry.h"

namespace engine {

// Registers "controller" with a check that asks only whether the file can be read, then adds the
// concrete components by name; the abstract Tween base is absent, since it cannot be instantiated.
void RegisterAnimComponents(Registry& registry) {
    Assets::RegisterKind("controller",
                         [](std::string_view name) { return AnimatorController::Exists(name); });
    registry.Add<Animator>("Animator");
    registry.Add<Animation>("Animation");
    registry.Add<TweenAlpha>("TweenAlpha");
    registry.Add<TweenPosition>("TweenPosition");
    registry.Add<TweenScale>("TweenScale");
}

}  // namespace engine
