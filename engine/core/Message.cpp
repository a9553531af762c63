/*
 * Delivers a message by looking up its hash in each component's type description and calling the
 * method found there through a type-erased pointer. Deliver starts the walk, DeliverTo recurses
 * through the children for a broadcast, and the number of calls made decides both the result and
 * the "no receiver" line.
 */
#include "engine/core/Message.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine::detail {
namespace {

// Calls the method on every component of `target` (and its active descendants when asked);
// returns how many calls were made and counts the argument mismatches.
int DeliverTo(SceneObject& target, Msg msg, TypeId arg, const void* value,
              std::string (*argName)(), bool includeChildren, int& mismatches) {
    // An inactive or destroyed object ends the walk here, so a broadcast does not reach its
    // descendants either.
    if (!target.activeInHierarchy() || target.IsDestroyed()) return 0;
    int calls = 0;
    const auto& components = target.components();
    for (std::size_t i = 0; i < components.size(); ++i) {  // receivers may add components
        Component* c = components[i].get();
        if (c->IsDestroyed()) continue;
        const MessageInfo* m = c->type().FindMessage(msg.hash);
        if (!m) continue;
        // The value travels as a bare pointer, so the types must be identical: an int sent to a
        // method taking a float is logged, not converted.
        if (m->arg != arg) {
            ++mismatches;
            Log("SendMessage " + std::string(msg.name) + ": " + c->type().name + " takes " +
                (m->arg ? m->argName : "no argument") + ", given " +
                (argName ? argName() : "no argument") + "; not called");
            continue;
        }
        m->call(c, value);
        ++calls;
    }
    if (includeChildren) {
        // This is a copy, because a receiver may add or move children while the loop runs.
        const std::vector<Transform*> children = target.transform().children();
        for (Transform* child : children)
            calls += DeliverTo(child->sceneObject(), msg, arg, value, argName, true, mismatches);
    }
    return calls;
}

}  // namespace

bool Deliver(SceneObject* target, Msg msg, TypeId arg, const void* value,
             std::string (*argName)(), Delivery delivery, bool includeChildren) {
    int mismatches = 0;
    const int calls =
        target ? DeliverTo(*target, msg, arg, value, argName, includeChildren, mismatches) : 0;
    if (calls == 0 && delivery == Delivery::Required)
        Log("SendMessage " + std::string(msg.name) + " has no receiver!" +
            (target ? " (" + target->name + ")" : std::string(" (no target)")));
    return calls > 0;
}

}  // namespace engine::detail
