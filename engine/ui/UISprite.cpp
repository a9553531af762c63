#include "engine/ui/UISprite.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/ui/SpriteGeometry.h"
#include "engine/ui/UIAtlas.h"

namespace engine {
namespace {

// Draw runs every frame, so the names already logged are remembered for the life of the program.
void ReportUnknownOnce(const std::string& name) {
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(name).second) Log("UISprite: no atlas frame \"" + name + "\"");
}

}  // namespace

// Null clears the name, and "#atlas:CH16" is stored as "CH16". On an error `out` keeps its old
// value.
bool FieldCodec<SpriteName>::Read(const Json& v, SpriteName& out, FieldReader& r) {
    if (v.is_null()) return out.clear(), true;
    if (!v.is_string()) return r.Error("expected a frame name"), false;
    std::string name = v.get<std::string>();
    if (name.rfind("#atlas:", 0) == 0) name = name.substr(7);
    if (!name.empty() && !UIAtlas::Default().Has(name))
        return r.Error("no atlas frame \"" + name + "\""), false;
    out = std::move(name);
    return true;
}

bool UISprite::MakePixelPerfect() {
    const AtlasFrame* f = UIAtlas::Default().Find(spriteName);
    if (!f) return false;
    size = {static_cast<float>(f->width), static_cast<float>(f->height)};
    return true;
}

void UISprite::Draw(UIDrawContext& context) {
    if (spriteName.empty()) return;
    UIAtlas& atlas = UIAtlas::Default();
    const AtlasFrame* frame = atlas.Find(spriteName);
    if (!frame) return ReportUnknownOnce(spriteName);
    SpriteLook look{spriteType, fillDirection, fillAmount, invert, context.scale};
    const Color c = DrawnColor(context.alpha);
    AddSprite(context.list, atlas.image(*frame), *frame, context.rect, c, look);
}

void UISprite::Describe(TypeBuilder<UISprite>& t) {
    t.Inherit<UIWidget>();
    t.Field("spriteName", &UISprite::spriteName);
    t.Field("spriteType", &UISprite::spriteType,
            {{"Simple", SpriteType::Simple},
             {"Sliced", SpriteType::Sliced},
             {"Filled", SpriteType::Filled}});
    t.Field("fillDirection", &UISprite::fillDirection,
            {{"Horizontal", FillDirection::Horizontal},
             {"Vertical", FillDirection::Vertical},
             {"Radial360", FillDirection::Radial360}});
    t.Field("fillAmount", &UISprite::fillAmount);
    t.Field("invert", &UISprite::invert);
}

}  // namespace engine
