#pragma once
// Scene loading by name: scenes/NAME.json replaces the current scene at the end of the frame
// (objects kept across scenes survive). A background load parses off the main thread and
// switches when ready (in a repeatable world, at the end of the frame that asked for it:
// see WorldPacing). An unknown name writes a debug-log line and the scene stays.
#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/SceneFile.h"

namespace engine {

class World;

// The progress of a background load, as loading screens show it.
class SceneLoadOperation {
public:
    float progress() const { return progress_.load(); }  // 0.9 once parsed, 1 once switched
    bool isDone() const { return done_.load(); }
    bool failed() const { return failed_.load(); }
    bool allowSceneActivation = true;  // false holds the switch until it is set

private:
    friend class SceneLoader;
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> done_{false};
    std::atomic<bool> failed_{false};
};

class SceneLoader {
public:
    explicit SceneLoader(World& world) : world_(world) {}
    ~SceneLoader();

    // Replaces the scene at the end of this frame.
    bool Load(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadInBackground(std::string_view name);
    // Replaces the scene now (the program's first scene, tests). False: the scene stays.
    bool LoadNow(std::string_view name);

    void PerformPending();  // World::Frame's last step

    // A load is asked for or still parsing in the background.
    bool Loading() const { return pending_.has_value() || background_.valid(); }
    // Blocks until a background parse is done (the switch still waits for a frame's end), so
    // a headless tool's frames do not depend on how fast the machine parses.
    void WaitForBackgroundParse() const {
        if (background_.valid()) background_.wait();
    }

private:
    bool Switch(const SceneDesc& scene);

    World& world_;
    std::optional<std::string> pending_;
    std::shared_ptr<SceneLoadOperation> backgroundOp_;
    std::future<std::optional<SceneDesc>> background_;
};

// The class-wide spelling for component code; acts on the current world.
class Scenes {
public:
    static bool Load(std::string_view name);
    static std::shared_ptr<SceneLoadOperation> LoadInBackground(std::string_view name);
    static std::string ActiveName();
};

}  // namespace engine
