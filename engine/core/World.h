#pragma once
// The world owns every scene object and runs the frame. One World::Frame(dt):
//   1. input poll (keys, services), the app-pause notification;
//   2. zero or more fixed steps of Time::fixedDeltaTime of scaled time: FixedUpdate
//      everywhere, then each service's fixed step (physics, then its contact callbacks);
//   3. Start for components new this frame, then Update;
//   4. routines resume (next-frame and expired waits);
//   5. LateUpdate, then each service's late update;
//   6. render and overlays (services);
//   7. destroy what was marked (and what is due), then perform a pending scene load.
// The newest World is the current one (World::Current()); the class-wide helpers such as
// engine::Find use it.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Template;
class SceneLoader;

// How a world's time relates to work that runs outside its frames.
enum class WorldPacing {
    // Headless runs, tests and replays: a background scene load is finished at the end of the
    // frame that started it, and world time never runs ahead of the wall clock while a
    // download is outstanding, so a run takes the same frames on a busy machine as on an idle
    // one, and a download's timeout meets a screen's timer as it would in a window.
    Repeatable,
    // Windowed play: frames follow the wall clock; loads and downloads finish when they do.
    RealTime,
};

// A subsystem of the engine that joins the frame (physics, navigation, renderer, audio...).
class WorldService {
public:
    virtual ~WorldService() = default;
    virtual void PollInput() {}
    virtual void FixedStep(float /*step*/) {}  // after every component's FixedUpdate
    virtual void LateStep() {}                 // after LateUpdate
    virtual void Render() {}
    // The scene is about to be replaced; every object still stands, and those kept across
    // scenes will stay. Goodbyes owed to kept objects are said here, before anything goes.
    virtual void SceneUnloading() {}
    // A scene was built; `settings` is the scene file's "settings" object.
    virtual void SceneLoaded(const nlohmann::json& /*settings*/) {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    void Frame(float unscaledDeltaSeconds);

    void SetPacing(WorldPacing pacing) { pacing_ = pacing; }
    WorldPacing pacing() const { return pacing_; }

    // Objects. A new object is active and awake at once (its components' Awake and OnEnable
    // run as they are added).
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject* Instantiate(const Template& t);
    SceneObject* Instantiate(const Template& t, Vec3 position, Quat rotation,
                             Transform* parent = nullptr);
    // Removes the object (and its children) at the end of this frame, or `delaySeconds` of
    // scaled time later; handles read null from then on.
    void Destroy(SceneObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component);
    // Removes the object now, with its callbacks. Not for use inside callbacks of that object.
    void DestroyImmediate(SceneObject* object);

    // An active object by name, or by a path of names from a root object ("Canvas/Panel").
    Handle<SceneObject> Find(std::string_view nameOrPath) const;
    template <class T>
    T* FindOfType() const {
        for (Component* c : components_)
            if (c && !c->destroyMarked_ && c->object_->activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAllOfType() const {
        std::vector<T*> found;
        for (Component* c : components_)
            if (c && !c->destroyMarked_ && c->object_->activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        return found;
    }
    std::vector<SceneObject*> Roots() const;  // live objects without a parent, oldest first
    std::size_t ObjectCount() const;

    // Scenes (see Scenes.h for the class-wide spelling).
    const std::string& ActiveSceneName() const { return activeScene_; }
    SceneLoader& scenes() { return *scenes_; }

    // Services join the frame in the order they were added.
    template <class T>
    requires std::is_base_of_v<WorldService, T> T* AddService(std::unique_ptr<T> service) {
        T* raw = service.get();
        services_.push_back(std::move(service));
        return raw;
    }
    template <class T>
    T* GetService() const {
        for (const auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    RoutineScheduler& routines() { return routines_; }

    // The application lost or regained the foreground.
    void SetApplicationPaused(bool paused);
    // Calls OnGUI on every live component; the overlay renderer brackets it.
    void DispatchOnGUI();
    // True while the whole scene goes at once (a scene change, the world's end): services
    // then skip the goodbyes between objects that are all leaving (a trigger's exit); those
    // owed to kept objects went out just before (WorldService::SceneUnloading).
    bool IsUnloading() const { return unloading_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class ObjectBuilder;
    friend class SceneLoader;

    struct DelayedDestroy {
        std::int64_t dueMicros;
        Handle<SceneObject> object;
    };

    void KeepBehindWallClock(float unscaledDeltaSeconds);
    void AdvanceClocks(float unscaledDeltaSeconds);
    void RunFixedSteps();
    template <class F>
    void ForEachLive(F&& call);
    void RegisterComponent(Component* c) { components_.push_back(c); }
    void ProcessDestroys();
    void TearDown(Component* c);  // OnDisable, OnDestroy, its routines stopped; once
    void DestroyTree(SceneObject* object, std::vector<SceneObject*>& gone);
    SceneObject* Build(const Template& t, Transform* parent, const Vec3* position,
                       const Quat* rotation);
    void FreeObjects(const std::vector<SceneObject*>& gone);
    void DestroyAllExceptKept();
    SceneObject* NewObject(std::string name, Transform* parent, bool dormant);

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<Component*> components_;                 // creation order; null once gone
    std::vector<Handle<SceneObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<WorldService>> services_;
    RoutineScheduler routines_;
    std::unique_ptr<SceneLoader> scenes_;
    std::string activeScene_;
    bool paused_ = false;
    bool unloading_ = false;
    WorldPacing pacing_ = WorldPacing::Repeatable;
    // While outside work is outstanding: the wall clock (steady, µs) and the world's unscaled
    // seconds when it began; a negative wall reading means none is outstanding.
    std::int64_t waitStartWallMicros_ = -1;
    double waitStartWorldSeconds_ = 0;
    World* previous_ = nullptr;
};

}  // namespace engine
