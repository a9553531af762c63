/*
 * Layers small procedural motions, driven by named parameters, on top of whatever pose an object
 * and its children already have. Game code sets parameters; once a frame Evaluate turns each pose
 * rule's parameter into a weight, sums the weighted offsets per target object in a track, and
 * writes base plus offset to the transform. Sync runs before parameter lookups and evaluation, and
 * rebuilds parameters, tracks and rules when the controller has changed. Rules refer to parameters
 * and tracks by index, so those lists may grow but must not be reordered between binds.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

// A pulse's weight at `t` (0..1 of its duration): up to 1 at `peak`, back to 0 at the end.
float Pulse(float t, float peak) {
    // Keeps both divisions away from zero. With a peak of 0.25, t = 0.125 and t = 0.625 both reach
    // 0.5 before smoothing, one rising and one falling, and Smooth(0.5) is 0.5.
    peak = std::clamp(peak, 0.01f, 0.99f);
    return Smooth(t < peak ? t / peak : (1 - t) / (1 - peak));
}

// Moves `weight` towards `target` at 1 per `seconds`.
float Approach(float weight, float target, float seconds, float dt) {
    if (seconds <= 0) return target;
    // The step is limited by the target, so the weight cannot overshoot: with 0.2 s and dt 0.05 it
    // moves 0.25, and 0.9 goes to exactly 1.
    const float step = dt / seconds;
    return weight < target ? std::min(target, weight + step) : std::max(target, weight - step);
}

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController);
    t.Field("speed", &Animator::speed);
    t.Field("unscaledTime", &Animator::unscaledTime);
}

void Animator::OnEnable() { routine_ = StartRoutine(Run(), "Animator"); }

void Animator::OnDisable() {
    if (routine_) StopRoutine(routine_);
    routine_ = {};
}

Routine Animator::Run() {
    // Resumed once a frame in the routine pass, which comes after Update and before
    // LateUpdate: game code sets parameters in Update, poses are in place for LateUpdate.
    while (true) {
        co_await NextFrame{};
        Evaluate((unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * speed);
    }
}

// ---- parameters ----

void Animator::Sync() {
    // bindDone_ tells "not bound yet" from "bound to no controller", so an empty controller is
    // also bound just once.
    if (bindDone_ && bound_ == runtimeAnimatorController.controller) return;
    // Has to come before Bind, which clears the tracks that hold the base poses to go back to.
    RestoreTargets();
    bound_ = runtimeAnimatorController.controller;
    bindDone_ = true;
    Bind();
}

Animator::Parameter* Animator::Find(std::string_view name) {
    Sync();
    for (Parameter& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

// Lets code use parameters the controller does not declare. They hold values and can be read back,
// but no rule follows them, since rules look up their parameter in Bind. The pointer is good only
// until the next parameter is added.
Animator::Parameter* Animator::FindOrAdd(std::string_view name, AnimatorParameterType type) {
    if (Parameter* p = Find(name)) return p;
    params_.push_back({std::string(name), type, false});
    return &params_.back();
}

bool Animator::Set(std::string_view name, AnimatorParameterType type, float value) {
    Parameter* p = FindOrAdd(name, type);
    // A declared parameter keeps its type and refuses other setters; an undeclared one takes the
    // type of its latest setter.
    if (p->type != type && p->declared) {
        Log("Animator on " + sceneObject().name + ": parameter " + p->name + " is a " +
            TypeName(p->type) + ", not a " + TypeName(type));
        return false;
    }
    p->type = type;
    p->value = value;
    return true;
}

void Animator::SetTrigger(std::string_view name) {
    // The count rises only when the set was accepted. Neither ResetTrigger nor a rule using up the
    // trigger lowers it, so callers can still see that it fired.
    if (Set(name, AnimatorParameterType::Trigger, 1)) ++Find(name)->fired;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name); p && p->type == AnimatorParameterType::Trigger) p->value = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    Set(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
void Animator::SetFloat(std::string_view name, float value) {
    Set(name, AnimatorParameterType::Float, value);
}
void Animator::SetInteger(std::string_view name, int value) {
    // Values of all types are stored as floats, so integers beyond 2^24 (16,777,216) may be
    // rounded.
    Set(name, AnimatorParameterType::Int, static_cast<float>(value));
}
bool Animator::GetBool(std::string_view name) {
    const Parameter* p = Find(name);
    return p && p->value != 0;
}
float Animator::GetFloat(std::string_view name) {
    const Parameter* p = Find(name);
    return p ? p->value : 0.0f;
}
int Animator::GetInteger(std::string_view name) {
    const Parameter* p = Find(name);
    return p ? static_cast<int>(p->value) : 0;
}
bool Animator::GetTrigger(std::string_view name) {
    const Parameter* p = Find(name);
    return p && p->type == AnimatorParameterType::Trigger && p->value != 0;
}
int Animator::TriggerCount(std::string_view name) {
    const Parameter* p = Find(name);
    return p ? p->fired : 0;
}
bool Animator::HasParameter(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string> Animator::ParameterNames() {
    Sync();
    std::vector<std::string> names;
    for (const Parameter& p : params_) names.push_back(p.name);
    return names;
}

// ---- controller ----

void Animator::Bind() {
    params_.clear();
    tracks_.clear();
    rules_.clear();
    if (!bound_) return;
    for (const AnimatorParameterDesc& d : bound_->parameters) {
        // Triggers start unset whatever their default says, and bools are reduced to 0 or 1.
        const float value = d.type == AnimatorParameterType::Trigger ? 0.0f
                            : d.type == AnimatorParameterType::Bool
                                ? (d.defaultValue != 0 ? 1.0f : 0.0f)
                                : d.defaultValue;
        params_.push_back({d.name, d.type, true, value});
    }
    for (const PoseRule& rule : bound_->poses) {
        RuleState state;
        for (std::size_t i = 0; i < params_.size(); ++i)
            if (params_[i].name == rule.parameter) state.parameter = static_cast<int>(i);
        Transform* t = rule.target.empty() ? &transform() : transform().Find(rule.target);
        if (!t) {
            Log("Animator on " + sceneObject().name + ": controller " + bound_->name +
                " poses a missing child \"" + rule.target + "\"");
        } else {
            auto it = std::find_if(tracks_.begin(), tracks_.end(), [t](const Track& k) {
                return k.object.Get() == &t->sceneObject();
            });
            // Rules that pose the same object share one track, so their offsets add up instead of
            // overwriting each other.
            if (it == tracks_.end()) {
                tracks_.push_back({});
                tracks_.back().object = &t->sceneObject();
                it = tracks_.end() - 1;
            }
            state.track = static_cast<int>(it - tracks_.begin());
        }
        // Added even when the target is missing, because Evaluate pairs rules_[i] with poses[i];
        // skipping one would shift all later rules.
        rules_.push_back(state);
    }
}

void Animator::RestoreTargets() {
    for (Track& k : tracks_) {
        SceneObject* o = k.object.Get();
        // Tracks never posed have no saved base to put back.
        if (!o || !k.written) continue;
        Transform& t = o->transform();
        // Only what is still ours: a pose someone else has since written stays theirs.
        if (t.localPosition == k.writtenPosition) t.localPosition = k.basePosition;
        if (t.localRotation == k.writtenRotation) t.localRotation = k.baseRotation;
        if (t.localScale == k.writtenScale) t.localScale = k.baseScale;
    }
}

void Animator::Evaluate(float dt) {
    Sync();
    if (!bound_) return;
    // Offsets are rebuilt from neutral each time, so nothing accumulates from frame to frame.
    for (Track& k : tracks_) {
        k.position = Vec3(0.0f);
        k.rotation = kIdentityQuat;
        k.scale = Vec3(1.0f);
    }
    // Triggers are cleared after the loop, so several rules can react to the same one in the same
    // frame.
    std::vector<int> consumed;
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        const PoseRule& rule = bound_->poses[i];
        RuleState& s = rules_[i];
        if (s.parameter < 0) continue;
        const Parameter& p = params_[static_cast<std::size_t>(s.parameter)];
        const bool trigger = p.type == AnimatorParameterType::Trigger;
        const bool on = p.value != 0;
        float w = 0;
        switch (rule.motion) {
            case PoseMotion::Pulse: {
                // A trigger restarts the pulse even midway. Other types need a change from zero to
                // nonzero, so a bool held true pulses once.
                if (on && (trigger || !s.wasOn)) {
                    s.active = true;
                    s.time = 0;
                    if (trigger) consumed.push_back(s.parameter);
                }
                if (s.active) {
                    s.time += dt;
                    const float t = rule.duration > 0 ? s.time / rule.duration : 1.0f;
                    if (t >= 1)
                        s.active = false;
                    else
                        w = Pulse(t, rule.peak);
                }
                break;
            }
            case PoseMotion::Hold: {
                // The trigger itself is used up, so the latch keeps the pose held; it lasts until
                // the next bind makes new rule states.
                if (trigger && on) {
                    s.latched = true;
                    consumed.push_back(s.parameter);
                }
                const float target = trigger ? (s.latched ? 1.0f : 0.0f)
                                     : p.type == AnimatorParameterType::Float
                                         ? std::clamp(p.value, 0.0f, 1.0f)
                                         : (on ? 1.0f : 0.0f);
                // The absolute step lets weights still reach their target when speed is negative.
                s.weight = Approach(s.weight, target, rule.duration, std::fabs(dt));
                w = Smooth(s.weight);
                break;
            }
            case PoseMotion::Bob: {
                s.weight = Approach(s.weight, on ? 1.0f : 0.0f, rule.duration, std::fabs(dt));
                s.time += dt * rule.frequency;
                // Keeps the phase within one turn, for example 1.25 becomes 0.25, so sine
                // precision does not fall off over a long run.
                s.time -= std::floor(s.time);
                w = s.weight * std::sin(glm::two_pi<float>() * s.time);
                break;
            }
        }
        s.wasOn = on;
        if (s.track < 0 || w == 0) continue;
        Track& k = tracks_[static_cast<std::size_t>(s.track)];
        k.position += rule.position * w;
        // Each rotation applies in the frame left by the rules before it, so the order of poses
        // matters.
        k.rotation = k.rotation * EulerToQuat(rule.rotation * w);
        // The weight blends from no scaling: a scale of 1.2 at weight 0.5 multiplies by 1.1.
        k.scale *= glm::mix(Vec3(1.0f), rule.scale, w);
    }
    for (int c : consumed) params_[static_cast<std::size_t>(c)].value = 0;

    for (Track& k : tracks_) {
        SceneObject* o = k.object.Get();
        if (!o) continue;
        Transform& t = o->transform();
        // Whatever someone else wrote since our last pose becomes the base we add to.
        if (!k.written || t.localPosition != k.writtenPosition) k.basePosition = t.localPosition;
        if (!k.written || t.localRotation != k.writtenRotation) k.baseRotation = t.localRotation;
        if (!k.written || t.localScale != k.writtenScale) k.baseScale = t.localScale;
        // Remembering what was written keeps offsets from piling up. Base 5 with offset 2 writes
        // 7; if 7 is still there next time, the base stays 5 and offset 3 writes 8. Had other code
        // set 10, the base would become 10 and the result 13.
        t.localPosition = k.writtenPosition = k.basePosition + k.position;
        t.localRotation = k.writtenRotation = k.baseRotation * k.rotation;
        t.localScale = k.writtenScale = k.baseScale * k.scale;
        k.written = true;
    }
}

}  // namespace engine
