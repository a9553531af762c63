#pragma once
// Floating damage numbers. `DamageText_Script` answers monsters (`SetDamageText`),
// `Text_Damage` answers projectiles (`SetUI`); both write the damage in decimal into their
// 3D text. How the number rises, fades and goes is its template's business (tweens and a
// timed destroy). An unset text field falls back to the first 3D text on or below the object.
#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextMesh.h"

inline constexpr engine::Msg kSetDamageText{"SetDamageText"};  // int

class DamageText_Script : public engine::Component {
public:
    engine::Ref<engine::TextMesh> Label_DamageTextLabel;

    void SetDamageText(int Damage_int);

    static void Describe(engine::TypeBuilder<DamageText_Script>& t);
};

class Text_Damage : public engine::Component {
public:
    engine::Ref<engine::TextMesh> ThisText;

    void SetUI(int Damage);

    static void Describe(engine::TypeBuilder<Text_Damage>& t);
};
