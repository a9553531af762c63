#pragma once
// Reflection: each component (or plain record struct) describes itself once, so scene files
// can set its fields and messages and routines can reach its methods by name.
//
//   static void Describe(engine::TypeBuilder<HitMark>& t) {
//       t.Field("Type_this", &HitMark::Type_this);
//       t.Message("OnHit", &HitMark::OnHit);
//       t.Routine("Flash", &HitMark::Flash);
//   }
//
// Names are hashed once here; a look-up is a binary search over hashes, never a string scan.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Hash.h"
#include "engine/core/TypeId.h"

namespace engine {

class Component;
class Routine;
class TypeInfo;
template <class T>
class TypeBuilder;
void AddBaseComponentFields(TypeInfo& info);  // "enabled", for every component

struct FieldInfo {
    std::string name;
    std::string kind;  // what a scene file must give, for error texts: "int", "@object", ...
    std::function<bool(void* owner, const Json& value, FieldReader& reader)> read;
    std::function<Json(const void* owner)> write;
};

struct MessageInfo {
    std::uint64_t hash = 0;
    std::string name;
    TypeId arg = nullptr;  // nullptr: the method takes no argument
    std::string argName;
    std::function<void(Component*, const void* arg)> call;
};

struct RoutineInfo {
    std::uint64_t hash = 0;
    std::string name;
    TypeId arg = nullptr;
    std::string argName;
    std::function<Routine(Component*, const void* arg)> start;
};

class TypeInfo {
public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;  // set for component types
    std::function<bool(const Component*)> isInstance;    // the dynamic type test
    // Runs once all of a built component's fields are read: reports (and may drop) what the
    // fields say together that no single field can get wrong. Unset for most types.
    std::function<void(Component*, FieldReader&)> checkFields;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MessageInfo* FindMessage(std::uint64_t hash) const;
    const RoutineInfo* FindRoutine(std::uint64_t hash) const;
    const std::vector<FieldInfo>& Fields() const { return fields_; }
    bool IsComponent() const { return static_cast<bool>(create); }

    // Reads a JSON object into `owner` field by field; unknown members are errors unless
    // `allowUnknown` (the save record skips them). Returns false on any error.
    bool ReadObject(void* owner, const Json& object, FieldReader& reader,
                    bool allowUnknown = false) const;
    Json WriteObject(const void* owner) const;

private:
    template <class T>
    friend class TypeBuilder;
    friend void AddBaseComponentFields(TypeInfo& info);
    std::vector<FieldInfo> fields_;
    std::vector<std::pair<std::uint64_t, std::size_t>> fieldIndex_;  // sorted by hash
    std::vector<MessageInfo> messages_;                              // sorted by hash
    std::vector<RoutineInfo> routines_;                              // sorted by hash

    void AddField(FieldInfo f);
    void AddMessage(MessageInfo m);
    void AddRoutine(RoutineInfo r);
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) { T::Describe(b); };

template <class T>
const TypeInfo& TypeOf();

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A field settable from scene files (any kind FieldCodec knows).
    template <class C, class F>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Field(std::string_view name, F C::*member) {
        FieldInfo f;
        f.name = std::string(name);
        f.kind = FieldCodec<F>::Kind();
        f.read = [member](void* owner, const Json& v, FieldReader& r) {
            return FieldCodec<F>::Read(v, Self(owner)->*member, r);
        };
        f.write = [member](const void* owner) {
            return FieldCodec<F>::Write(Self(owner)->*member);
        };
        info_.AddField(std::move(f));
        return *this;
    }

    // An enum field that scene files may also give by name.
    template <class C, class E>
        requires std::is_base_of_v<C, T> && std::is_enum_v<E>
    TypeBuilder& Field(std::string_view name, E C::*member,
                       std::vector<std::pair<std::string, E>> names) {
        FieldInfo f;
        f.name = std::string(name);
        f.kind = "enum";
        f.read = [member, names](void* owner, const Json& v, FieldReader& r) {
            E& target = Self(owner)->*member;
            if (v.is_string()) {
                for (const auto& [n, e] : names)
                    if (n == v.get<std::string>()) return target = e, true;
                r.Error("unknown enum value \"" + v.get<std::string>() + "\"");
                return false;
            }
            return FieldCodec<E>::Read(v, target, r);
        };
        f.write = [member](const void* owner) { return FieldCodec<E>::Write(Self(owner)->*member); };
        info_.AddField(std::move(f));
        return *this;
    }

    // A method reachable by a by-name message: no argument or exactly one.
    template <class C, class R>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Message(std::string_view name, R (C::*method)()) {
        return AddMessage(name, nullptr, "", [method](Component* c, const void*) {
            (static_cast<C*>(static_cast<T*>(c))->*method)();
        });
    }
    template <class C, class R, class A>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Message(std::string_view name, R (C::*method)(A)) {
        using D = std::decay_t<A>;
        return AddMessage(name, TypeIdOf<D>(), TypeNameOf<D>(),
                          [method](Component* c, const void* a) {
                              (static_cast<C*>(static_cast<T*>(c))->*method)(
                                  *const_cast<D*>(static_cast<const D*>(a)));
                          });
    }

    // A routine that can be started by name: `StartRoutine("WaitMsgTime")`.
    template <class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Routine(std::string_view name, ::engine::Routine (C::*method)()) {
        return AddRoutine(name, nullptr, "", [method](Component* c, const void*) {
            return (static_cast<C*>(static_cast<T*>(c))->*method)();
        });
    }
    template <class C, class A>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Routine(std::string_view name, ::engine::Routine (C::*method)(A)) {
        using D = std::decay_t<A>;
        return AddRoutine(name, TypeIdOf<D>(), TypeNameOf<D>(),
                          [method](Component* c, const void* a) {
                              return (static_cast<C*>(static_cast<T*>(c))->*method)(
                                  *static_cast<const D*>(a));
                          });
    }

    // A check of the fields read together (TypeInfo::checkFields).
    template <class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& CheckFields(void (C::*method)(FieldReader&)) {
        info_.checkFields = [method](Component* c, FieldReader& r) {
            (static_cast<C*>(static_cast<T*>(c))->*method)(r);
        };
        return *this;
    }

    // Adds everything a base class describes (its Describe takes a TypeBuilder<Base>&).
    template <class Base>
        requires std::is_base_of_v<Base, T> && Describable<Base>
    TypeBuilder& Inherit() {
        TypeBuilder<Base> base(info_);
        Base::Describe(base);
        return *this;
    }

private:
    template <class U>
    friend class TypeBuilder;

    // Field owners travel as void*: a Component* for components, a T* for records.
    static T* Self(void* owner) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(owner));
        else
            return static_cast<T*>(owner);
    }
    static const T* Self(const void* owner) { return Self(const_cast<void*>(owner)); }

    template <class F>
    TypeBuilder& AddMessage(std::string_view name, TypeId arg, std::string argName, F call) {
        info_.AddMessage({HashName(name), std::string(name), arg, std::move(argName), call});
        return *this;
    }
    template <class F>
    TypeBuilder& AddRoutine(std::string_view name, TypeId arg, std::string argName, F start) {
        info_.AddRoutine({HashName(name), std::string(name), arg, std::move(argName), start});
        return *this;
    }

    TypeInfo& info_;
};

// The description of T, built once on first use from T::Describe.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = TypeNameOf<T>();
        if constexpr (std::is_base_of_v<Component, T>) {
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                i.create = [] { return std::unique_ptr<Component>(new T()); };
            i.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
            AddBaseComponentFields(i);
        }
        if constexpr (Describable<T>) {
            TypeBuilder<T> b(i);
            T::Describe(b);
        }
        return i;
    }();
    return info;
}

// A plain record struct that describes itself is a field kind of its own (a JSON object).
template <class T>
    requires(Describable<T> && !std::is_base_of_v<Component, T>)
struct FieldCodec<T> {
    static bool Read(const Json& v, T& out, FieldReader& r) {
        if (!v.is_object()) return r.Error("expected an object"), false;
        return TypeOf<T>().ReadObject(&out, v, r);
    }
    static Json Write(const T& value) { return TypeOf<T>().WriteObject(&value); }
    static std::string Kind() { return "object"; }
};

}  // namespace engine
