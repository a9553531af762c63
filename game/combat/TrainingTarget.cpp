/*
 * Counts the damage a training dummy takes and shows it on a label. The damage handlers reduce
 * their different arguments to an integer and a type name for Take, which updates the counts,
 * restarts the quiet timer and redraws. Update runs that timer only while hits are counted, and
 * clears the count once it reaches resetAfter.
 */
#include "game/combat/TrainingTarget.h"

#include "engine/core/Time.h"

void TrainingTarget::Start() { Show(); }

void TrainingTarget::Update() {
    if (hits == 0) return;
    quietTime += engine::Time::deltaTime;
    if (quietTime >= resetAfter) ResetCount();
}

void TrainingTarget::GETDAMAGE(DamagePackage pack) {
    Take(static_cast<int>(pack.Damage), pack.type);
}
void TrainingTarget::GETDAMAGE_Knock(DamagePackage pack) {
    Take(static_cast<int>(pack.Damage), pack.type);
}
void TrainingTarget::GETDAMAGE_BOMB(int damage) { Take(damage, "bomb"); }
void TrainingTarget::GETDAMAGE_BOMB_KNOCK(DamageKnock damage) { Take(damage[0], "bomb"); }
void TrainingTarget::Hit(int damage) { Take(damage, "bullet"); }

void TrainingTarget::Take(int damage, std::string type) {
    lastDamage = damage;
    totalDamage += damage;
    ++hits;
    lastType = std::move(type);
    quietTime = 0;
    Show();
}

void TrainingTarget::ResetCount() {
    lastDamage = totalDamage = hits = 0;
    // Also turns the label white again after a head hit, since Show picks the colour by this type.
    lastType.clear();
    quietTime = 0;
    Show();
}

void TrainingTarget::Show() {
    auto* text = label.Get();
    if (!text) return;
    // The test is on hits and not on the sum, so a hit of 0 damage shows "0 / 0" while an idle
    // target shows "0".
    text->text = hits == 0 ? std::string("0")
                           : std::to_string(lastDamage) + " / " + std::to_string(totalDamage);
    text->color = lastType == "head" ? engine::Rgba(1, 0.3f, 0.2f) : engine::Rgba(1, 1, 1);
}

void TrainingTarget::Describe(engine::TypeBuilder<TrainingTarget>& t) {
    t.Field("label", &TrainingTarget::label);
    t.Field("resetAfter", &TrainingTarget::resetAfter);
    t.Message("GETDAMAGE", &TrainingTarget::GETDAMAGE);
    t.Message("GETDAMAGE_Knock", &TrainingTarget::GETDAMAGE_Knock);
    t.Message("GETDAMAGE_BOMB", &TrainingTarget::GETDAMAGE_BOMB);
    t.Message("GETDAMAGE_BOMB_KNOCK", &TrainingTarget::GETDAMAGE_BOMB_KNOCK);
    t.Message("Hit", &TrainingTarget::Hit);
    t.Message("ResetCount", &TrainingTarget::ResetCount);
}
