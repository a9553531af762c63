#include "game/combat/ViewModelRig.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/combat/WeaponModels.h"

namespace {

// The first active object of a list.
engine::SceneObject* FirstActive(const std::vector<engine::Handle<engine::SceneObject>>& list) {
    for (const auto& o : list)
        if (o && o->activeSelf()) return o.Get();
    return nullptr;
}

engine::Transform* Point(const engine::SceneObject* model, const std::string& name) {
    return model && !name.empty() ? model->transform().Find(name) : nullptr;
}

}  // namespace

void ViewModelArm::Describe(engine::TypeBuilder<ViewModelArm>& t) {
    t.Field("hand", &ViewModelArm::hand);
    t.Field("sleeve", &ViewModelArm::sleeve);
    t.Field("grip", &ViewModelArm::grip);
    t.Field("shoulder", &ViewModelArm::shoulder);
    t.Field("rest", &ViewModelArm::rest);
    t.Field("sleeveStart", &ViewModelArm::sleeveStart);
}

void ViewModelHold::Describe(engine::TypeBuilder<ViewModelHold>& t) {
    t.Field("position", &ViewModelHold::position);
    t.Field("rotation", &ViewModelHold::rotation);
    t.Field("scale", &ViewModelHold::scale);
}

int ViewModelRig::ShownCategory() const {
    if (!holder || !holder->activeInHierarchy()) return -1;
    const auto* slots = holder->GetComponent<WeaponOb_Set>();
    if (!slots) return -1;
    for (std::size_t i = 0; i < slots->WeaponOb.size(); ++i)
        if (slots->WeaponOb[i] && slots->WeaponOb[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

engine::SceneObject* ViewModelRig::ShownModel() const {
    const int category = ShownCategory();
    if (category < 0) return nullptr;
    const auto* models =
        holder->GetComponent<WeaponOb_Set>()->WeaponOb[category]->GetComponent<Skin_Set>();
    return models ? FirstActive(models->SkinOb) : nullptr;
}

void ViewModelRig::Update() {
    if (holder && !holder->activeInHierarchy()) return;  // away for a weapon change
    const int category = ShownCategory();
    if (category >= 0 && category < static_cast<int>(holds.size())) {
        const ViewModelHold& hold = holds[category];
        engine::Transform& t = holder->transform();
        t.localPosition = hold.position;
        t.localRotation = engine::EulerToQuat(hold.rotation);
        t.localScale = engine::Vec3(hold.scale);
    }
    // The effects and the points are both below the holder, so where they meet does not
    // depend on the holder's pose this frame. Only the place: the muzzle's turn is its aim's.
    const engine::SceneObject* model = ShownModel();
    for (const auto& object : fitted)
        if (const engine::Transform* point = object ? Point(model, object->name) : nullptr)
            object->transform().SetPosition(point->position());
}

void ViewModelRig::LateUpdate() {
    // While the weapon is away for a change there is no model: the hands wait below the view.
    const engine::SceneObject* model = ShownModel();
    for (const ViewModelArm& arm : arms) Fit(arm, model);
}

void ViewModelRig::Fit(const ViewModelArm& arm, const engine::SceneObject* model) {
    if (!arm.hand) return;
    const engine::Transform& rig = transform();
    const engine::Transform* grip = Point(model, arm.grip);
    const engine::Vec3 hand = grip ? rig.InverseTransformPoint(grip->position()) : arm.rest;
    const engine::Vec3 along = hand - arm.shoulder;
    const float reach = glm::length(along);
    engine::Transform& t = arm.hand->transform();
    // Poses are in the rig's space: the hand is its child.
    t.localPosition = hand;
    if (reach > 1e-4f) t.localRotation = engine::LookRotation(along / reach, {0, 1, 0});
    if (!arm.sleeve) return;
    engine::Transform& sleeve = arm.sleeve->transform();
    const float length = std::max(reach - arm.sleeveStart, 0.0f);
    sleeve.localPosition = {sleeve.localPosition.x, sleeve.localPosition.y,
                            -(arm.sleeveStart + length * 0.5f)};
    sleeve.localScale.z = length;
}

void ViewModelRig::Describe(engine::TypeBuilder<ViewModelRig>& t) {
    t.Field("holder", &ViewModelRig::holder);
    t.Field("holds", &ViewModelRig::holds);
    t.Field("arms", &ViewModelRig::arms);
    t.Field("fitted", &ViewModelRig::fitted);
}
