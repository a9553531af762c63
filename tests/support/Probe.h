/*
 * Lifecycle callbacks and Ping append to one process-wide list, so call order can be compared
 * across several probes, while fixed steps and message arguments go only to the probe's own
 * fields.
 */
#pragma once
// A test component that records its callbacks, for lifecycle, message and routine tests.
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

namespace test {

// Nothing here empties the list, so entries carry over between tests in one process unless the
// caller clears it through this reference.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Probe : public engine::Component {
public:
    std::string label = "p";
    int hits = 0;
    float lastFloat = 0;
    int fixedSteps = 0;
    int updates = 0;
    engine::Handle<engine::SceneObject> target;
    std::vector<int> numbers;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Hit(int amount) { hits += amount; }
    void Ping() { Note("Ping"); }
    void TakeFloat(float f) { lastFloat = f; }

    static void Describe(engine::TypeBuilder<Probe>& t) {
        t.Field("label", &Probe::label);
        t.Field("target", &Probe::target);
        t.Field("numbers", &Probe::numbers);
        t.Message("Hit", &Probe::Hit);
        t.Message("Ping", &Probe::Ping);
        t.Message("TakeFloat", &Probe::TakeFloat);
    }

private:
    // The label is read at call time: a probe logs "p.Awake" by default, and relabelling it "a"
    // changes only later entries, such as "a.Start".
    void Note(const char* what) { Calls().push_back(label + "." + what); }
};

inline void RegisterTestComponents() { engine::Registry::Global().Add<Probe>("Probe"); }

}  // namespace test
