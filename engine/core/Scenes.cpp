/*
 * Queues scene changes and carries them out in PerformPending at the end of a frame, so the rest
 * of that frame runs in the old scene. A request is either a name, parsed at the switch, or a
 * parse already running on another thread. LoadNow skips the queue. Every route ends in Switch,
 * which clears the old scene before it builds the new one, and a scene with errors is refused
 * before anything is torn down.
 */
#include "engine/core/Scenes.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"

namespace engine {
namespace {

bool Known(std::string_view name) {
    if (SceneFileExists(name)) return true;
    Log("Scene '" + std::string(name) + "' couldn't be loaded: there is no such scene");
    return false;
}

}  // namespace

SceneLoader::~SceneLoader() {
    // wait() may only be called on a future that holds a result to come, hence the valid() test.
    if (background_.valid()) background_.wait();
}

bool SceneLoader::Load(std::string_view name) {
    if (!Known(name)) return false;
    // A second request in the same frame replaces the first: the last name wins.
    pending_ = std::string(name);
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadInBackground(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>();
    // One background load at a time: background_ stays valid until PerformPending takes the
    // result, so a parsed scene held back by allowSceneActivation also refuses a new one.
    if (!Known(name) || background_.valid()) {
        if (background_.valid())
            Log("Scene '" + std::string(name) + "': a load is already running");
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    backgroundOp_ = op;
    // The thread gets its own copy of the name, since the caller's view may be gone before it is
    // read, and shares ownership of the operation.
    background_ = std::async(std::launch::async, [n = std::string(name), op] {
        bool clean = false;
        auto scene = LoadSceneDesc(n, nullptr, &clean);
        op->progress_ = 0.9f;
        return clean ? scene : std::nullopt;
    });
    return op;
}

bool SceneLoader::LoadNow(std::string_view name) {
    if (!Known(name)) return false;
    bool clean = false;
    auto scene = LoadSceneDesc(name, nullptr, &clean);
    if (!scene || !clean) {
        Log("Scene '" + std::string(name) + "' has errors; the current scene stays");
        return false;
    }
    return Switch(*scene);
}

void SceneLoader::PerformPending() {
    // A repeatable world finishes the parse in the frame that started it, however busy the
    // machine, so the switch comes at the same frame on every run.
    if (background_.valid() && world_.pacing() == WorldPacing::Repeatable) background_.wait();
    if (background_.valid() && backgroundOp_->allowSceneActivation &&
        background_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // get() empties the future and the operation is moved out, so callbacks run by Switch can
        // start another background load without this one overwriting it.
        auto scene = background_.get();
        auto op = std::move(backgroundOp_);
        if (scene)
            Switch(*scene);
        else
            Log("Scene load failed; the current scene stays");
        op->failed_ = !scene;
        op->progress_ = 1.0f;
        op->done_ = true;
    }
    if (pending_) {
        const std::string name = std::move(*pending_);
        // Cleared before the switch, so a Load made by the new scene's callbacks stays queued for
        // the next frame.
        pending_.reset();
        LoadNow(name);
    }
}

bool SceneLoader::Switch(const SceneDesc& scene) {
    world_.DestroyAllExceptKept();
    // Set after the teardown: OnDisable and OnDestroy still see the old scene's name.
    world_.activeScene_ = scene.name;
    Log("Scene: " + scene.name);  // every scene change, by name (--verbose shows it)
    ObjectBuilder builder(world_, nullptr);
    for (const ObjectDesc& d : scene.objects) builder.BuildSceneObject(d, scene.file);
    const bool ok = builder.Finish(true);
    for (std::size_t i = 0; i < world_.services_.size(); ++i)
        world_.services_[i]->SceneLoaded(scene.settings);
    return ok;
}

bool Scenes::Load(std::string_view name) {
    World* w = World::Current();
    return w && w->scenes().Load(name);
}

std::shared_ptr<SceneLoadOperation> Scenes::LoadInBackground(std::string_view name) {
    World* w = World::Current();
    if (w) return w->scenes().LoadInBackground(name);
    auto op = std::make_shared<SceneLoadOperation>();
    return op;
}

std::string Scenes::ActiveName() {
    World* w = World::Current();
    return w ? w->ActiveSceneName() : std::string();
}

}  // namespace engine
