// The UI component types by the names scene files use, and the asset kinds the UI serves:
// "#atlas:frame" (a frame of the generated atlas) and "#font:name" (a font of
// assets/fonts.json).
#include "engine/core/Assets.h"
#include "engine/core/Registry.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

namespace engine {

void RegisterUIComponents(Registry& registry) {
    registry.Add<UIWidget>("UIWidget");
    registry.Add<UIPanel>("UIPanel");
    registry.Add<UILabel>("UILabel");
    registry.Add<UISprite>("UISprite");
    registry.Add<UITexture>("UITexture");
    registry.Add<UIProgressBar>("UIProgressBar");
    registry.Add<UISlider>("UISlider");
    registry.Add<UIButton>("UIButton");
    Assets::RegisterKind("atlas",
                         [](std::string_view name) { return UIAtlas::Default().Has(name); });
    Assets::RegisterKind("font",
                         [](std::string_view name) { return FontLibrary::Get().Has(name); });
}

}  // namespace engine
