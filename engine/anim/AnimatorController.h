#pragma once
// An animator controller: data that says which parameters an Animator has and how they move
// the transforms below it. Controllers live in assets/controllers/NAME.json and are named
// "#controller:NAME" in scene files; each is parsed once and shared.
//
//   {
//     "parameters": [ {"name": "Move", "type": "bool"}, {"name": "Attack", "type": "trigger"},
//                     {"name": "Aim", "type": "float", "default": 0} ],
//     "poses": [
//       // A trigger fires a pulse: out to the pose and back within `duration` seconds,
//       // reaching it at `peak` (a fraction of the duration): a recoil, a lunge.
//       {"parameter": "Attack", "target": "Arms/Gun", "motion": "pulse", "duration": 0.15,
//        "peak": 0.2, "position": [0, 0, -0.06], "rotation": [-8, 0, 0]},
//       // A bool (or a fired trigger, latched) holds the pose while on, blending over
//       // `duration`; a float parameter holds it in proportion to its value (0..1): a fall.
//       {"parameter": "Death", "target": "", "motion": "hold", "duration": 0.6, "rotation": [90, 0,
//       0]},
//       // A bob oscillates at `frequency` Hz while its bool is on: a walk.
//       {"parameter": "Move", "target": "Arms", "motion": "bob", "frequency": 2, "duration": 0.2,
//        "position": [0, 0.03, 0]}
//     ]
//   }
//
// `target` is a path of child names below the animator's object ("" is the object itself).
// Poses add to whatever their targets' local poses are otherwise (game code may keep writing
// them): positions add, rotations (Euler degrees) compose, scales multiply.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameterDesc {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // floats and ints; bools: non-zero is true

    static void Describe(TypeBuilder<AnimatorParameterDesc>& t);
};

enum class PoseMotion { Pulse, Hold, Bob };

struct PoseRule {
    std::string parameter;
    std::string target;  // child path; "" = the animator's own object
    PoseMotion motion = PoseMotion::Hold;
    float duration = 0.2f;   // pulse: length; hold and bob: blend in and out, seconds
    float peak = 0.3f;       // pulse: when the pose is reached, fraction of duration
    float frequency = 2.0f;  // bob: cycles per second
    Vec3 position{0.0f};     // offset at full weight, units
    Vec3 rotation{0.0f};     // Euler degrees at full weight
    Vec3 scale{1.0f};        // factor at full weight

    static void Describe(TypeBuilder<PoseRule>& t);
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameterDesc> parameters;
    std::vector<PoseRule> poses;

    // assets/controllers/NAME.json, parsed and cached; null (and the reason in `error`, or
    // the debug log) if it is missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(std::string_view name,
                                                          std::string* error = nullptr);
    // Parses a controller's JSON text; null and a reason on failure.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view name,
                                                           std::string_view text,
                                                           std::string& error);
    static void ClearCache();  // tests that write controller files
    static bool Exists(std::string_view name);

    const AnimatorParameterDesc* FindParameter(std::string_view parameterName) const;
};

// A field naming a controller: "#controller:NAME".
struct AnimatorControllerRef {
    std::shared_ptr<const AnimatorController> controller;

    AnimatorControllerRef() = default;
    explicit AnimatorControllerRef(std::shared_ptr<const AnimatorController> c)
        : controller(std::move(c)) {}
    static AnimatorControllerRef Load(std::string_view name) {
        return AnimatorControllerRef(AnimatorController::Load(name));
    }
    explicit operator bool() const { return controller != nullptr; }
    const AnimatorController* operator->() const { return controller.get(); }
    bool operator==(const AnimatorControllerRef& o) const { return controller == o.controller; }
};

template <>
struct FieldCodec<AnimatorControllerRef> {
    static bool Read(const Json& v, AnimatorControllerRef& out, FieldReader& r);
    static Json Write(const AnimatorControllerRef& c) {
        return c ? Json("#controller:" + c->name) : Json();
    }
    static std::string Kind() { return "\"#controller:name\""; }
};

}  // namespace engine
