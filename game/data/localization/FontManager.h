#pragma once
// The fonts of the localized labels, one per language (0 EN to 9 GE). Labels showing a table
// text use Font_UI[language]; labels with texts typed per language use only entries 0 (EN),
// 1 (KO, JP, CN) and 4 (the others). Each scene with labels holds one; the live one is
// `Instance`, set on creation.
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Font.h"

namespace engine {
class UILabel;
}

class FontManager : public engine::Component {
public:
    static inline engine::Ref<FontManager> Instance;

    std::vector<engine::FontRef> Font_UI;  // by language index; ten entries

    void Awake() override;
    void OnDestroy() override;

    // Gives `label` the font Font_UI[index] of the live FontManager. Without a FontManager the
    // label keeps its font; an index the array lacks leaves a debug-log line.
    static void ApplyFont(engine::UILabel& label, int index);

    static void Describe(engine::TypeBuilder<FontManager>& t);
};
