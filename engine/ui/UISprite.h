#pragma once
// A widget that draws one frame of the generated sprite atlas by name ("CH16", "G_1_7",
// "OnOffSwitch_On"), tinted by the widget colour. Simple stretches the frame over the
// rectangle; Sliced keeps the frame's corners at their size and stretches the middle (panels
// and buttons of any size); Filled shows only `fillAmount` of it: horizontally (from the
// left), vertically (from the bottom) or radially (a clock hand from twelve o'clock,
// clockwise — the cooldown circles). `fillAmount` is clamped to 0..1 when drawn; `invert`
// fills from the other side (right, top, or anticlockwise).
// An unknown frame name draws nothing and leaves one debug-log line per name.
#include <cstdint>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// A frame name of the atlas. It is a std::string (assign, compare and join it as one);
// scene files give it as "CH16" or "#atlas:CH16", and the content check reports unknown names.
struct SpriteName : std::string {
    using std::string::string;
    using std::string::operator=;
    SpriteName() = default;
    SpriteName(const std::string& s) : std::string(s) {}
    SpriteName(std::string&& s) : std::string(std::move(s)) {}
};

template <>
struct FieldCodec<SpriteName> {
    static bool Read(const Json& v, SpriteName& out, FieldReader& r);
    static Json Write(const SpriteName& s) { return Json(static_cast<const std::string&>(s)); }
    static std::string Kind() { return "\"frame\" or \"#atlas:frame\""; }
};

enum class SpriteType : std::uint8_t { Simple, Sliced, Filled };
enum class FillDirection : std::uint8_t { Horizontal, Vertical, Radial360 };

class UISprite : public UIWidget {
public:
    SpriteName spriteName;                                   // a frame of the atlas
    SpriteType spriteType = SpriteType::Simple;              // "spriteType" in scene files
    FillDirection fillDirection = FillDirection::Radial360;  // with type Filled
    float fillAmount = 1;                                    // 0..1, with type Filled
    bool invert = false;                                     // fill from the other side

    // Sets the widget size to the frame's own size in reference units (one atlas pixel per
    // unit). False if the frame is unknown.
    bool MakePixelPerfect();

    void Draw(UIDrawContext& context) override;
    static void Describe(TypeBuilder<UISprite>& t);
};

}  // namespace engine
