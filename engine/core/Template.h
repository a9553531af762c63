#pragma once
// A template (prefab): an object tree in templates/NAME.json that Instantiate copies.
// Templates are parsed once and shared; a field of type Template is written "$name".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneFile.h"

namespace engine {

class Template {
public:
    Template() = default;
    // templates/NAME.json, parsed and cached; an empty Template (and an error) if it is
    // missing or broken. Problems go to `errors` if given, else the debug log.
    static Template Load(std::string_view name, std::vector<std::string>* errors = nullptr);
    static void ClearCache();  // tests that write template files

    const std::string& name() const { return name_; }
    const TemplateDesc* desc() const { return desc_.get(); }
    const std::shared_ptr<const TemplateDesc>& shared() const { return desc_; }
    explicit operator bool() const { return desc_ != nullptr; }

private:
    std::string name_;
    std::shared_ptr<const TemplateDesc> desc_;
};

template <>
struct FieldCodec<Template> {
    static bool Read(const Json& v, Template& out, FieldReader& r);
    static Json Write(const Template& t) { return t ? Json("$" + t.name()) : Json(); }
    static std::string Kind() { return "\"$template\""; }
};

}  // namespace engine
