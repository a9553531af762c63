/*
 * Owns the scene objects and drives them one frame at a time: clocks, input, fixed steps, Start,
 * Update, routines, LateUpdate, services, rendering, then destruction and scene switches. Destroy
 * only queues; ProcessDestroys empties the queues near the end of the frame. Destruction has two
 * halves: DestroyTree runs the callbacks and gathers the objects, then FreeObjects expires their
 * handles and releases the memory. Components are owned by their objects, while components_ is a
 * flat list of plain pointers for the per-frame passes and must be purged before they are freed.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_set>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideWork.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
}

// Worlds nest: a new one becomes current and remembers the one it covers, which the destructor
// puts back.
World::World() : scenes_(std::make_unique<SceneLoader>(*this)), previous_(gCurrent) {
    gCurrent = this;
    Time::Reset();
}

World::~World() {
    unloading_ = true;
    std::vector<SceneObject*> gone;
    for (SceneObject* root : Roots()) DestroyTree(root, gone);
    FreeObjects(gone);
    // Services go after the objects, so OnDisable and OnDestroy can still reach them.
    services_.clear();
    if (gCurrent == this) gCurrent = previous_;
}

World* World::Current() { return gCurrent; }

SceneObject* World::NewObject(std::string name, Transform* parent, bool dormant) {
    // The constructor is private, which make_unique could not call.
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    SceneObject* o = objects_.back().get();
    o->dormant_ = dormant;
    if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
    }
    // Needs the parent link and the dormant flag in place: the first decides whether the object is
    // active, the second holds back callbacks during a build.
    o->RefreshActive();
    return o;
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false);
}

void World::Destroy(SceneObject* object, float delaySeconds) {
    if (!object || object->destroyMarked_) return;
    if (delaySeconds > 0.0f) {
        // The due time is in scaled time, so a timeScale of 0 holds it back. The object is not
        // marked yet: it stays findable and can still be destroyed sooner. At 2 s with a delay of
        // 0.5 s, it is due at 2500000.
        delayedDestroys_.push_back({Time::ScaledMicros() + ToMicros(delaySeconds), object});
        return;
    }
    object->destroyMarked_ = true;
    destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyMarked_) return;
    // Unlike an object, a component is not marked here, because TearDown would then skip its
    // callbacks. It keeps running until ProcessDestroys, which ignores a second entry for it.
    componentDestroyQueue_.push_back(component);
}

void World::DestroyImmediate(SceneObject* object) {
    // Tests tearingDown_ rather than destroyMarked_, so an object already waiting in the queue can
    // still be destroyed at once.
    if (!object || object->tearingDown_) return;
    std::vector<SceneObject*> gone;
    DestroyTree(object, gone);
    FreeObjects(gone);
}

Handle<SceneObject> World::Find(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        // Roots may share a name, so the search goes on until one of them has an active object at
        // the rest of the path. "Menu/Play" looks for "Play" below each active root "Menu".
        for (SceneObject* root : Roots()) {
            if (root->name != rootName || !root->activeInHierarchy() || root->destroyMarked_)
                continue;
            Transform* t = root->transform().Find(nameOrPath.substr(slash + 1));
            if (t && t->sceneObject().activeInHierarchy()) return &t->sceneObject();
        }
        return {};
    }
    // A plain name matches at any depth; the oldest active object wins, since objects_ keeps
    // creation order.
    for (const auto& o : objects_)
        if (o->name == nameOrPath && o->activeInHierarchy_ && !o->destroyMarked_) return o.get();
    return {};
}

std::vector<SceneObject*> World::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform_.parent_ && !o->tearingDown_) roots.push_back(o.get());
    return roots;
}

std::size_t World::ObjectCount() const { return objects_.size(); }

template <class F>
void World::ForEachLive(F&& call) {
    // Components added during the pass join on the next one.
    const std::size_t count = components_.size();
    // Goes by index because a callback may add components and so reallocate the list.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && !c->destroyMarked_ && !c->object_->destroyMarked_) call(c);
    }
}

void World::KeepBehindWallClock(float unscaledDeltaSeconds) {
    using Clock = std::chrono::steady_clock;
    // Only a repeatable world with outside work outstanding is slowed down. Otherwise the start
    // mark is cleared, so the next wait measures from its own beginning.
    if (pacing_ != WorldPacing::Repeatable || OutsideWork::Outstanding() == 0) {
        waitStartWallMicros_ = -1;
        return;
    }
    const auto micros = [](Clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
    };
    if (waitStartWallMicros_ < 0) {
        waitStartWallMicros_ = micros(Clock::now());
        waitStartWorldSeconds_ = Time::unscaledSeconds_;
    }
    // How far the world will have moved since the wait began, this frame included. If the wait
    // began at wall time 5000000 and world time 2.0 s, a 0.1 s frame at 2.5 s gives 0.6 s, due at
    // 5600000. A due time already past does not sleep.
    const double worldAhead =
        Time::unscaledSeconds_ + std::max(0.0f, unscaledDeltaSeconds) - waitStartWorldSeconds_;
    const std::int64_t due = waitStartWallMicros_ + ToMicros(worldAhead);
    std::this_thread::sleep_until(Clock::time_point(std::chrono::microseconds(due)));
}

void World::AdvanceClocks(float unscaledDeltaSeconds) {
    const float dt = std::max(0.0f, unscaledDeltaSeconds);
    ++Time::frameCount;
    Time::unscaledDeltaTime = dt;
    Time::unscaledSeconds_ += dt;
    Time::unscaledTime = Time::unscaledSeconds_;
    // The cap applies before the scale and to scaled time only. A 0.5 s frame at timeScale 2 adds
    // 0.5 s to the unscaled clock but about 0.667 s to the scaled one.
    const float scaled = std::min(dt, Time::maximumDeltaTime) * std::max(0.0f, Time::timeScale);
    Time::deltaTime = scaled;
    Time::scaledSeconds_ += scaled;
    Time::time = Time::scaledSeconds_;
}

void World::RunFixedSteps() {
    const float step = Time::fixedDeltaTime;
    if (step <= 0.0f) return;
    const float frameDelta = Time::deltaTime;
    // Runs as many whole steps as fit and leaves the rest for later frames: with a step of 0.02 s
    // and the clock at 0.05 s, steps run at 0.02 and 0.04. Comparing in microseconds keeps tiny
    // rounding errors from delaying a step.
    while (ToMicros(Time::fixedSeconds_ + step) <= Time::ScaledMicros()) {
        Time::fixedSeconds_ += step;
        Time::fixedTime = Time::fixedSeconds_;
        Time::deltaTime = step;  // inside FixedUpdate, the frame time is the step
        ForEachLive([](Component* c) { c->FixedUpdate(); });
        for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->FixedStep(step);
    }
    // Update and LateUpdate must see the frame's own time again, not the step.
    Time::deltaTime = frameDelta;
}

void World::Frame(float unscaledDeltaSeconds) {
    // Comes before AdvanceClocks because it adds this frame's time to the clock itself.
    KeepBehindWallClock(unscaledDeltaSeconds);
    AdvanceClocks(unscaledDeltaSeconds);

    Input::BeginFrame();
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->PollInput();

    RunFixedSteps();

    // A separate pass, so every Start of the frame has run before the first Update.
    ForEachLive([](Component* c) {
        if (!c->started_) {
            c->started_ = true;
            c->Start();
        }
    });
    ForEachLive([](Component* c) {
        // A component added during the Start pass has not started yet and waits for the next
        // frame.
        if (c->started_) c->Update();
    });

    routines_.ResumeDue();

    ForEachLive([](Component* c) {
        if (c->started_) c->LateUpdate();
    });
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->LateStep();

    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->Render();

    ProcessDestroys();
    routines_.Collect();
    scenes_->PerformPending();
}

void World::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    ForEachLive([paused](Component* c) { c->OnApplicationPause(paused); });
}

void World::DispatchOnGUI() {
    ForEachLive([](Component* c) { c->OnGUI(); });
}

void World::TearDown(Component* c) {
    // Makes teardown run once, even if a callback leads back here after the mark is set.
    if (c->destroyMarked_) return;
    if (c->live_) {
        // Cleared before the callback, so OnDisable is not called again for the same component.
        c->live_ = false;
        c->OnDisable();
    }
    c->destroyMarked_ = true;
    routines_.StopAll(c);
    // A component that was never awoken gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
}

void World::DestroyTree(SceneObject* object, std::vector<SceneObject*>& gone) {
    if (object->tearingDown_) return;
    object->destroyMarked_ = true;
    // Every component is disabled before any is destroyed. By index: callbacks may add
    // components, which are torn down too.
    const std::size_t count = object->components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = object->components_[i].get();
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
    }
    for (std::size_t i = 0; i < object->components_.size(); ++i)
        TearDown(object->components_[i].get());
    // Set once the callbacks are done: from here Roots leaves the object out, and FreeObjects will
    // remove it.
    object->tearingDown_ = true;
    gone.push_back(object);
    // Works on a copy, since callbacks on a child may change the parent's list. Children follow
    // their parent, so a parent's OnDestroy runs before theirs.
    const std::vector<Transform*> children = object->transform_.children();
    for (Transform* child : children) DestroyTree(&child->sceneObject(), gone);
}

void World::FreeObjects(const std::vector<SceneObject*>& gone) {
    if (gone.empty()) return;
    std::unordered_set<const Component*> goneComponents;
    for (SceneObject* o : gone) {
        o->life_.Expire();
        for (auto& c : o->components_) {
            c->life_.Expire();
            goneComponents.insert(c.get());
        }
        // Only a surviving parent needs its child list corrected; one being torn down goes as
        // well.
        if (Transform* p = o->transform_.parent_; p && !p->sceneObject().tearingDown_)
            p->DetachChild(&o->transform_);
    }
    // Must come before the next line, which frees the components these pointers refer to.
    std::erase_if(components_, [&](Component* c) { return !c || goneComponents.count(c); });
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->tearingDown_; });
}

void World::ProcessDestroys() {
    const std::int64_t now = Time::ScaledMicros();
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].dueMicros <= now) {
            // If the object has gone in the meantime, the handle gives null and Destroy ignores
            // it.
            Destroy(delayedDestroys_[i].object.Get());
            // The last entry fills the gap, and i stays put so that entry is checked too.
            delayedDestroys_[i] = delayedDestroys_.back();
            delayedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more: repeat until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queue is emptied into a local, so destroys requested by callbacks land in the member
        // queue and are handled in the next round.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (const Handle<Component>& h : components) {
            Component* c = h.Get();
            if (!c || c->destroyMarked_) continue;
            TearDown(c);
            c->life_.Expire();
            auto& list = c->object_->components_;
            // Nulls the slot before the component is freed, leaving the other indexes as they
            // were; the gaps are closed afterwards.
            std::replace(components_.begin(), components_.end(), c,
                         static_cast<Component*>(nullptr));
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<SceneObject*> gone;
        for (const Handle<SceneObject>& h : objects)
            if (SceneObject* o = h.Get()) DestroyTree(o, gone);
        FreeObjects(gone);
    }
    std::erase(components_, nullptr);
}

void World::DestroyAllExceptKept() {
    // Services are told first, while the old scene's objects still exist.
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->SceneUnloading();
    unloading_ = true;
    std::vector<SceneObject*> gone;
    // Only the root's flag counts: it keeps or destroys the whole tree.
    for (SceneObject* root : Roots())
        if (!root->keep_) DestroyTree(root, gone);
    FreeObjects(gone);
    unloading_ = false;
}

}  // namespace engine

#include "engine/core/ObjectBuilder.h"
#include "engine/core/Template.h"

namespace engine {

SceneObject* World::Instantiate(const Template& t) { return Build(t, nullptr, nullptr, nullptr); }

SceneObject* World::Instantiate(const Template& t, Vec3 position, Quat rotation,
                                Transform* parent) {
    return Build(t, parent, &position, &rotation);
}

SceneObject* World::Build(const Template& t, Transform* parent, const Vec3* position,
                          const Quat* rotation) {
    // An empty template, such as one that failed to load, gives nullptr, which callers must
    // expect.
    if (!t) {
        Log("Instantiate: empty template");
        return nullptr;
    }
    ObjectBuilder builder(*this, nullptr);
    SceneObject* o = builder.BuildTemplate(*t.desc(), parent);
    // The pose is set before Finish ends the build, so the object's first callbacks see it. It is
    // a world pose, even under a parent.
    if (position) o->transform().SetPosition(*position);
    if (rotation) o->transform().SetRotation(*rotation);
    builder.Finish(true);
    return Handle<SceneObject>(o).Get();  // null if its own Awake destroyed it
}

}  // namespace engine
