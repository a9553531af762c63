#pragma once
// An animator: named parameters (triggers, bools, floats, ints) that game code sets, and a
// replaceable controller (AnimatorController.h) that turns them into procedural poses of the
// transforms below it: recoils, bobs, lunges, falls.
//
// Poses are evaluated once a frame after every Update and before LateUpdate, by scaled time
// (or unscaled with `unscaledTime`) times `speed`. A trigger stays set until a pose of the
// controller takes it up (a controller without a use for it leaves it set, readable with
// GetTrigger); TriggerCount counts every SetTrigger, for tests.
//
// Assigning `runtimeAnimatorController` (from code or a scene file) replaces the controller:
// the old poses' targets go back to their own poses and the parameters become the new
// controller's, at their defaults. Parameters no controller declares can still be set and
// read; a controller's declared types are kept (setting a bool parameter as a float is
// refused with a debug-log line).
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

class Transform;

class Animator : public Component {
public:
    AnimatorControllerRef runtimeAnimatorController;  // "#controller:NAME"
    float speed = 1;                                  // 0 freezes every pose where it is
    bool unscaledTime = false;                        // keep moving while the game is paused

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name);
    float GetFloat(std::string_view name);
    int GetInteger(std::string_view name);
    bool GetTrigger(std::string_view name);   // set and not yet taken up
    int TriggerCount(std::string_view name);  // SetTrigger calls since creation
    bool HasParameter(std::string_view name);
    std::vector<std::string> ParameterNames();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Animator>& t);

private:
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        bool declared;
        float value = 0;  // floats, ints, bools (0/1), triggers (1 while set)
        int fired = 0;    // SetTrigger calls
    };
    struct Track {  // one target transform
        Handle<SceneObject> object;
        Vec3 basePosition{0.0f}, writtenPosition{0.0f};
        Quat baseRotation = kIdentityQuat, writtenRotation = kIdentityQuat;
        Vec3 baseScale{1.0f}, writtenScale{1.0f};
        bool written = false;
        // This frame's offset.
        Vec3 position{0.0f};
        Quat rotation = kIdentityQuat;
        Vec3 scale{1.0f};
    };
    struct RuleState {
        int parameter = -1;  // index into params_
        int track = -1;      // index into tracks_
        float weight = 0;
        float time = 0;  // pulse: since it began; bob: phase clock
        bool active = false;
        bool latched = false;  // hold on a trigger: fired once, held for good
        bool wasOn = false;
    };

    Routine Run();
    void Evaluate(float dt);
    void Sync();  // rebinds when the controller was replaced
    void Bind();
    void RestoreTargets();
    Parameter* Find(std::string_view name);
    Parameter* FindOrAdd(std::string_view name, AnimatorParameterType type);
    bool Set(std::string_view name, AnimatorParameterType type, float value);

    std::shared_ptr<const AnimatorController> bound_;
    bool bindDone_ = false;
    std::vector<Parameter> params_;
    std::vector<Track> tracks_;
    std::vector<RuleState> rules_;
    RoutineHandle routine_;
};

}  // namespace engine
