#pragma once
// By-name messages: call a method by its described name on every component of an object
// that has it, in component order, with one argument of exactly the method's type or none.
//   engine::SendMessage(target, kGETDAMAGE, pack);                      // optional
//   engine::SendMessage(target, kSetStar, 3, engine::Delivery::Required);
// Optional messages nobody answers are dropped silently; required ones leave a debug-log
// line. A wrong argument type never calls the method and always leaves a line saying why.
// Inactive objects receive nothing; disabled components still do.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Hash.h"
#include "engine/core/TypeId.h"

namespace engine {

class SceneObject;

enum class Delivery { Optional, Required };

namespace detail {
// `argName` is only called to word a diagnostic.
bool Deliver(SceneObject* target, Msg msg, TypeId arg, const void* value,
             std::string (*argName)(), Delivery delivery, bool includeChildren);

// A string literal travels as std::string.
template <class A>
using MessageArg =
    std::conditional_t<std::is_same_v<std::decay_t<A>, const char*> ||
                           std::is_same_v<std::decay_t<A>, char*>,
                       std::string, std::decay_t<A>>;
}  // namespace detail

inline bool SendMessage(SceneObject* target, Msg msg, Delivery d = Delivery::Optional) {
    return detail::Deliver(target, msg, nullptr, nullptr, nullptr, d, false);
}

template <class A>
    requires(!std::is_same_v<std::decay_t<A>, Delivery>)
bool SendMessage(SceneObject* target, Msg msg, A&& arg, Delivery d = Delivery::Optional) {
    using D = detail::MessageArg<A>;
    if constexpr (std::is_same_v<D, std::decay_t<A>>) {
        return detail::Deliver(target, msg, TypeIdOf<D>(), &arg, &TypeNameOf<D>, d, false);
    } else {
        const D value(arg);
        return detail::Deliver(target, msg, TypeIdOf<D>(), &value, &TypeNameOf<D>, d, false);
    }
}

// Like SendMessage, and also to every active descendant of the object.
inline bool BroadcastMessage(SceneObject* target, Msg msg, Delivery d = Delivery::Optional) {
    return detail::Deliver(target, msg, nullptr, nullptr, nullptr, d, true);
}

template <class A>
    requires(!std::is_same_v<std::decay_t<A>, Delivery>)
bool BroadcastMessage(SceneObject* target, Msg msg, A&& arg, Delivery d = Delivery::Optional) {
    using D = detail::MessageArg<A>;
    if constexpr (std::is_same_v<D, std::decay_t<A>>) {
        return detail::Deliver(target, msg, TypeIdOf<D>(), &arg, &TypeNameOf<D>, d, true);
    } else {
        const D value(arg);
        return detail::Deliver(target, msg, TypeIdOf<D>(), &value, &TypeNameOf<D>, d, true);
    }
}

}  // namespace engine
