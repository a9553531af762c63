/*
 * Maps each supported C++ type to a FieldCodec specialization, chosen at compile time, with Read,
 * Write and a short Kind text. Read takes the JSON value, the target and a FieldReader; it returns
 * false after reporting an error, so callers can carry on and collect further problems. Container
 * codecs call the codec of their element type and extend the reader's path by the index, so nested
 * errors name the exact element. Handle codecs also need the reader's findObject to be set, since
 * they turn a path into a live object.
 */
#pragma once
// Field kinds: how a value of each C++ type is read from and written to JSON (scene files,
// templates, plain records). Numbers, bools, strings, enums, vectors and colours, handles
// to objects and components ("@Path/To/Object", "@Path:Type"), templates ("$name"),
// assets ("#kind:name"), arrays of any of these, and records that describe themselves.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

using Json = nlohmann::json;

class SceneObject;
class Component;

// The context of one read: where we are (for errors) and how references resolve.
class FieldReader {
public:
    std::string file;                            // the scene or template file, for error texts
    std::string path;                            // where in it: "Player/Gun:GunCS.clip[2]"
    std::vector<std::string>* errors = nullptr;  // collected here; else written to the log
    // Resolves the path of an "@Path" reference; unset: references cannot resolve.
    std::function<SceneObject*(std::string_view path)> findObject;

    void Error(std::string_view what);
    // The count is never reset, so this stays true for the rest of the reader's life after one
    // error.
    bool Failed() const { return failures_ > 0; }

    // Appends to `path` for the lifetime of the returned guard.
    class Scope {
    public:
        Scope(FieldReader& r, std::string_view part) : r_(r), size_(r.path.size()) {
            r.path += part;
        }
        // Cuts the path back to its length before this guard: "Gun.clip" has 8 characters, grows
        // to 11 with "[2]" and returns to 8. Nested guards must therefore end in reverse order of
        // creation, which block scope ensures.
        ~Scope() { r_.path.resize(size_); }

    private:
        // The reader is borrowed and must outlive the guard.
        FieldReader& r_;
        std::size_t size_;
    };

private:
    int failures_ = 0;
};

// Shared, non-template halves of the reference kinds (FieldCodec.cpp).
SceneObject* ReadObjectReference(const Json& v, FieldReader& r, std::string* componentType);
Component* FindComponentOn(SceneObject* object, std::string_view typeName,
                           const std::function<bool(const Component*)>& isWanted);
std::string ObjectReferenceText(const SceneObject* object, const Component* component);

template <class T, class Enable = void>
struct FieldCodec;  // no codec: this type cannot be a field

// Accepts a number written as a float if it has no fraction, so 3.0 reads as 3 and 3.5 is an
// error. bool is excluded here because it counts as an integral type in C++ and has its own codec.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
    static bool Read(const Json& v, T& out, FieldReader& r) {
        long double value;
        // The unsigned test comes first because is_number_integer is also true for unsigned
        // values, and reading one above the int64 maximum as signed would change it.
        if (v.is_number_unsigned())
            value = static_cast<long double>(v.get<std::uint64_t>());
        else if (v.is_number_integer())
            value = static_cast<long double>(v.get<std::int64_t>());
        else if (v.is_number_float() && v.get<double>() == std::floor(v.get<double>()))
            value = v.get<double>();
        else
            return r.Error("expected an integer"), false;
        // Checked before the cast, which would otherwise wrap or be undefined. For std::uint8_t,
        // -1 and 256 are both refused and `out` keeps its value.
        if (value < static_cast<long double>(std::numeric_limits<T>::min()) ||
            value > static_cast<long double>(std::numeric_limits<T>::max()))
            return r.Error("integer out of range"), false;
        out = static_cast<T>(value);
        return true;
    }
    static Json Write(const T& v) { return v; }
    static std::string Kind() { return "integer"; }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    static bool Read(const Json& v, T& out, FieldReader& r) {
        if (!v.is_number()) return r.Error("expected a number"), false;
        const double d = v.get<double>();
        // Refuses finite values too large for T, such as 1e39 for a float. Infinities and NaN,
        // which a Json value built in code can hold, skip this test and are converted as they are.
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return r.Error("number out of range"), false;
        out = static_cast<T>(d);
        return true;
    }
    static Json Write(const T& v) { return v; }
    static std::string Kind() { return "number"; }
};

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& v, bool& out, FieldReader& r) {
        // Numbers are not taken as truth values, so 0 and 1 are errors here.
        if (!v.is_boolean()) return r.Error("expected true or false"), false;
        out = v.get<bool>();
        return true;
    }
    static Json Write(const bool& v) { return v; }
    static std::string Kind() { return "bool"; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& v, std::string& out, FieldReader& r) {
        // null is a valid way to write an empty string; the comma expression clears the target and
        // returns true.
        if (v.is_null()) return out.clear(), true;
        if (!v.is_string()) return r.Error("expected a string"), false;
        out = v.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v) { return v; }
    static std::string Kind() { return "string"; }
};

// Enums travel as the number of their underlying type, not as a name, so renumbering enumerators
// changes the meaning of existing files.
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static bool Read(const Json& v, E& out, FieldReader& r) {
        std::underlying_type_t<E> raw{};
        // Only the range of the underlying type is checked: an enum based on std::uint8_t takes 0
        // to 255, whether or not an enumerator has that value.
        if (!FieldCodec<std::underlying_type_t<E>>::Read(v, raw, r)) return false;
        out = static_cast<E>(raw);
        return true;
    }
    static Json Write(const E& v) { return static_cast<std::underlying_type_t<E>>(v); }
    static std::string Kind() { return "enum"; }
};

// Vectors: [x, y, z]. Colours (Vec4) also accept "#RRGGBB" and "#RRGGBBAA".
bool ReadFloats(const Json& v, float* out, int count, FieldReader& r);
bool ReadColor(const Json& v, Vec4& out, FieldReader& r);

template <>
struct FieldCodec<Vec2> {
    static bool Read(const Json& v, Vec2& out, FieldReader& r) {
        // ReadFloats writes through a pointer to the first member, so x and y must stay adjacent
        // floats in this order. Vec3 and Vec4 rely on the same layout.
        return ReadFloats(v, &out.x, 2, r);
    }
    static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
    static std::string Kind() { return "[x, y]"; }
};
template <>
struct FieldCodec<Vec3> {
    static bool Read(const Json& v, Vec3& out, FieldReader& r) {
        return ReadFloats(v, &out.x, 3, r);
    }
    static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
    static std::string Kind() { return "[x, y, z]"; }
};
template <>
struct FieldCodec<Vec4> {
    static bool Read(const Json& v, Vec4& out, FieldReader& r) { return ReadColor(v, out, r); }
    // Writes four numbers even if the colour was read from hex text or from three numbers.
    static Json Write(const Vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
    static std::string Kind() { return "[r, g, b, a] or \"#RRGGBB\""; }
};
// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static bool Read(const Json& v, Quat& out, FieldReader& r) {
        // Read into a local first, so a bad array leaves the rotation as it was.
        Vec3 e;
        if (!ReadFloats(v, &e.x, 3, r)) return false;
        out = EulerToQuat(e);
        return true;
    }
    // Several angle triples can describe one rotation, so the angles written may differ from those
    // once read.
    static Json Write(const Quat& q) { return FieldCodec<Vec3>::Write(QuatToEuler(q)); }
    static std::string Kind() { return "[pitch, yaw, roll]"; }
};

// The text replaces the whole vector; nothing is merged with the old items. T must be
// default-constructible, as each item starts from its default value.
template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& v, std::vector<T>& out, FieldReader& r) {
        // null means an empty list and counts as success.
        if (v.is_null()) return out.clear(), true;
        if (!v.is_array()) return r.Error("expected an array"), false;
        std::vector<T> items(v.size());
        bool ok = true;
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldReader::Scope s(r, "[" + std::to_string(i) + "]");
            // The read stands before `&& ok` so that it still runs after a failure, and one pass
            // reports every bad element. Swapping the operands would stop at the first.
            ok = FieldCodec<T>::Read(v[i], items[i], r) && ok;
        }
        // All or nothing: if one element is bad, the target keeps its previous contents.
        if (ok) out = std::move(items);
        return ok;
    }
    static Json Write(const std::vector<T>& items) {
        Json a = Json::array();
        for (const T& item : items) a.push_back(FieldCodec<T>::Write(item));
        return a;
    }
    static std::string Kind() { return FieldCodec<T>::Kind() + "[]"; }
};

// A fixed-length array takes up to its length from the text; the rest keep their values.
template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static bool Read(const Json& v, std::array<T, N>& out, FieldReader& r) {
        // Unlike for a vector, null is an error here, since a fixed-length array cannot be
        // emptied.
        if (!v.is_array()) return r.Error("expected an array"), false;
        if (v.size() > N) return r.Error("at most " + std::to_string(N) + " items"), false;
        bool ok = true;
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldReader::Scope s(r, "[" + std::to_string(i) + "]");
            // Elements go straight into the target: [7] read into {1, 2, 3} gives {7, 2, 3}. When
            // a later element fails, the ones already read stay changed, although the result is
            // false.
            ok = FieldCodec<T>::Read(v[i], out[i], r) && ok;
        }
        return ok;
    }
    static Json Write(const std::array<T, N>& items) {
        Json a = Json::array();
        for (const T& item : items) a.push_back(FieldCodec<T>::Write(item));
        return a;
    }
    static std::string Kind() { return FieldCodec<T>::Kind() + "[" + std::to_string(N) + "]"; }
};

// Handles: "@Path/To/Object" for an object; "@Path" or "@Path:Type" for a component.
template <class T>
struct FieldCodec<Handle<T>> {
    static bool Read(const Json& v, Handle<T>& out, FieldReader& r) {
        // null clears the handle and succeeds, which matches what Write gives for an empty one. A
        // failed lookup below returns false and leaves the handle untouched.
        if (v.is_null()) return out = nullptr, true;
        std::string componentType;
        SceneObject* object = ReadObjectReference(v, r, &componentType);
        if (!object) return false;
        if constexpr (std::is_same_v<T, SceneObject>) {
            // "@Player:GunCS" names a component, so it is refused for an object handle even when
            // the object exists.
            if (!componentType.empty())
                return r.Error("a component reference where an object is expected"), false;
            out = object;
            return true;
        } else {
            // The dynamic_cast lets T be a base type: a handle to a base accepts a component
            // derived from it. If the reference names a type as well, the component must pass both
            // tests; without one, the first component that fits T is taken.
            Component* c = FindComponentOn(object, componentType, [](const Component* c) {
                return dynamic_cast<const T*>(c) != nullptr;
            });
            if (!c) {
                r.Error("no matching component on " + v.get<std::string>());
                return false;
            }
            // The downcast relies on the dynamic_cast in the filter above having already matched
            // this component.
            out = static_cast<T*>(c);
            return true;
        }
    }
    static Json Write(const Handle<T>& h) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            // A handle whose target has been destroyed tests false, so it is written as null and
            // not as a path to a missing object.
            return h ? Json(ObjectReferenceText(h.Get(), nullptr)) : Json();
        } else {
            // The type name is written as well, so that reading it back does not pick another
            // component of the object that also fits T. Among several of the same type, reading
            // takes the first.
            return h ? Json(ObjectReferenceText(nullptr, h.Get())) : Json();
        }
    }
    static std::string Kind() {
        return std::is_same_v<T, SceneObject> ? "\"@Path\"" : "\"@Path:Type\"";
    }
};

}  // namespace engine
