#pragma once
// The text label of a system-message popup template: EffectManager sends the popup's copy
// "SetLabelMessage" with the message's text.
#include <string>

#include "engine/core/Hash.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"

inline constexpr engine::Msg kSetLabelMessage{"SetLabelMessage"};

class Label_Message : public engine::Component {
public:
    engine::Ref<engine::UILabel> Label_This;  // the popup's text label

    // The label shows the text (an empty text shows as empty).
    void SetLabelMessage(std::string GetStringData);

    static void Describe(engine::TypeBuilder<Label_Message>& t);
};
