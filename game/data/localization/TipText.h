#pragma once
// A loading screen's tip: on its first frame the label shows one of the information texts
// 100 to 110, picked uniformly at random, in the current language.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"

class TipText : public engine::Component {
public:
    engine::Ref<engine::UILabel> Label_TipText;

    void Start() override;

    static void Describe(engine::TypeBuilder<TipText>& t);
};
