#include "game/data/localization/TableTextLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "game/data/DataTableManager.h"
#include "game/data/localization/FontManager.h"
#include "game/data/localization/Language.h"

// Both checks come before any change, so after a non-null result the callers use
// DataTableManager::Instance unchecked.
engine::UILabel* TableTextLabel(const engine::Component& owner) {
    auto* label = owner.GetComponent<engine::UILabel>();
    if (!label || !DataTableManager::Instance) return nullptr;
    const int language = CurrentLanguage();
    // An unknown language skips only the font; the label is still returned and its text replaced.
    if (IsLanguage(language)) FontManager::ApplyFont(*label, language);
    return label;
}
