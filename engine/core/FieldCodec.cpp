/*
 * Holds the parts of field reading that do not depend on a template type: error reporting, object
 * references, float arrays and colours. The readers return false or null on bad input after
 * reporting through FieldReader::Error, which counts the failure and adds the file and path. For a
 * component handle, ReadObjectReference finds the object and splits off the type name, then
 * FindComponentOn picks the component; ObjectReferenceText produces the text that these two can
 * read back.
 */
#include "engine/core/FieldCodec.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void FieldReader::Error(std::string_view what) {
    // Counted whether the line is collected or logged, so Failed() works in both cases.
    ++failures_;
    std::string line = file + (path.empty() ? "" : ": " + path) + ": " + std::string(what);
    if (errors)
        errors->push_back(std::move(line));
    else
        Log(line);
}

SceneObject* ReadObjectReference(const Json& v, FieldReader& r, std::string* componentType) {
    if (!v.is_string() || v.get<std::string>().empty() || v.get<std::string>()[0] != '@') {
        r.Error("expected a reference \"@Path/To/Object\"");
        return nullptr;
    }
    // get_ref avoids a copy: the view points into the string held by `v`, where a temporary string
    // would leave it dangling.
    std::string_view ref = v.get_ref<const std::string&>();
    ref.remove_prefix(1);
    std::string_view path = ref;
    // Splits at the last colon: "@Player/Gun:GunCS" gives the path "Player/Gun" and the type
    // "GunCS". Without a colon, *componentType keeps the caller's value.
    if (const std::size_t colon = ref.rfind(':'); colon != std::string_view::npos) {
        path = ref.substr(0, colon);
        if (componentType) *componentType = std::string(ref.substr(colon + 1));
    }
    SceneObject* found = r.findObject ? r.findObject(path) : nullptr;
    if (!found) r.Error("broken reference " + v.get<std::string>());
    return found;
}

Component* FindComponentOn(SceneObject* object, std::string_view typeName,
                           const std::function<bool(const Component*)>& isWanted) {
    for (const auto& c : object->components()) {
        if (!isWanted(c.get())) continue;
        // An empty type name accepts the first wanted component in the object's order. A given
        // name must equal the component's own type name, so the name of a base type does not
        // match.
        if (typeName.empty() || c->type().name == typeName) return c.get();
    }
    return nullptr;
}

std::string ObjectReferenceText(const SceneObject* object, const Component* component) {
    if (component) return "@" + component->sceneObject().Path() + ":" + component->type().name;
    return object ? "@" + object->Path() : std::string();
}

bool ReadFloats(const Json& v, float* out, int count, FieldReader& r) {
    if (!v.is_array() || static_cast<int>(v.size()) != count) {
        r.Error("expected an array of " + std::to_string(count) + " numbers");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const Json& element = v[static_cast<std::size_t>(i)];
        if (!element.is_number()) return r.Error("expected numbers"), false;
        const double d = element.get<double>();
        // Checked before the cast, because converting a double beyond float's range is undefined.
        // 1e39 is refused, as the largest float is about 3.4e38. Elements before the bad one have
        // already been written to `out`.
        if (std::fabs(d) > std::numeric_limits<float>::max())
            return r.Error("number out of range"), false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool ReadColor(const Json& v, Vec4& out, FieldReader& r) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        const bool hexDigits =
            s.size() > 1 && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        // The digits are checked first because strtoul would also take spaces, a sign or a "0x"
        // prefix. The sizes 7 and 9 are '#' plus six or eight digits.
        if (s[0] != '#' || !hexDigits || (s.size() != 7 && s.size() != 9))
            return r.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""), false;
        const unsigned long bits = std::strtoul(s.c_str() + 1, nullptr, 16);
        const bool hasAlpha = s.size() == 9;
        // Six digits are moved up a byte and given full alpha: "#FF8000" becomes 0xFF8000FF, which
        // reads as (1, 0.502, 0, 1).
        const unsigned long rgba = hasAlpha ? bits : (bits << 8) | 0xFF;
        out = Vec4(((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f,
                   ((rgba >> 8) & 0xFF) / 255.0f, (rgba & 0xFF) / 255.0f);
        return true;
    }
    if (v.is_array() && v.size() == 3) {
        // Three numbers mean an opaque colour. Any other array length goes to the four-number read
        // below, which reports a wrong count.
        out.w = 1.0f;
        return ReadFloats(v, &out.x, 3, r);
    }
    return ReadFloats(v, &out.x, 4, r);
}

}  // namespace engine
