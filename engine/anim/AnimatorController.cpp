/*
 * Turns controller JSON into shared, read-only AnimatorController objects. Load looks in a
 * process-wide cache, and on a miss reads the content file and hands its text to Parse, which
 * fills the object through the Describe tables and then checks that each pose names a declared
 * parameter. Scene fields take the same path through FieldCodec's Read. Only successes are cached,
 * so a controller that failed is read again at the next Load.
 */
#include "engine/anim/AnimatorController.h"

#include <map>
#include <mutex>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneFile.h"

namespace engine {

namespace {

// The file's shape, read through reflection so that typos are errors.
struct ControllerFile {
    std::vector<AnimatorParameterDesc> parameters;
    std::vector<PoseRule> poses;
    static void Describe(TypeBuilder<ControllerFile>& t) {
        t.Field("parameters", &ControllerFile::parameters);
        t.Field("poses", &ControllerFile::poses);
    }
};

// `mutex` guards `loaded`. The transparent std::less<> lets find take a string_view without
// building a std::string.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> loaded;
};

// A function-local static is built on first use, and C++ makes that initialisation thread-safe.
Cache& TheCache() {
    static Cache c;
    return c;
}

std::string PathOf(std::string_view name) {
    return "assets/controllers/" + std::string(name) + ".json";
}

}  // namespace

void AnimatorParameterDesc::Describe(TypeBuilder<AnimatorParameterDesc>& t) {
    t.Field("name", &AnimatorParameterDesc::name);
    t.Field("type", &AnimatorParameterDesc::type,
            {{"float", AnimatorParameterType::Float},
             {"int", AnimatorParameterType::Int},
             {"bool", AnimatorParameterType::Bool},
             {"trigger", AnimatorParameterType::Trigger}});
    t.Field("default", &AnimatorParameterDesc::defaultValue);
}

void PoseRule::Describe(TypeBuilder<PoseRule>& t) {
    t.Field("parameter", &PoseRule::parameter);
    t.Field("target", &PoseRule::target);
    t.Field("motion", &PoseRule::motion,
            {{"pulse", PoseMotion::Pulse}, {"hold", PoseMotion::Hold}, {"bob", PoseMotion::Bob}});
    t.Field("duration", &PoseRule::duration);
    t.Field("peak", &PoseRule::peak);
    t.Field("frequency", &PoseRule::frequency);
    t.Field("position", &PoseRule::position);
    t.Field("rotation", &PoseRule::rotation);
    t.Field("scale", &PoseRule::scale);
}

// `name` only labels the result and the error messages; no file is opened here, so text from
// anywhere can be parsed. `error` is written only on failure and holds just the first problem
// found.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view name,
                                                                    std::string_view text,
                                                                    std::string& error) {
    std::vector<std::string> errors;
    FieldReader r;
    r.file = PathOf(name);
    r.errors = &errors;
    auto json = ParseJsonWithComments(text, r);
    auto c = std::make_shared<AnimatorController>();
    c->name = std::string(name);
    ControllerFile file;
    if (json && TypeOf<ControllerFile>().ReadObject(&file, *json, r)) {
        c->parameters = std::move(file.parameters);
        c->poses = std::move(file.poses);
        // Runs after the move above because FindParameter searches c->parameters. With only "Move"
        // declared, a pose on "Attack" is an error and the whole controller is rejected.
        for (const PoseRule& p : c->poses)
            if (!c->FindParameter(p.parameter))
                errors.push_back(r.file + ": a pose names the undeclared parameter \"" +
                                 p.parameter + "\"");
    }
    // Covers a parse that yields nothing without recording why: with `errors` empty, the check
    // below would let an empty controller through as a success.
    if (!json && errors.empty()) errors.push_back(r.file + ": not JSON");
    if (!errors.empty()) {
        error = errors.front();
        return nullptr;
    }
    return c;
}

// The lock is dropped while the file is read and parsed, so two threads may both parse the same
// controller. A caller that passes `error` gets the reason there and nothing is logged.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name,
                                                                   std::string* error) {
    Cache& cache = TheCache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.loaded.find(name); it != cache.loaded.end()) return it->second;
    }
    std::string why;
    std::shared_ptr<const AnimatorController> c;
    if (auto text = ReadContentFile(PathOf(name)))
        c = Parse(name, *text, why);
    else
        why = PathOf(name) + ": missing";
    if (!c) {
        if (error)
            *error = why;
        else
            Log("AnimatorController " + std::string(name) + ": " + why);
        return nullptr;
    }
    std::lock_guard lock(cache.mutex);
    // try_emplace keeps an entry another thread stored meanwhile and returns that one, so callers
    // share one object. AnimatorControllerRef compares pointers, so two copies of one controller
    // would count as different.
    return cache.loaded.try_emplace(std::string(name), c).first->second;
}

// Controllers already handed out stay alive through their shared_ptrs, but a later Load of the
// same name makes a new object that compares unequal to them.
void AnimatorController::ClearCache() {
    std::lock_guard lock(TheCache().mutex);
    TheCache().loaded.clear();
}

// Tests only that the file can be read: malformed JSON still counts as existing, and fails later
// in Load.
bool AnimatorController::Exists(std::string_view name) {
    return !name.empty() && ReadContentFile(PathOf(name)).has_value();
}

// The pointer leads into `parameters`, so it lasts only as long as the controller. If a name is
// declared twice, the first one wins.
const AnimatorParameterDesc* AnimatorController::FindParameter(
    std::string_view parameterName) const {
    for (const AnimatorParameterDesc& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

bool FieldCodec<AnimatorControllerRef>::Read(const Json& v, AnimatorControllerRef& out,
                                             FieldReader& r) {
    // A JSON null clears the reference and succeeds, matching Write, which emits null for an empty
    // one. On the failure paths below, `out` keeps its old value.
    if (v.is_null()) return out = {}, true;
    AssetRef a;
    if (!ReadAssetRef(v, a, "controller", r)) return false;
    std::string error;
    auto c = AnimatorController::Load(a.name, &error);
    if (!c) return r.Error(error), false;
    out = AnimatorControllerRef(std::move(c));
    return true;
}

}  // namespace engine
