/*
 * Stores and looks up what types describe about themselves, and moves field values between JSON
 * and live objects. Messages and routines sit in vectors kept sorted by name hash; fields keep the
 * order in which they were first added, with a sorted index of hash and position beside them.
 * ReadObject takes each JSON member through that index to the field's read function, while
 * WriteObject walks the fields directly.
 */
#include "engine/core/Reflection.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Matches on the hash alone. The returned pointer aims into the vector, so a later insert can
// invalidate it.
template <class V>
auto FindByHash(const V& sorted, std::uint64_t hash) -> decltype(&sorted.front()) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), hash,
                               [](const auto& item, std::uint64_t h) { return item.hash < h; });
    return it != sorted.end() && it->hash == hash ? &*it : nullptr;
}

template <class V, class Item>
void InsertByHash(V& sorted, Item item, const std::string& typeName) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), item.hash,
                               [](const auto& e, std::uint64_t h) { return e.hash < h; });
    if (it != sorted.end() && it->hash == item.hash) {
        if (it->name != item.name)
            Log(typeName + ": names " + it->name + " and " + item.name + " share a hash");
        *it = std::move(item);  // a derived type's description replaces its base's
        return;
    }
    sorted.insert(it, std::move(item));
}

}  // namespace

void TypeInfo::AddField(FieldInfo f) {
    const std::uint64_t h = HashName(f.name);
    auto it = std::lower_bound(fieldIndex_.begin(), fieldIndex_.end(), h,
                               [](const auto& e, std::uint64_t x) { return e.first < x; });
    if (it != fieldIndex_.end() && it->first == h) {
        // Overwriting in place keeps the slot, so the index stays right and WriteObject's order
        // does not change.
        fields_[it->second] = std::move(f);
        return;
    }
    // The size is taken before the push, so it is the slot the new field will get: 2 for the third
    // field.
    fieldIndex_.insert(it, {h, fields_.size()});
    fields_.push_back(std::move(f));
}

void TypeInfo::AddMessage(MessageInfo m) { InsertByHash(messages_, std::move(m), name); }
void TypeInfo::AddRoutine(RoutineInfo r) { InsertByHash(routines_, std::move(r), name); }

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    const std::uint64_t h = HashName(fieldName);
    auto it = std::lower_bound(fieldIndex_.begin(), fieldIndex_.end(), h,
                               [](const auto& e, std::uint64_t x) { return e.first < x; });
    if (it == fieldIndex_.end() || it->first != h) return nullptr;
    const FieldInfo& f = fields_[it->second];
    // Comparing the name turns away an unknown key that merely shares a known field's hash.
    return f.name == fieldName ? &f : nullptr;
}

const MessageInfo* TypeInfo::FindMessage(std::uint64_t hash) const {
    return FindByHash(messages_, hash);
}

const RoutineInfo* TypeInfo::FindRoutine(std::uint64_t hash) const {
    return FindByHash(routines_, hash);
}

bool TypeInfo::ReadObject(void* owner, const Json& object, FieldReader& reader,
                          bool allowUnknown) const {
    if (!object.is_object()) {  // a file or member that holds a number, text or list
        reader.Error("expected an object for " + name);
        return false;
    }
    bool ok = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const FieldInfo* f = FindField(it.key());
        if (!f) {
            if (!allowUnknown) {
                reader.Error("unknown field \"" + it.key() + "\" of " + name);
                ok = false;
            }
            continue;
        }
        FieldReader::Scope scope(reader, "." + it.key());
        // The read stands before ok, so after one failure the remaining members are still read and
        // their errors reported.
        ok = f->read(owner, it.value(), reader) && ok;
    }
    return ok;
}

Json TypeInfo::WriteObject(const void* owner) const {
    Json out = Json::object();
    for (const FieldInfo& f : fields_) out[f.name] = f.write(owner);
    return out;
}

void AddBaseComponentFields(TypeInfo& info) {
    FieldInfo f;
    f.name = "enabled";
    f.kind = "bool";
    f.read = [](void* owner, const Json& v, FieldReader& r) {
        // Reads into a local first, so a failed read leaves the component's flag as it was.
        bool value = true;
        if (!FieldCodec<bool>::Read(v, value, r)) return false;
        static_cast<Component*>(owner)->enabled = value;
        return true;
    };
    f.write = [](const void* owner) {
        return Json(static_cast<bool>(static_cast<const Component*>(owner)->enabled));
    };
    info.AddField(std::move(f));
}

}  // namespace engine
