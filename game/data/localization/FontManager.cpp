/*
 * Publishes the scene's font list through `Instance`, which the static ApplyFont reads, so labels
 * need no reference to the manager.
 */
#include "game/data/localization/FontManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UILabel.h"

void FontManager::Awake() { Instance = this; }

void FontManager::OnDestroy() {
    // During a scene change the next manager may already be registered; only the current one
    // clears the pointer.
    if (Instance.Get() == this) Instance = nullptr;
}

void FontManager::ApplyFont(engine::UILabel& label, int index) {
    if (!Instance) return;
    const std::vector<engine::FontRef>& fonts = Instance->Font_UI;
    // With ten fonts, 0 to 9 pass; any other index leaves the label's font unchanged.
    if (index < 0 || index >= static_cast<int>(fonts.size())) {
        engine::Log("FontManager: no Font_UI[" + std::to_string(index) + "] (" +
                    std::to_string(fonts.size()) + " set) for the label on " +
                    label.sceneObject().name);
        return;
    }
    label.font = fonts[static_cast<std::size_t>(index)];
}

void FontManager::Describe(engine::TypeBuilder<FontManager>& t) {
    t.Field("Font_UI", &FontManager::Font_UI);
}
