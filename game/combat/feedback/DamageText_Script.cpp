/*
 * Writes damage values into 3D texts for two components that share one helper.
 */
#include "game/combat/feedback/DamageText_Script.h"

#include <string>

namespace {
// The label found is stored in the caller's field through the reference, so later calls skip the
// search. If there is none, nothing is written and the next call searches again.
void Write(engine::Ref<engine::TextMesh>& label, const engine::Component& owner, int value) {
    if (!label) label = owner.sceneObject().GetComponentInChildren<engine::TextMesh>(true);
    if (label) label->text = std::to_string(value);
}
}  // namespace

void DamageText_Script::SetDamageText(int Damage_int) {
    Write(Label_DamageTextLabel, *this, Damage_int);
}

void DamageText_Script::Describe(engine::TypeBuilder<DamageText_Script>& t) {
    t.Field("Label_DamageTextLabel", &DamageText_Script::Label_DamageTextLabel);
    t.Message("SetDamageText", &DamageText_Script::SetDamageText);
}

void Text_Damage::SetUI(int Damage) { Write(ThisText, *this, Damage); }

void Text_Damage::Describe(engine::TypeBuilder<Text_Damage>& t) {
    t.Field("ThisText", &Text_Damage::ThisText);
    t.Message("SetUI", &Text_Damage::SetUI);
}
