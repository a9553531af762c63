#pragma once
// The first-person arms fitted to the weapon in hand. The weapon holder takes the hold of the
// category it shows (a rifle low at the right, a pistol nearer the middle, a blade raised).
// The weapon models carry named points: a grip for each hand ("GripR", "GripL") and the
// places of the holder's effects ("Muzzle", "BladeTrail"). The holder's effect objects move
// to the shown model's point of the same name, so a pistol flashes at its short barrel and a
// rocket leaves the launcher's tube.
//
// After the animator's poses (LateUpdate) each hand is put on its grip of the shown model,
// turned along the line from its shoulder, with its sleeve stretched back to the shoulder. A
// model without that grip (a one-handed blade), or no model while the weapon is away for a
// change, leaves the hand at its rest point below the view. So poses on the rig or on the
// weapon (recoil, a swing) carry the hands along, and gestures of a hand are posed on a child
// of it (the left hand fetching a magazine, the bomb throw).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

struct ViewModelArm {
    engine::Handle<engine::SceneObject> hand;    // child of the rig, placed on the grip
    engine::Handle<engine::SceneObject> sleeve;  // below the hand: a unit box along z
    std::string grip;                            // the point's name in the weapon models
    engine::Vec3 shoulder{0, 0, 0};              // rig space, units
    engine::Vec3 rest{0, 0, 0};                  // rig space, units: the hand with no grip
    float sleeveStart = 0.06f;                   // units behind the hand where the sleeve starts

    static void Describe(engine::TypeBuilder<ViewModelArm>& t);
};

// Where the weapon holder sits in the rig while it shows one category.
struct ViewModelHold {
    engine::Vec3 position{0, 0, 0};  // units
    engine::Vec3 rotation{0, 0, 0};  // Euler degrees
    float scale = 1;

    static void Describe(engine::TypeBuilder<ViewModelHold>& t);
};

class ViewModelRig : public engine::Component {
public:
    engine::Handle<engine::SceneObject> holder;  // the weapon holder (WeaponOb_Set, Skin_Set)
    std::vector<ViewModelHold> holds;            // by category; none: the holder stays put
    std::vector<ViewModelArm> arms;
    // Objects moved to the shown model's point named as they are.
    std::vector<engine::Handle<engine::SceneObject>> fitted;

    // The category (index into the holder's WeaponOb) and the model the holder shows; -1 and
    // nullptr when there is no holder or it is away for a weapon change.
    int ShownCategory() const;
    engine::SceneObject* ShownModel() const;

    void Update() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<ViewModelRig>& t);

private:
    void Fit(const ViewModelArm& arm, const engine::SceneObject* model);
};
