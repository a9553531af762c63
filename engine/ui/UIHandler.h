#pragma once
// One entry of a button's on-click list (or a slider's on-change list): call `method` by name
// on `target` with the optional integer `arg`. In scene files:
//   "onClick": [{"target": "@Game", "method": "ChangeGun", "arg": 1},
//               {"target": "@Game", "method": "topause"}]
// Without `arg` the method is called with no argument. The message is optional: a target
// without such a method is skipped silently (as is an unset or destroyed target).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"

namespace engine {

class SceneObject;

// An integer that may be absent: null or left out in scene files.
struct OptionalInt : std::optional<int> {
    using std::optional<int>::optional;
    OptionalInt& operator=(int v) {
        emplace(v);
        return *this;
    }
    OptionalInt& operator=(std::nullopt_t) {
        reset();
        return *this;
    }
};

template <>
struct FieldCodec<OptionalInt> {
    static bool Read(const Json& v, OptionalInt& out, FieldReader& r) {
        if (v.is_null()) return out.reset(), true;
        int value = 0;
        if (!FieldCodec<int>::Read(v, value, r)) return false;
        out = value;
        return true;
    }
    static Json Write(const OptionalInt& v) { return v ? Json(*v) : Json(); }
    static std::string Kind() { return "integer or null"; }
};

struct UIHandler {
    Handle<SceneObject> target;  // "@Path"
    std::string method;          // the by-name message
    OptionalInt arg;             // sent as an int when set

    // Sends the message; true when some component took it.
    bool Invoke() const;

    static void Describe(TypeBuilder<UIHandler>& t);
};

// Invokes each handler in order (a handler may destroy a later target: it is then skipped).
void InvokeAll(const std::vector<UIHandler>& handlers);

}  // namespace engine
